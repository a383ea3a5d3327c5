#pragma once
// Program entry, start-up sequence, main loop and shutdown.

#include <functional>
#include <string>

#include "core/program.h"
#include "platform/backend.h"

namespace arx {

// Runs the whole client on the given backend; returns the process exit code.
int RunClient(Backend& backend, int argc, char** argv);

// The client binary started as the reporter of a crash (see net/web.h).
bool IsCrashReporterCall(int argc, char** argv);
// Reads the crash record, then asks, reports and repairs on the backend's
// boxes; the return value is the exit code.
int RunCrashReporter(Backend& backend, int argc, char** argv);

// Only the first argument counts.
void ApplyCommandLine(int argc, char** argv);

// The start-up steps from the screen saver to the log-on loop, in order.
void RunStartupSequence(int argc, char** argv);
// What follows an accepted log-in from the log-on screens: chat shown, no
// click-walk destination, the pointer centred.
void EnterGame();
// Leaves the game for the title screen (the player asked, or the server
// refused a reconnect): the connection is closed, the world emptied and the
// panels shut; settings, macros and the chat log stay. Returns in the game
// again once a log-in is accepted.
void ReturnToTitleScreen();
// Its first half: everything up to the log-on loop.
void LeaveGameForTitleScreen();

// Opens MAIN_WINDOW hidden, with its screen; "-small" shrinks it.
bool OpenGameWindow(bool small);

// The world's frame: effects fly on, the frame is drawn (and the previous one
// presented), then the animations turn to their next pictures.
void DrawFrame();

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

}  // namespace arx
