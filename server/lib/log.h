// Server log: one line per event on stderr, filtered by level.
#pragma once

#include <cstdint>
#include <string_view>

namespace arx::server {

enum class LogLevel { ERROR = 0, WARN = 1, INFO = 2, DEBUG = 3 };

void SetLogLevel(LogLevel level);
LogLevel GetLogLevel();
bool ParseLogLevel(std::string_view text, LogLevel* out);

void LogLine(LogLevel level, std::string_view text);

// Formats with printf rules only when the level is enabled.
void Logf(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Lines about one source (a peer's address): at most `linesPerInterval` are
// written in each interval; the rest are counted and summarised once the
// interval is over, so no peer can make the log grow faster than that.
void SetLogBudget(int linesPerInterval, int64_t intervalMs);
void LogFrom(std::string_view source, LogLevel level, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Writes the summaries of intervals that are over; the event loop calls it.
void FlushLogSummaries();
// Lines held back since the start, for the health figures.
uint64_t LogLinesSuppressed();

#define ARX_LOG_ERROR(...) ::arx::server::Logf(::arx::server::LogLevel::ERROR, __VA_ARGS__)
#define ARX_LOG_WARN(...) ::arx::server::Logf(::arx::server::LogLevel::WARN, __VA_ARGS__)
#define ARX_LOG_INFO(...) ::arx::server::Logf(::arx::server::LogLevel::INFO, __VA_ARGS__)
#define ARX_LOG_DEBUG(...) ::arx::server::Logf(::arx::server::LogLevel::DEBUG, __VA_ARGS__)

}  // namespace arx::server
