// Program entry of the desktop client: the real SDL platform, or the
// headless one to replay a session journal.
#include "app/journal.h"
#include "app/main.h"
#include "net/web.h"
#include "platform/backend.h"

int main(int argc, char** argv) {
  if (arx::IsCrashReporterCall(argc, argv)) {
    auto backend = arx::CreateSdlBackend();
    return arx::RunCrashReporter(*backend, argc, argv);
  }
  // Before anything else, so that every fault from here on is reported.
  arx::InstallFatalErrorHandler();
  auto backend =
      arx::IsReplayCall(argc, argv) ? arx::CreateHeadlessBackend() : arx::CreateSdlBackend();
  return arx::RunClient(*backend, argc, argv);
}
