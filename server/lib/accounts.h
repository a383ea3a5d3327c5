// Accounts and saved characters in one SQLite file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lib/character.h"

struct sqlite3;

namespace arx::server {

class AccountStore {
 public:
  AccountStore() = default;
  ~AccountStore();
  AccountStore(const AccountStore&) = delete;
  AccountStore& operator=(const AccountStore&) = delete;

  // Opens or creates the database; ":memory:" works for tests.
  bool Open(const std::string& path);
  void Close();

  // Names compare without regard to letter case.
  std::optional<Account> Find(std::string_view name);
  bool NameTaken(std::string_view name);
  int64_t Count();
  int64_t CountFromMachine(std::string_view machineId);

  // Fills account->id. False when the name is taken or the write failed.
  bool Create(Account* account);
  bool SaveCharacter(int64_t accountId, const SavedCharacter& character);
  bool SetGameMaster(std::string_view name, bool on);
  bool SetBanned(std::string_view name, bool on);

  // Groups many saves into one write.
  bool Begin() { return Exec("BEGIN"); }
  bool Commit() { return Exec("COMMIT"); }

 private:
  bool Exec(const char* sql);
  bool SetFlag(const char* column, std::string_view name, bool on);
  bool LoadInventory(Account* account);

  sqlite3* db_ = nullptr;
};

}  // namespace arx::server
