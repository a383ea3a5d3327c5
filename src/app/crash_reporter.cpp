// The reporter process: `arx --crash-report FD`, started by the fatal-error
// handler of a client that failed.
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "app/main.h"
#include "net/crash_report.h"
#include "net/web.h"
#include "platform/platform.h"

namespace arx {

bool IsCrashReporterCall(int argc, char** argv) {
  return argc >= 3 && std::strcmp(argv[1], REPORTER_ARGUMENT) == 0;
}

int RunCrashReporter(Backend& backend, int argc, char** argv) {
  InstallQuietFaultHandler();
  if (!IsCrashReporterCall(argc, argv)) return 1;
  const int fd = std::atoi(argv[2]);
  CrashRecord record;
  const bool parsed = fd > 2 && ParseCrashRecord(ReadCrashRecord(fd), record);
  if (fd > 2) close(fd);
  if (!parsed) return 1;
  if (!backend.Init()) {
    // Nobody can be asked without a display; the maps still go.
    DeleteCachedMaps();
    return 1;
  }
  SetPlatform(backend.platform());
  RunCrashReport(record);
  backend.Shutdown();
  return 0;
}

}  // namespace arx
