// Prepared SQLite statements, kept for reuse; the store's files share them.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "lib/log.h"

namespace arx::server {

// The statements prepared on one database, by their text. Preparing parses
// the text, which was most of what saving every player cost; a kept
// statement is only reset for its next use.
class StatementCache {
 public:
  StatementCache() = default;
  ~StatementCache() { Clear(); }
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // Prepares on `db` from now on; null: on nothing.
  void Use(sqlite3* db) {
    Clear();
    db_ = db;
  }
  // The kept statement for `sql`, or a new one when it is in use (or there
  // is none yet); null, with the reason logged, when it does not prepare.
  sqlite3_stmt* Take(const char* sql) {
    auto found = kept_.find(std::string_view(sql));
    if (found != kept_.end() && !found->second.inUse) {
      found->second.inUse = true;
      return found->second.statement;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
      ARX_LOG_ERROR("database: %s", sqlite3_errmsg(db_));
      sqlite3_finalize(statement);
      return nullptr;
    }
    if (found == kept_.end()) kept_.emplace(sql, Kept{statement, true});
    return statement;
  }
  // Hands back what Take gave for `sql`: kept, reset, or finalized if it was
  // a second one.
  void Give(std::string_view sql, sqlite3_stmt* statement) {
    auto found = kept_.find(sql);
    if (found == kept_.end() || found->second.statement != statement) {
      sqlite3_finalize(statement);
      return;
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    found->second.inUse = false;
  }
  // Finalizes every kept statement; the database cannot close before.
  void Clear() {
    for (auto& [sql, kept] : kept_) sqlite3_finalize(kept.statement);
    kept_.clear();
  }

 private:
  struct Kept {
    sqlite3_stmt* statement;
    bool inUse;
  };
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, Kept, TextHash, std::equal_to<>> kept_;
};

// One use of a statement: bound, stepped, and handed back when it goes out
// of scope. `sql` must outlive it.
class Statement {
 public:
  Statement(StatementCache& cache, const char* sql)
      : cache_(cache), sql_(sql), stmt_(cache.Take(sql)) {}
  ~Statement() {
    if (stmt_) cache_.Give(sql_, stmt_);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() { return stmt_; }

  Statement& Bind(int index, int64_t value) {
    if (stmt_) sqlite3_bind_int64(stmt_, index, value);
    return *this;
  }
  Statement& Bind(int index, std::string_view text) {
    if (stmt_)
      sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  int Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
  int64_t Int(int column) { return sqlite3_column_int64(stmt_, column); }
  std::string Text(int column) {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
  }

 private:
  StatementCache& cache_;
  const char* sql_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace arx::server
