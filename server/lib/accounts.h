// Accounts and saved characters in one SQLite file.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/character.h"

struct sqlite3;

namespace arx::server {

// An item lying on a map that a player dropped: kept in the database so that
// it is neither lost nor doubled when the server stops at any moment.
struct GroundRecord {
  int64_t id = 0;
  int map = 0;
  int x = 0;
  int y = 0;
  int graphic = 0;
};

struct CharacterToSave {
  int64_t accountId;
  const SavedCharacter* character;
};

class AccountStore {
 public:
  AccountStore() = default;
  ~AccountStore();
  AccountStore(const AccountStore&) = delete;
  AccountStore& operator=(const AccountStore&) = delete;

  // Opens or creates the database (owner-only, WAL) and checks that it can
  // be written; ":memory:" works for tests. False, with one line logged
  // naming the file and the fault, otherwise.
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
  // A change of ownership: every party's character, the ground item added
  // (its id filled in) and the one taken, all in one transaction.
  bool CommitChange(const std::vector<CharacterToSave>& characters, GroundRecord* added,
                    int64_t removedGroundId);
  std::vector<GroundRecord> LoadGround();
  bool RemoveGround(int64_t id);
  bool SetGameMaster(std::string_view name, bool on);
  bool SetBanned(std::string_view name, bool on);

  // Groups many saves into one write.
  bool Begin() { return !failWrites_ && Exec("BEGIN"); }
  bool Commit() { return Exec("COMMIT"); }
  bool Rollback() { return Exec("ROLLBACK", true); }

  // Tests make every write fail, as a full disk would; any thread.
  void FailWritesForTest(bool on) { failWrites_ = on; }

 private:
  bool Exec(const char* sql, bool quiet = false);
  bool SetFlag(const char* column, std::string_view name, bool on);
  bool LoadInventory(Account* account);

  sqlite3* db_ = nullptr;
  std::atomic<bool> failWrites_{false};
};

}  // namespace arx::server
