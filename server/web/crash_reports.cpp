/*
 * Keeps crash reports in one SQLite table and turns them into lines of text. Open comes first;
 * after that Add and Newest share one connection and take the same mutex around it. Add shortens
 * the texts and trims the table as it writes, while control characters are replaced only when
 * FormatCrashReports prints them, so the stored text still has them.
 */
#include "web/crash_reports.h"

#include <sqlite3.h>

#include <ctime>

#include "lib/log.h"

namespace arx::server {

namespace {

// Runs at every Open, hence IF NOT EXISTS. AUTOINCREMENT never hands out an old id again, and both
// the trimming and the newest-first order rely on rising ids.
constexpr const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS crash_reports (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  time INTEGER NOT NULL,
  peer TEXT NOT NULL,
  user TEXT NOT NULL,
  error TEXT NOT NULL,
  desc TEXT NOT NULL
);
)sql";

// Cut at a byte count, never inside a UTF-8 sequence.
std::string Cut(std::string text, size_t limit) {
  if (text.size() <= limit) return text;
  // Bytes of the form 10xxxxxx continue a character, so the cut moves back to where that character
  // starts. With a limit of 2, "aé" (3 bytes) would be cut inside the é; end goes from 2 to 1 and
  // "a" is left.
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

std::string Column(sqlite3_stmt* statement, int column) {
  // SQLite gives null for a NULL value, which a std::string cannot be built from. The text is
  // copied because the pointer lasts only until the next step.
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// Stored values come from anyone; a terminal shows them without its escapes.
std::string Printable(std::string text) {
  // Line breaks become '?' as well, which keeps a report on one line. Bytes from 0x80 up are left
  // alone, so UTF-8 text stays readable.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return text;
}

}  // namespace

CrashReportStore::~CrashReportStore() {
  // Needed after a failed open too, since SQLite usually still hands back a handle then.
  if (db_) sqlite3_close(db_);
}

// Takes no lock, so it must be done before other threads use the store.
bool CrashReportStore::Open(const std::string& path) {
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
    ARX_LOG_ERROR("cannot open %s: %s", path.c_str(), sqlite3_errmsg(db_));
    return false;
  }
  // The game's own connection writes to the same file.
  sqlite3_busy_timeout(db_, 2000);
  char* error = nullptr;
  if (sqlite3_exec(db_, SCHEMA, nullptr, nullptr, &error) != SQLITE_OK) {
    ARX_LOG_ERROR("crash report table: %s", error ? error : "?");
    sqlite3_free(error);
    return false;
  }
  return true;
}

bool CrashReportStore::Add(CrashReport report) {
  std::lock_guard lock(mutex_);
  if (!db_) return false;
  sqlite3_stmt* insert = nullptr;
  if (sqlite3_prepare_v2(db_,
                         "INSERT INTO crash_reports (time, peer, user, error, desc) "
                         "VALUES (?, ?, ?, ?, ?)",
                         -1, &insert, nullptr) != SQLITE_OK)
    return false;
  // The peer shares the user's limit. Parameter 1 is the time, so text i is bound to i + 2.
  const std::string fields[] = {Cut(report.peer, MAX_USER), Cut(report.user, MAX_USER),
                                Cut(report.error, MAX_TEXT), Cut(report.desc, MAX_TEXT)};
  sqlite3_bind_int64(insert, 1, report.time);
  for (int i = 0; i < 4; ++i)
    sqlite3_bind_text(insert, i + 2, fields[i].c_str(), -1, SQLITE_TRANSIENT);
  const bool added = sqlite3_step(insert) == SQLITE_DONE;
  sqlite3_finalize(insert);
  // Trims by id, not by counting rows: with a newest id of 1500 and 1000 to keep, ids up to 500
  // go. A failure here does not change the result, which speaks only for the insert.
  sqlite3_stmt* trim = nullptr;
  if (sqlite3_prepare_v2(db_,
                         "DELETE FROM crash_reports WHERE id <= "
                         "(SELECT MAX(id) FROM crash_reports) - ?",
                         -1, &trim, nullptr) == SQLITE_OK) {
    sqlite3_bind_int64(trim, 1, MAX_REPORTS);
    sqlite3_step(trim);
    sqlite3_finalize(trim);
  }
  return added;
}

std::vector<CrashReport> CrashReportStore::Newest(int64_t count) {
  std::lock_guard lock(mutex_);
  std::vector<CrashReport> reports;
  sqlite3_stmt* select = nullptr;
  // A query that cannot be prepared gives an empty list, the same as an empty table.
  if (!db_ || sqlite3_prepare_v2(db_,
                                 "SELECT time, peer, user, error, desc FROM crash_reports "
                                 "ORDER BY id DESC LIMIT ?",
                                 -1, &select, nullptr) != SQLITE_OK)
    return reports;
  sqlite3_bind_int64(select, 1, count);
  while (sqlite3_step(select) == SQLITE_ROW)
    reports.push_back({sqlite3_column_int64(select, 0), Column(select, 1), Column(select, 2),
                       Column(select, 3), Column(select, 4)});
  sqlite3_finalize(select);
  return reports;
}

std::string FormatCrashReports(const std::vector<CrashReport>& reports) {
  std::string text;
  for (const CrashReport& report : reports) {
    // Stays "?" when the stored time is too large to be turned into a date.
    char when[32] = "?";
    const std::time_t time = report.time;
    std::tm utc{};
    if (gmtime_r(&time, &utc)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", &utc);
    text += std::string(when) + "  " + Printable(report.peer) + "  user=" + Printable(report.user) +
            "  error=" + Printable(report.error) + "  desc=" + Printable(report.desc) + "\n";
  }
  return text;
}

}  // namespace arx::server
