#include "lib/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <ctime>

namespace arx::server {
namespace {

std::atomic<int> currentLevel{static_cast<int>(LogLevel::INFO)};

constexpr const char* LEVEL_NAMES[] = {"error", "warn", "info", "debug"};

}  // namespace

void SetLogLevel(LogLevel level) { currentLevel = static_cast<int>(level); }

LogLevel GetLogLevel() { return static_cast<LogLevel>(currentLevel.load()); }

bool ParseLogLevel(std::string_view text, LogLevel* out) {
  for (int i = 0; i < 4; ++i) {
    if (text == LEVEL_NAMES[i]) {
      *out = static_cast<LogLevel>(i);
      return true;
    }
  }
  return false;
}

void LogLine(LogLevel level, std::string_view text) {
  if (static_cast<int>(level) > currentLevel) return;
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &parts);
  std::fprintf(stderr, "%s %-5s %.*s\n", stamp, LEVEL_NAMES[static_cast<int>(level)],
               static_cast<int>(text.size()), text.data());
}

void Logf(LogLevel level, const char* format, ...) {
  if (static_cast<int>(level) > currentLevel) return;
  char line[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  LogLine(level, line);
}

}  // namespace arx::server
