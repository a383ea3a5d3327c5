#include "core/startup_report.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace arx {

namespace {

bool Wanted() {
  static const bool wanted = std::getenv("ARX_STARTUP_REPORT") != nullptr;
  return wanted;
}

// Milliseconds since the process started: its start time in clock ticks since
// boot (field 22 of /proc/self/stat) against the boot-time clock.
double WallMs() {
  static const double startMs = [] {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold spaces; fields count from after it.
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return 0.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    return std::strtod(field.c_str(), nullptr) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  }();
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6 -
         startMs;
}

double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0);
}

void Print(const char* what) {
  std::fprintf(stderr, "startup: %-22s at %6.0f ms wall, %6.0f ms cpu\n", what, WallMs(), CpuMs());
}

}  // namespace

void ReportStartupStep(const char* step) {
  if (Wanted()) Print(step);
}

void ReportTitleReady() {
  static bool reported = false;
  if (!Wanted() || reported) return;
  reported = true;
  Print("title screen");
}

}  // namespace arx
