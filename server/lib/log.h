// Server log: one line per event on stderr, filtered by level.
#pragma once

#include <string_view>

namespace arx::server {

enum class LogLevel { ERROR = 0, WARN = 1, INFO = 2, DEBUG = 3 };

void SetLogLevel(LogLevel level);
LogLevel GetLogLevel();
bool ParseLogLevel(std::string_view text, LogLevel* out);

void LogLine(LogLevel level, std::string_view text);

// Formats with printf rules only when the level is enabled.
void Logf(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

#define ARX_LOG_ERROR(...) ::arx::server::Logf(::arx::server::LogLevel::ERROR, __VA_ARGS__)
#define ARX_LOG_WARN(...) ::arx::server::Logf(::arx::server::LogLevel::WARN, __VA_ARGS__)
#define ARX_LOG_INFO(...) ::arx::server::Logf(::arx::server::LogLevel::INFO, __VA_ARGS__)
#define ARX_LOG_DEBUG(...) ::arx::server::Logf(::arx::server::LogLevel::DEBUG, __VA_ARGS__)

}  // namespace arx::server
