/*
 * Writes levelled, time-stamped lines to stderr and limits how many each source may write per
 * interval. Logf and LogFrom format their text and pass it to LogLine, which does the writing.
 * LogFrom also charges the line to its source; lines over the budget are counted and reported in
 * one summary, either when the source logs again after the interval or when FlushLogSummaries
 * runs. The budgets share one mutex, while the level is atomic, so filtered lines take no lock.
 */
#include "lib/log.h"

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <string>

namespace arx::server {
namespace {

std::atomic<int> currentLevel{static_cast<int>(LogLevel::INFO)};

// Indexed by the number of the LogLevel, so the order must match the enum. A higher number is more
// talkative.
constexpr const char* LEVEL_NAMES[] = {"error", "warn", "info", "debug"};

// State of one source in its current interval; only the text of the latest held-back line is kept.
struct SourceBudget {
  int64_t intervalStartMs = 0;
  int written = 0;
  uint64_t heldBack = 0;
  std::string lastHeldBack;
};

struct Budgets {
  std::mutex mutex;
  int linesPerInterval = 20;
  int64_t intervalMs = 10000;
  // The transparent comparison lets LogFrom search by string_view without building a string.
  std::map<std::string, SourceBudget, std::less<>> sources;
  // Atomic so that LogLinesSuppressed can read it without the mutex. Summaries do not reset it.
  std::atomic<uint64_t> suppressed{0};
};

// Built on first use, so logging works even during the start-up of other static objects.
Budgets& TheBudgets() {
  static Budgets budgets;
  return budgets;
}

// Intervals are measured on the steady clock, so setting the system time does not stretch or cut
// them.
int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Writes the summary of a finished interval; false when there was nothing to say.
void Summarise(const std::string& source, SourceBudget& budget, int64_t intervalMs) {
  if (budget.heldBack == 0) return;
  char line[1200];
  std::snprintf(line, sizeof line, "%s: %llu more lines like these in %lld s, the last: %s",
                source.c_str(), static_cast<unsigned long long>(budget.heldBack),
                static_cast<long long>(intervalMs / 1000), budget.lastHeldBack.c_str());
  // Runs with the budget mutex held. LogLine does not take that mutex, whereas LogFrom here would
  // deadlock.
  LogLine(LogLevel::WARN, line);
  budget.heldBack = 0;
  budget.lastHeldBack.clear();
}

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
  // The stamp is in UTC.
  gmtime_r(&now, &parts);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &parts);
  // The length is passed along because a string_view need not end in a zero byte.
  std::fprintf(stderr, "%s %-5s %.*s\n", stamp, LEVEL_NAMES[static_cast<int>(level)],
               static_cast<int>(text.size()), text.data());
}

void Logf(LogLevel level, const char* format, ...) {
  if (static_cast<int>(level) > currentLevel) return;
  char line[1024];
  va_list args;
  va_start(args, format);
  // Longer text is cut to 1023 characters.
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  LogLine(level, line);
}

void SetLogBudget(int linesPerInterval, int64_t intervalMs) {
  Budgets& b = TheBudgets();
  std::lock_guard lock(b.mutex);
  b.linesPerInterval = linesPerInterval;
  // Zero or a negative interval becomes one second.
  b.intervalMs = intervalMs > 0 ? intervalMs : 1000;
}

// With 20 lines per 10 s, a source that logs 50 in one interval gets 20 written and 30 held back.
// Its first line after that brings out "30 more lines like these in 10 s" and is then written
// under a fresh budget.
void LogFrom(std::string_view source, LogLevel level, const char* format, ...) {
  if (static_cast<int>(level) > currentLevel) return;
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Budgets& b = TheBudgets();
  std::unique_lock lock(b.mutex);
  auto it = b.sources.find(source);
  if (it == b.sources.end()) it = b.sources.emplace(std::string(source), SourceBudget{}).first;
  SourceBudget& budget = it->second;
  int64_t now = SteadyMs();
  if (now - budget.intervalStartMs >= b.intervalMs) {
    Summarise(it->first, budget, b.intervalMs);
    budget.intervalStartMs = now;
    budget.written = 0;
  }
  if (budget.written < b.linesPerInterval) {
    ++budget.written;
    // Released before writing, so a slow stderr does not hold up other threads at the budgets.
    lock.unlock();
    LogLine(level, text);
    return;
  }
  ++budget.heldBack;
  ++b.suppressed;
  budget.lastHeldBack = text;
}

void FlushLogSummaries() {
  Budgets& b = TheBudgets();
  std::lock_guard lock(b.mutex);
  int64_t now = SteadyMs();
  for (auto it = b.sources.begin(); it != b.sources.end();) {
    SourceBudget& budget = it->second;
    // Sources still inside their interval keep their count and are left for a later call.
    if (now - budget.intervalStartMs < b.intervalMs) {
      ++it;
      continue;
    }
    Summarise(it->first, budget, b.intervalMs);
    // A quiet source is forgotten; its next line starts a new interval.
    it = b.sources.erase(it);
  }
}

uint64_t LogLinesSuppressed() { return TheBudgets().suppressed.load(); }

}  // namespace arx::server
