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
