#pragma once
// Side channels to the maker's web host: the fatal-error handler with its
// reporter process, and the update-notice thread.

#include <string>

namespace arx {

// The argument that makes the client binary the reporter of a crash:
// `arx --crash-report FD`, FD holding the record the handler wrote.
constexpr const char* REPORTER_ARGUMENT = "--crash-report";

// Installs FatalErrorHandler for every fatal signal, with everything it needs
// prepared here, since the handler itself may only do async-signal-safe work.
// `reporter` is the program started after a fault (empty: this program).
// False when the preparation failed; the faults then end the process plainly.
bool InstallFatalErrorHandler(const std::string& reporter = "");

// The reporter's own handler: a fault in it ends it quietly.
void InstallQuietFaultHandler();

// The updater, started in the game folder it updates (no arguments).
constexpr const char* UPDATER_PROGRAM = "../autoupdate.exe";
constexpr const char* UPDATER_FOLDER = "../";
bool StartUpdater();

// Thread procedure; started once during start-up, ends by itself.
void UpdateNoticeThread(int argument);

}  // namespace arx
