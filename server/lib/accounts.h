// Accounts and saved characters in one SQLite file.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/character.h"
#include "lib/sql_statement.h"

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

// A guild as stored: its members in roster order with their ranks, and the
// guilds it counts as allies and enemies.
struct GuildMemberRecord {
  int64_t accountId = 0;
  std::string name;
  int rank = 0;
};

struct GuildRecord {
  int64_t id = 0;
  std::string name;
  int64_t silver = 0;
  int sprite = 0;
  int hall = 0;  // 1 + index of the hall it owns, 0 for none
  std::vector<GuildMemberRecord> members;
  std::vector<int64_t> allies, enemies;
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
  // (its id filled in) and the one taken, and whatever `alsoInside` writes
  // (a guild), all in one transaction.
  bool CommitChange(const std::vector<CharacterToSave>& characters, GroundRecord* added,
                    int64_t removedGroundId, const std::function<bool()>& alsoInside = {});
  bool SetPasswordHash(int64_t accountId, std::string_view hash);
  // Removes the account with its pack and quests; `alsoInside` runs in the
  // same transaction first (the guild left behind is rewritten there).
  bool DeleteAccount(int64_t accountId, const std::function<bool()>& alsoInside = {});

  // Guilds (guild_store.cpp). SaveGuild writes the whole guild, filling in
  // the id of a new one; both work inside a caller's transaction or alone.
  std::vector<GuildRecord> LoadGuilds();
  bool SaveGuild(GuildRecord* guild);
  bool DeleteGuild(int64_t guildId);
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
  bool LoadQuests(Account* account);
  bool SaveQuests(int64_t accountId, const SavedCharacter& character);

  sqlite3* db_ = nullptr;
  StatementCache statements_;
  std::atomic<bool> failWrites_{false};
};

}  // namespace arx::server
