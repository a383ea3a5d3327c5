// Guilds in the account database: one row per guild, its roster and its
// relations, rewritten whole on every change (a guild is small).
#include "lib/accounts.h"
#include "lib/sql_statement.h"

namespace arx::server {
namespace {

// These numbers are stored in the kind column, so changing them would turn the meaning of existing
// rows. On loading, any kind other than ALLY is taken as an enemy.
enum RelationKind { ALLY = 1, ENEMY = 2 };

}  // namespace

std::vector<GuildRecord> AccountStore::LoadGuilds() {
  std::vector<GuildRecord> out;
  // Without a database there are simply no guilds; the caller gets an empty list, not an error.
  if (!db_) return out;
  {
    Statement s(statements_, "SELECT id, name, silver, sprite, hall FROM guilds ORDER BY id");
    while (s.Step() == SQLITE_ROW) {
      GuildRecord g;
      g.id = s.Int(0);
      g.name = s.Text(1);
      g.silver = s.Int(2);
      g.sprite = static_cast<int>(s.Int(3));
      g.hall = static_cast<int>(s.Int(4));
      out.push_back(std::move(g));
    }
  }
  for (GuildRecord& g : out) {
    // The order of the roster carries meaning: when a leader goes, RemoveMember prefers the
    // earlier of two members of equal rank.
    Statement m(statements_,
                "SELECT account_id, name, rank FROM guild_members WHERE guild_id = ?1 "
                "ORDER BY position");
    m.Bind(1, g.id);
    while (m.Step() == SQLITE_ROW)
      g.members.push_back({m.Int(0), m.Text(1), static_cast<int>(m.Int(2))});
    Statement r(statements_, "SELECT other_id, kind FROM guild_relations WHERE guild_id = ?1");
    r.Bind(1, g.id);
    while (r.Step() == SQLITE_ROW) (r.Int(1) == ALLY ? g.allies : g.enemies).push_back(r.Int(0));
  }
  return out;
}

// An id of 0 means a guild not stored yet: it is inserted and its new id written back through the
// pointer. Any other id must belong to an existing row.
bool AccountStore::SaveGuild(GuildRecord* guild) {
  if (!db_ || failWrites_) return false;
  // Autocommit is off while a caller has a transaction open. This method then neither begins,
  // commits nor rolls back, and a false result leaves the undoing to that caller.
  bool ownTransaction = sqlite3_get_autocommit(db_) != 0;
  if (ownTransaction && !Exec("BEGIN IMMEDIATE")) return false;
  auto fail = [&] {
    if (ownTransaction) Exec("ROLLBACK");
    return false;
  };
  if (guild->id == 0) {
    Statement s(statements_,
                "INSERT INTO guilds (name, silver, sprite, hall) VALUES (?1, ?2, ?3, ?4)");
    s.Bind(1, guild->name).Bind(2, guild->silver).Bind(3, guild->sprite).Bind(4, guild->hall);
    if (s.Step() != SQLITE_DONE) return fail();
    // The roster and relation rows below need this id. It stays set even when a later step fails,
    // so a new record whose save failed is to be thrown away, as HandleGuildCreate does.
    guild->id = sqlite3_last_insert_rowid(db_);
  } else {
    Statement s(statements_,
                "UPDATE guilds SET name = ?1, silver = ?2, sprite = ?3, hall = ?4 WHERE id = ?5");
    s.Bind(1, guild->name).Bind(2, guild->silver).Bind(3, guild->sprite).Bind(4, guild->hall);
    s.Bind(5, guild->id);
    // An UPDATE that matches no row still ends in SQLITE_DONE, so only the change count shows that
    // the guild is missing.
    if (s.Step() != SQLITE_DONE || sqlite3_changes(db_) != 1) return fail();
  }
  // Clearing both tables for this guild first makes departed members and dropped relations
  // disappear without comparing old and new.
  for (const char* sql : {"DELETE FROM guild_members WHERE guild_id = ?1",
                          "DELETE FROM guild_relations WHERE guild_id = ?1"}) {
    Statement s(statements_, sql);
    s.Bind(1, guild->id);
    if (s.Step() != SQLITE_DONE) return fail();
  }
  int position = 0;
  for (const GuildMemberRecord& member : guild->members) {
    Statement s(statements_,
                "INSERT OR REPLACE INTO guild_members (account_id, guild_id, name, rank, position) "
                "VALUES (?1, ?2, ?3, ?4, ?5)");
    s.Bind(1, member.accountId).Bind(2, guild->id).Bind(3, member.name).Bind(4, member.rank);
    // Numbers the roster in list order, 0, 1, 2 for three members, which is the order LoadGuilds
    // reads back.
    s.Bind(5, position++);
    if (s.Step() != SQLITE_DONE) return fail();
  }
  for (auto [list, kind] : {std::pair{&guild->allies, ALLY}, {&guild->enemies, ENEMY}}) {
    for (int64_t other : *list) {
      Statement s(statements_,
                  "INSERT OR REPLACE INTO guild_relations (guild_id, other_id, kind) "
                  "VALUES (?1, ?2, ?3)");
      s.Bind(1, guild->id).Bind(2, other).Bind(3, kind);
      if (s.Step() != SQLITE_DONE) return fail();
    }
  }
  // A COMMIT can fail and leave the transaction open, so that case is rolled back too.
  if (ownTransaction && !Exec("COMMIT")) return fail();
  return true;
}

bool AccountStore::DeleteGuild(int64_t guildId) {
  if (!db_ || failWrites_) return false;
  // Its roster and every relation to it go too (foreign keys cascade).
  Statement s(statements_, "DELETE FROM guilds WHERE id = ?1");
  s.Bind(1, guildId);
  // Deleting an id that has no row also counts as success, unlike the update in SaveGuild.
  return s.Step() == SQLITE_DONE;
}

}  // namespace arx::server
