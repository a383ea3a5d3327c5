#pragma once
// Side channels to the maker's web host: the fatal-error handler and the
// update-notice thread.

namespace arx {

// Installs FatalErrorHandler as the handler of fatal run-time faults.
void InstallFatalErrorHandler();
// Thread procedure; started once during start-up, ends by itself.
void UpdateNoticeThread(int argument);

}  // namespace arx
