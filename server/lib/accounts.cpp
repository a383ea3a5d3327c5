/*
 * Keeps accounts, their characters and the items lying on the ground in an SQLite database. Open
 * must succeed first: it prepares the file, the settings and the tables, and without it lookups
 * come back empty and writes return false. Find assembles an account from three tables, and
 * SaveCharacter writes the same three back. Writes that touch several tables run in one
 * transaction, either their own or one the caller already holds, which they detect through
 * SQLite's autocommit state. While failWrites_ is set, the writes that check it are refused before
 * they reach the database.
 */
#include "lib/accounts.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lib/log.h"
#include "lib/sql_statement.h"

namespace arx::server {
namespace {

constexpr const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  password_hash TEXT NOT NULL,
  class INTEGER NOT NULL,
  machine_id TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  game_master INTEGER NOT NULL DEFAULT 0,
  banned INTEGER NOT NULL DEFAULT 0,
  sprite INTEGER NOT NULL DEFAULT 0,
  map INTEGER NOT NULL DEFAULT 1,
  x INTEGER NOT NULL DEFAULT 10,
  y INTEGER NOT NULL DEFAULT 10,
  direction INTEGER NOT NULL DEFAULT 0,
  hp INTEGER NOT NULL DEFAULT 1,
  max_hp INTEGER NOT NULL DEFAULT 1,
  blood INTEGER NOT NULL DEFAULT 0,
  max_blood INTEGER NOT NULL DEFAULT 0,
  strength INTEGER NOT NULL DEFAULT 0,
  strength_needed INTEGER NOT NULL DEFAULT 100,
  endurance INTEGER NOT NULL DEFAULT 0,
  endurance_needed INTEGER NOT NULL DEFAULT 100,
  agility INTEGER NOT NULL DEFAULT 0,
  agility_needed INTEGER NOT NULL DEFAULT 100,
  wisdom INTEGER NOT NULL DEFAULT 0,
  wisdom_needed INTEGER NOT NULL DEFAULT 100,
  silver INTEGER NOT NULL DEFAULT 0,
  equipped TEXT NOT NULL DEFAULT '-1,-1,-1,-1,-1',
  greeted INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS ground_items (
  id INTEGER PRIMARY KEY,
  map INTEGER NOT NULL,
  x INTEGER NOT NULL,
  y INTEGER NOT NULL,
  graphic INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS server_state (
  key TEXT PRIMARY KEY,
  value INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS accounts_machine ON accounts(machine_id);
CREATE TABLE IF NOT EXISTS inventory (
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  slot INTEGER NOT NULL,
  graphic INTEGER NOT NULL,
  name TEXT NOT NULL,
  PRIMARY KEY (account_id, slot)
);
CREATE TABLE IF NOT EXISTS quests (
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  quest INTEGER NOT NULL,
  state INTEGER NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY (account_id, quest)
);
CREATE TABLE IF NOT EXISTS guilds (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  silver INTEGER NOT NULL DEFAULT 0,
  sprite INTEGER NOT NULL DEFAULT 0,
  hall INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS guild_members (
  account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
  guild_id INTEGER NOT NULL REFERENCES guilds(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  rank INTEGER NOT NULL,
  position INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS guild_relations (
  guild_id INTEGER NOT NULL REFERENCES guilds(id) ON DELETE CASCADE,
  other_id INTEGER NOT NULL REFERENCES guilds(id) ON DELETE CASCADE,
  kind INTEGER NOT NULL,
  PRIMARY KEY (guild_id, other_id)
);
)sql";

// Columns added after the first release: databases made before them get
// them on opening (the error for a column already there is expected).
constexpr const char* ADDED_COLUMNS[] = {
    "ALTER TABLE accounts ADD COLUMN greeted INTEGER NOT NULL DEFAULT 0",
};

// These 20 columns are a shared order: ReadCharacter, BindCharacter and the UPDATE written out in
// SaveCharacter must all follow it. A new column has to go into each of them, into SCHEMA and
// ADDED_COLUMNS, and into the parameter numbers of Create and SaveCharacter.
constexpr const char* CHARACTER_COLUMNS =
    "sprite, map, x, y, direction, hp, max_hp, blood, max_blood, strength, strength_needed, "
    "endurance, endurance_needed, agility, agility_needed, wisdom, wisdom_needed, silver, "
    "equipped, greeted";

// Writes the slot numbers with commas between them, the form SplitEquipped reads and the column's
// default uses: slot 2 in the first of five places gives "2,-1,-1,-1,-1".
std::string JoinEquipped(const std::array<int, EQUIP_PLACES>& equipped) {
  std::string out;
  for (int i = 0; i < EQUIP_PLACES; ++i) {
    if (i) out += ',';
    out += std::to_string(equipped[i]);
  }
  return out;
}

// Anything that is not a slot number from 0 to INVENTORY_SLOTS - 1 becomes NO_SLOT, so the result
// can be used as an index once NO_SLOT is ruled out. An empty entry counts as one place: "3,,7"
// gives 3, NO_SLOT, 7 if those slots exist. Reading stops at the first number not followed by a
// comma, and the places after it keep the values they had.
void SplitEquipped(const std::string& text, std::array<int, EQUIP_PLACES>* equipped) {
  const char* p = text.c_str();
  for (int i = 0; i < EQUIP_PLACES; ++i) {
    char* end = nullptr;
    long value = std::strtol(p, &end, 10);
    (*equipped)[i] =
        (end != p && value >= 0 && value < INVENTORY_SLOTS) ? static_cast<int>(value) : NO_SLOT;
    if (*end != ',') break;
    p = end + 1;
  }
}

// Reads the character columns starting at `first`, in CHARACTER_COLUMNS order.
void ReadCharacter(Statement& s, int first, SavedCharacter* c) {
  // Result columns count from 0; Find passes 8 because its own eight columns come first.
  int i = first;
  c->sprite = static_cast<int>(s.Int(i++));
  c->map = static_cast<int>(s.Int(i++));
  c->x = static_cast<int>(s.Int(i++));
  c->y = static_cast<int>(s.Int(i++));
  c->direction = static_cast<int>(s.Int(i++));
  c->hp = static_cast<int>(s.Int(i++));
  c->maxHp = static_cast<int>(s.Int(i++));
  c->blood = static_cast<int>(s.Int(i++));
  c->maxBlood = static_cast<int>(s.Int(i++));
  // Each attribute takes two neighbouring columns, progress before needed.
  for (Attribute* a : {&c->strength, &c->endurance, &c->agility, &c->wisdom}) {
    a->progress = static_cast<int>(s.Int(i++));
    a->needed = static_cast<int>(s.Int(i++));
  }
  c->silver = s.Int(i++);
  SplitEquipped(s.Text(i++), &c->equipped);
  c->greeted = s.Int(i++) != 0;
}

// Binds the character values starting at parameter `first`, in CHARACTER_COLUMNS order.
void BindCharacter(Statement& s, int first, const SavedCharacter& c) {
  // Parameters count from 1, unlike result columns. SaveCharacter starts at 1 and fills ?1 to ?20,
  // leaving ?21 for the id; Create starts at 8 and fills ?8 to ?27.
  int i = first;
  for (int64_t value :
       {c.sprite, c.map, c.x, c.y, c.direction, c.hp, c.maxHp, c.blood, c.maxBlood,
        c.strength.progress, c.strength.needed, c.endurance.progress, c.endurance.needed,
        c.agility.progress, c.agility.needed, c.wisdom.progress, c.wisdom.needed}) {
    s.Bind(i++, value);
  }
  s.Bind(i++, c.silver);
  s.Bind(i++, JoinEquipped(c.equipped));
  s.Bind(i, c.greeted ? 1 : 0);
}

}  // namespace

AccountStore::~AccountStore() { Close(); }

// Opens the database at `path`, after closing one opened before. On false the store is closed
// again and the reason has been logged; on true the tables exist and a test write has gone
// through.
bool AccountStore::Open(const std::string& path) {
  Close();
  // Created owner-only: it holds password hashes. SQLite gives its side
  // files (-wal, -shm) the database file's mode.
  bool onDisk = path != ":memory:" && path.rfind("file:", 0) != 0 && !path.empty();
  if (onDisk) {
    // Creating the file here, before SQLite does, sets its mode from the first moment instead of
    // leaving it to SQLite's default.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Missing write permission and a read-only file system are let through: SQLite may still open
    // such a file for reading, and the write test at the end then reports it.
    if (fd < 0 && errno != EACCES && errno != EROFS) {
      ARX_LOG_ERROR("cannot open database %s: %s", path.c_str(), std::strerror(errno));
      return false;
    }
    struct stat st {};
    // 077 covers all rights of group and others. A file of mode 0644 gives 044 here and is cut
    // down to 0600.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) {
      if (::fchmod(fd, st.st_mode & 0700) == 0)
        ARX_LOG_WARN("database %s was readable by others; now owner-only", path.c_str());
    }
    // Closed before SQLite opens the file: closing any descriptor of a file drops the POSIX locks
    // the process holds on it, including SQLite's own.
    if (fd >= 0) ::close(fd);
  }
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails; it carries the error text and
    // still has to be closed.
    ARX_LOG_ERROR("cannot open database %s: %s", path.c_str(), sqlite3_errmsg(db_));
    Close();
    return false;
  }
  statements_.Use(db_);
  // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(db_, 2000);
  // WAL: a commit is one append, and a process killed at any moment leaves
  // the last committed state. NORMAL syncs at checkpoints, which is enough
  // for a crash of the process (a power cut may lose the last commits, never
  // mix them).
  const char* setup[] = {"PRAGMA foreign_keys = ON", "PRAGMA journal_mode = WAL",
                         "PRAGMA synchronous = NORMAL"};
  // Foreign keys are off by default in SQLite and are switched on per connection, so this cannot
  // be left to the file. An in-memory database keeps its own journal mode without reporting an
  // error, so ":memory:" passes too.
  for (const char* sql : setup) {
    if (!Exec(sql, /*quiet=*/true)) {
      ARX_LOG_ERROR("database %s cannot be used: %s", path.c_str(), sqlite3_errmsg(db_));
      Close();
      return false;
    }
  }
  // In a new database the accounts table does not exist yet, so this fails as well; SCHEMA then
  // creates the table with the column already in it. That is why the results are ignored.
  for (const char* sql : ADDED_COLUMNS) Exec(sql, /*quiet=*/true);
  if (!Exec(SCHEMA, /*quiet=*/true)) {
    ARX_LOG_ERROR("database %s cannot be used: %s", path.c_str(), sqlite3_errmsg(db_));
    Close();
    return false;
  }
  // A database that opens but cannot be written fails every save later;
  // better to say so now.
  if (sqlite3_db_readonly(db_, "main") == 1 ||
      !Exec("INSERT OR REPLACE INTO server_state (key, value) VALUES ('opened', "
            "strftime('%s', 'now'))",
            /*quiet=*/true)) {
    // On a read-only handle the test insert is skipped, so sqlite3_errmsg would have no matching
    // error to show; hence the separate wording.
    ARX_LOG_ERROR("database %s is not writable: %s", path.c_str(),
                  sqlite3_db_readonly(db_, "main") == 1 ? "opened read-only" : sqlite3_errmsg(db_));
    Close();
    return false;
  }
  return true;
}

// The statements are detached first because sqlite3_close refuses to close a handle that still has
// prepared statements. May be called repeatedly, and on a store that was never opened.
void AccountStore::Close() {
  statements_.Use(nullptr);
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

// Runs SQL that has no parameters and no rows to read. `quiet` leaves the report to the caller,
// which can still get the text from sqlite3_errmsg. The database must be open, as there is no
// check here.
bool AccountStore::Exec(const char* sql, bool quiet) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    if (!quiet) ARX_LOG_ERROR("database: %s", error ? error : "unknown error");
    // SQLite allocated the message, so its own function frees it; null is accepted.
    sqlite3_free(error);
    return false;
  }
  return true;
}

// Looks the account up by name, ignoring the case of ASCII letters, and returns it with its pack
// and quests. No value means a closed store, no such name or a failed read; the caller cannot tell
// these apart.
std::optional<Account> AccountStore::Find(std::string_view name) {
  if (!db_) return std::nullopt;
  std::string sql = std::string(
                        "SELECT id, name, password_hash, class, machine_id, created_at, "
                        "game_master, banned, ") +
                    CHARACTER_COLUMNS + " FROM accounts WHERE name = ?1";
  Statement s(statements_, sql.c_str());
  s.Bind(1, name);
  if (s.Step() != SQLITE_ROW) return std::nullopt;
  Account a;
  a.id = s.Int(0);
  a.name = s.Text(1);
  a.passwordHash = s.Text(2);
  a.classIndex = static_cast<int>(s.Int(3));
  a.machineId = s.Text(4);
  a.createdAt = s.Int(5);
  a.gameMaster = s.Int(6) != 0;
  a.banned = s.Int(7) != 0;
  ReadCharacter(s, 8, &a.character);
  // A half-read account is refused, not returned: SaveCharacter replaces all inventory and quest
  // rows, so saving it later would delete the rows that were not read.
  if (!LoadInventory(&a) || !LoadQuests(&a)) return std::nullopt;
  return a;
}

// Fills only the slots that have a row; the others stay as the caller passed them. Returns false
// if reading broke off before the last row.
bool AccountStore::LoadInventory(Account* account) {
  Statement s(statements_, "SELECT slot, graphic, name FROM inventory WHERE account_id = ?1");
  s.Bind(1, account->id);
  int rc;
  while ((rc = s.Step()) == SQLITE_ROW) {
    int64_t slot = s.Int(0);
    // Keeps the index inside the array. The row itself stays until the next SaveCharacter, which
    // deletes it with the rest.
    if (slot < 0 || slot >= INVENTORY_SLOTS) continue;
    InventoryItem& item = account->character.inventory[slot];
    item.present = true;
    item.graphic = static_cast<int>(s.Int(1));
    item.name = s.Text(2);
  }
  return rc == SQLITE_DONE;
}

// Matches as Find does, so "ANN" is taken once "Ann" exists. False also stands for a closed store
// or a failed query; the UNIQUE constraint, which makes the insert in Create fail, has the last
// word.
bool AccountStore::NameTaken(std::string_view name) {
  if (!db_) return false;
  Statement s(statements_, "SELECT 1 FROM accounts WHERE name = ?1");
  s.Bind(1, name);
  return s.Step() == SQLITE_ROW;
}

// Returns 0 for a closed store or a failed query too, not only for an empty table.
int64_t AccountStore::Count() {
  if (!db_) return 0;
  Statement s(statements_, "SELECT COUNT(*) FROM accounts");
  return s.Step() == SQLITE_ROW ? s.Int(0) : 0;
}

// The accounts_machine index serves this lookup; as in Count, 0 can also mean failure.
int64_t AccountStore::CountFromMachine(std::string_view machineId) {
  if (!db_) return 0;
  Statement s(statements_, "SELECT COUNT(*) FROM accounts WHERE machine_id = ?1");
  s.Bind(1, machineId);
  return s.Step() == SQLITE_ROW ? s.Int(0) : 0;
}

// Inserts the account row, then has SaveCharacter add the pack and the quests. account->id is set
// before the second step, so it is valid only if this returns true. A name already in use fails at
// the insert.
bool AccountStore::Create(Account* account) {
  if (!db_ || failWrites_) return false;
  std::string sql = std::string(
                        "INSERT INTO accounts (name, password_hash, class, machine_id, "
                        "created_at, game_master, banned, ") +
                    CHARACTER_COLUMNS +
                    ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
                    "?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27)";
  // A caller may already hold a transaction around many creations.
  bool ownTransaction = sqlite3_get_autocommit(db_) != 0;
  if (ownTransaction && !Exec("BEGIN")) return false;
  // Rolls back only a transaction begun here; one held by the caller stays open, and the caller
  // decides what becomes of it.
  auto fail = [&] {
    if (ownTransaction) Exec("ROLLBACK");
    return false;
  };
  Statement s(statements_, sql.c_str());
  s.Bind(1, account->name).Bind(2, account->passwordHash).Bind(3, account->classIndex);
  s.Bind(4, account->machineId).Bind(5, account->createdAt);
  s.Bind(6, account->gameMaster ? 1 : 0).Bind(7, account->banned ? 1 : 0);
  BindCharacter(s, 8, account->character);
  if (s.Step() != SQLITE_DONE) return fail();
  account->id = sqlite3_last_insert_rowid(db_);
  // Writes the character columns a second time, but is needed for the inventory and quest rows. It
  // finds the transaction open and joins it.
  if (!SaveCharacter(account->id, account->character)) return fail();
  return ownTransaction ? Exec("COMMIT") : true;
}

// Brings the stored character in line with `character`: one UPDATE, then all inventory and quest
// rows deleted and written anew. The transaction is what keeps a failure between the delete and
// the inserts from losing the pack.
bool AccountStore::SaveCharacter(int64_t accountId, const SavedCharacter& character) {
  if (!db_ || failWrites_) return false;
  // Create and SaveAll call this inside their own transaction.
  bool ownTransaction = sqlite3_get_autocommit(db_) != 0;
  if (ownTransaction && !Exec("BEGIN")) return false;
  auto fail = [&] {
    if (ownTransaction) Exec("ROLLBACK");
    return false;
  };
  {
    Statement s(statements_,
                "UPDATE accounts SET sprite = ?1, map = ?2, x = ?3, y = ?4, direction = ?5, "
                "hp = ?6, max_hp = ?7, blood = ?8, max_blood = ?9, strength = ?10, "
                "strength_needed = ?11, endurance = ?12, endurance_needed = ?13, agility = ?14, "
                "agility_needed = ?15, wisdom = ?16, wisdom_needed = ?17, silver = ?18, "
                "equipped = ?19, greeted = ?20 WHERE id = ?21");
    BindCharacter(s, 1, character);
    s.Bind(21, accountId);
    // SQLite counts a matched row as changed even if its values stay the same, so anything but 1
    // means the account does not exist.
    if (s.Step() != SQLITE_DONE || sqlite3_changes(db_) != 1) return fail();
  }
  {
    // Clearing first removes the rows of slots emptied since the last save and frees the
    // (account_id, slot) keys for the inserts.
    Statement s(statements_, "DELETE FROM inventory WHERE account_id = ?1");
    s.Bind(1, accountId);
    if (s.Step() != SQLITE_DONE) return fail();
  }
  for (int slot = 0; slot < INVENTORY_SLOTS; ++slot) {
    const InventoryItem& item = character.inventory[slot];
    if (!item.present) continue;
    Statement s(statements_,
                "INSERT INTO inventory (account_id, slot, graphic, name) VALUES (?1, ?2, ?3, ?4)");
    s.Bind(1, accountId).Bind(2, slot).Bind(3, item.graphic).Bind(4, item.name);
    if (s.Step() != SQLITE_DONE) return fail();
  }
  if (!SaveQuests(accountId, character)) return fail();
  return ownTransaction ? Exec("COMMIT") : true;
}

// Opens no transaction of its own: SaveCharacter calls it inside one and rolls back when it
// returns false.
bool AccountStore::SaveQuests(int64_t accountId, const SavedCharacter& character) {
  {
    Statement s(statements_, "DELETE FROM quests WHERE account_id = ?1");
    s.Bind(1, accountId);
    if (s.Step() != SQLITE_DONE) return false;
  }
  for (int quest = 0; quest < MAX_QUESTS; ++quest) {
    const QuestProgress& q = character.quests[quest];
    // Such a quest needs no row; LoadQuests then leaves its entry untouched.
    if (q.state == QuestState::OFFERED && q.count == 0) continue;
    Statement s(statements_,
                "INSERT INTO quests (account_id, quest, state, count) VALUES (?1, ?2, ?3, ?4)");
    s.Bind(1, accountId).Bind(2, quest).Bind(3, static_cast<int>(q.state)).Bind(4, q.count);
    if (s.Step() != SQLITE_DONE) return false;
  }
  return true;
}

bool AccountStore::LoadQuests(Account* account) {
  Statement s(statements_, "SELECT quest, state, count FROM quests WHERE account_id = ?1");
  s.Bind(1, account->id);
  int rc;
  while ((rc = s.Step()) == SQLITE_ROW) {
    int64_t quest = s.Int(0), state = s.Int(1);
    // The state is checked before the cast, so a stored 3 is skipped instead of becoming a
    // QuestState outside 0 to 2.
    if (quest < 0 || quest >= MAX_QUESTS || state < 0 || state > 2) continue;
    account->character.quests[quest] = {static_cast<QuestState>(state), static_cast<int>(s.Int(2))};
  }
  return rc == SQLITE_DONE;
}

// A single statement, which SQLite commits by itself when no transaction is open. If the account
// has been deleted meanwhile, no row changes and the result is false.
bool AccountStore::SetPasswordHash(int64_t accountId, std::string_view hash) {
  if (!db_ || failWrites_) return false;
  Statement s(statements_, "UPDATE accounts SET password_hash = ?1 WHERE id = ?2");
  s.Bind(1, hash).Bind(2, accountId);
  return s.Step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

// Deletes the account together with whatever `alsoInside` writes, or neither. The callback must
// not begin or end a transaction. BEGIN does not nest in SQLite, so a call made while a
// transaction is open is refused.
bool AccountStore::DeleteAccount(int64_t accountId, const std::function<bool()>& alsoInside) {
  if (!db_ || failWrites_ || sqlite3_get_autocommit(db_) == 0) return false;
  // IMMEDIATE takes the write lock now, so a wait for another writer happens here and not halfway
  // through.
  if (!Exec("BEGIN IMMEDIATE")) return false;
  auto fail = [&] {
    Exec("ROLLBACK");
    return false;
  };
  // Runs before the delete, while the rows that the cascade will remove can still be read.
  if (alsoInside && !alsoInside()) return fail();
  // Its pack, quests and guild place go with it (foreign keys cascade).
  Statement s(statements_, "DELETE FROM accounts WHERE id = ?1");
  s.Bind(1, accountId);
  // An unknown id changes no row; the rollback then also undoes what the callback wrote.
  if (s.Step() != SQLITE_DONE || sqlite3_changes(db_) != 1) return fail();
  // A COMMIT that fails, for example as busy, can leave the transaction open, so it is rolled
  // back.
  if (!Exec("COMMIT")) return fail();
  return true;
}

// Stores one change in the world as a unit, such as an item passing between a pack and the ground,
// so that a crash cannot leave it in both places or in neither. `added` may be null, and a
// removedGroundId of 0 or less removes nothing.
bool AccountStore::CommitChange(const std::vector<CharacterToSave>& characters, GroundRecord* added,
                                int64_t removedGroundId, const std::function<bool()>& alsoInside) {
  if (!db_ || failWrites_) return false;
  if (sqlite3_get_autocommit(db_) == 0) return false;  // never inside another transaction
  if (!Exec("BEGIN IMMEDIATE")) return false;
  auto fail = [&] {
    Exec("ROLLBACK");
    return false;
  };
  // SaveCharacter sees the open transaction and neither commits nor rolls back; one failure here
  // undoes the characters saved before it.
  for (const CharacterToSave& c : characters)
    if (!SaveCharacter(c.accountId, *c.character)) return fail();
  if (added) {
    Statement s(statements_,
                "INSERT INTO ground_items (map, x, y, graphic) VALUES (?1, ?2, ?3, ?4)");
    s.Bind(1, added->map).Bind(2, added->x).Bind(3, added->y).Bind(4, added->graphic);
    if (s.Step() != SQLITE_DONE) return fail();
    // Set before the commit, so the id holds only if CommitChange returns true.
    added->id = sqlite3_last_insert_rowid(db_);
  }
  if (removedGroundId > 0) {
    Statement s(statements_, "DELETE FROM ground_items WHERE id = ?1");
    s.Bind(1, removedGroundId);
    if (s.Step() != SQLITE_DONE) return fail();
  }
  // Runs last, so its queries on this connection already see the characters and ground rows
  // written above.
  if (alsoInside && !alsoInside()) return fail();
  if (!Exec("COMMIT")) return fail();
  return true;
}

// Returns the items by ascending id; a closed store gives an empty list.
std::vector<GroundRecord> AccountStore::LoadGround() {
  std::vector<GroundRecord> out;
  if (!db_) return out;
  Statement s(statements_, "SELECT id, map, x, y, graphic FROM ground_items ORDER BY id");
  while (s.Step() == SQLITE_ROW) {
    out.push_back({s.Int(0), static_cast<int>(s.Int(1)), static_cast<int>(s.Int(2)),
                   static_cast<int>(s.Int(3)), static_cast<int>(s.Int(4))});
  }
  return out;
}

// True means the statement ran; an id with no row also gives true.
bool AccountStore::RemoveGround(int64_t id) {
  if (!db_ || failWrites_) return false;
  Statement s(statements_, "DELETE FROM ground_items WHERE id = ?1");
  s.Bind(1, id);
  return s.Step() == SQLITE_DONE;
}

// A column name cannot be bound as a parameter, so it is joined into the SQL text; `column` must
// therefore be a fixed name from the code, as in the two callers below. False also means that no
// account has this name.
bool AccountStore::SetFlag(const char* column, std::string_view name, bool on) {
  if (!db_) return false;
  std::string sql = std::string("UPDATE accounts SET ") + column + " = ?1 WHERE name = ?2";
  Statement s(statements_, sql.c_str());
  s.Bind(1, on ? 1 : 0).Bind(2, name);
  return s.Step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

// Changes the stored row only; an Account that Find returned earlier keeps its old flag.
bool AccountStore::SetGameMaster(std::string_view name, bool on) {
  return SetFlag("game_master", name, on);
}

bool AccountStore::SetBanned(std::string_view name, bool on) { return SetFlag("banned", name, on); }

}  // namespace arx::server
