#pragma once
// Program entry, start-up sequence, main loop and shutdown.

#include <functional>
#include <string>

#include "platform/backend.h"

namespace arx {

// The product name and usage notice that begin the game window's title; the
// title adds the version and build, the kick notice shows them alone.
inline constexpr const char* TITLE_AND_USAGE_NOTICE = "Arx SP - Esc frees the mouse pointer";

// Runs the whole client on the given backend; returns the process exit code.
int RunClient(Backend& backend, int argc, char** argv);

// Records the step being run; the crash report shows it.
void SetCodeSection(const char* name);
// Tests watch the sections go by; empty in the real program.
void SetCodeSectionObserver(std::function<void(const std::string&)> observer);

// Only the first argument counts.
void ApplyCommandLine(int argc, char** argv);

// The start-up steps from the screen saver to the log-on loop, in order.
void RunStartupSequence(int argc, char** argv);
// Opens MAIN_WINDOW hidden, with its screen; "-small" shrinks it.
bool OpenGameWindow(bool small);

// One pass of the main loop; false when the window was closed.
bool MainLoopPass();
void RunMainLoop();

// Which pair of input handlers runs this pass: the index of the first open
// panel in priority order, or the last row (the game handlers).
int SelectInputChainRow();
void RunInputChain();
// Clears `attacking` on characters whose attack is 250 ms old or more.
void ExpireAttackFlags(int32_t now);

// The backend that QuitGame and ExitWithoutSaving shut down.
void SetRunningBackend(Backend* backend);
// Shuts the running backend down (the end of RunClient).
void EndClient();

// Orderly shutdown: close the connection, save the settings, screen saver on.
void Shutdown();
// Used by the quit buttons: shutdown, then end the process with exit code 0.
[[noreturn]] void QuitGame();
// Window closed during the log-on stage, or a sheet failed to load: end at
// once, nothing saved.
[[noreturn]] void ExitWithoutSaving(int exitCode = 0);

}  // namespace arx
