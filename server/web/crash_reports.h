// Crash reports that players chose to send, kept in the server's database.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace arx::server {

struct CrashReport {
  int64_t time = 0;  // seconds since the epoch
  std::string peer, user, error, desc;
};

class CrashReportStore {
 public:
  // The newest reports kept; older ones are dropped as new ones come.
  static constexpr int64_t MAX_REPORTS = 1000;
  // Longer values are cut to these many bytes.
  static constexpr size_t MAX_USER = 64;
  static constexpr size_t MAX_TEXT = 512;

  CrashReportStore() = default;
  ~CrashReportStore();
  CrashReportStore(const CrashReportStore&) = delete;
  CrashReportStore& operator=(const CrashReportStore&) = delete;

  bool Open(const std::string& path);
  // Safe from several threads.
  bool Add(CrashReport report);
  std::vector<CrashReport> Newest(int64_t count = MAX_REPORTS);

 private:
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

// One line per report, newest first, for `arx-server --crash-reports`.
std::string FormatCrashReports(const std::vector<CrashReport>& reports);

}  // namespace arx::server
