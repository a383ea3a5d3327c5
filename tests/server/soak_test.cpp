// `make soak`: many scripted players walking, dropping and picking up items
// against the real server, which is killed and restarted at random moments;
// after each kill the items and silver must add up and the database must
// pass its integrity check. Disabled in the normal run (it takes minutes);
// ARX_SOAK_SECONDS and ARX_SOAK_PLAYERS set its length and size.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "lib/accounts.h"
#include "lib/password_hash.h"
#include "server/server_fixture.h"
#include "server/server_program.h"

namespace arx::server::testing {
namespace {

// Seeds one database with accounts whose silver and items are known, then repeats rounds until
// time runs out. A round starts the server on that database, logs every scripted player in, sends
// random commands up to a random moment, kills the process and compares the stored totals with the
// seeded ones. The database and the list of players last through all rounds, while the port and
// the connections are new in each. The checks read the file only after the kill, so they see what
// the server had stored by then.
constexpr int ITEM = 31;
constexpr int ITEMS_EACH = 2;
constexpr int64_t SILVER_EACH = 100;
constexpr int PER_MAP = 40;
constexpr int FIRST_MAP = 20;

// The fallback counts only when the variable is unset; text that doesn't start with a number reads
// as 0.
int64_t EnvNumber(const char* name, int64_t fallback) {
  const char* text = std::getenv(name);
  return text ? std::atoll(text) : fallback;
}

// Gives -1 when the query fails or has no row. No expected total is negative, so a failed query
// also fails the comparison that follows.
int64_t Scalar(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  int64_t value = -1;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
    value = sqlite3_column_int64(s, 0);
  sqlite3_finalize(s);
  return value;
}

struct Soaker {
  std::unique_ptr<ProbeClient> client;
  std::string name, from;
  bool inWorld = false;
};

TEST(SoakTest, DISABLED_SoakManyPlayersWithKillsAndRestarts) {
  const int64_t seconds = EnvNumber("ARX_SOAK_SECONDS", 300);
  const int players = static_cast<int>(EnvNumber("ARX_SOAK_PLAYERS", 1000));
  ASSERT_TRUE(std::filesystem::exists(PROGRAM));
  char pattern[] = "/tmp/arx-soak-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern, db = folder + "/soak.db";
  WriteTestWorld(folder + "/maps");
  // Rounds up, so a last map that is partly filled still gets its file: 1000 players need 25 maps,
  // 1001 need 26.
  const int maps = (players + PER_MAP - 1) / PER_MAP;
  for (int m = 0; m < maps; ++m)
    ASSERT_TRUE(
        WriteMapFile(folder + "/maps/" + std::to_string(FIRST_MAP + m) + ".map", OpenMap()));
  std::vector<Soaker> soakers(players);
  {
    ASSERT_TRUE(InitPasswordHashing());
    AccountStore store;
    ASSERT_TRUE(store.Open(db));
    // One transaction around all the accounts spares a separate commit for each of them.
    ASSERT_TRUE(store.Begin());
    // Hashed once and shared, since every player logs in with the same fingerprint.
    std::string hash = HashFingerprint("soak-print", HashCost::FAST);
    for (int i = 0; i < players; ++i) {
      Account a;
      a.name = "Soak" + std::to_string(i);
      a.passwordHash = hash;
      a.character.map = FIRST_MAP + i / PER_MAP;
      // Lays a map's 40 players out in 4 rows of 10, two tiles apart across and four down. Player
      // 57 is number 17 on map 21, so x = 1 + 7 * 2 = 15 and y = 1 + 1 * 4 = 5.
      a.character.x = 1 + (i % PER_MAP) % 10 * 2;
      a.character.y = 1 + (i % PER_MAP) / 10 * 4;
      a.character.hp = a.character.maxHp = 20;
      a.character.silver = SILVER_EACH;
      for (int k = 0; k < ITEMS_EACH; ++k) a.character.inventory[k] = {true, ITEM, "Bread"};
      ASSERT_TRUE(store.Create(&a));
      soakers[i].name = a.name;
      // Each player its own loopback address, as on a real network.
      soakers[i].from = "127.2." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1);
    }
    ASSERT_TRUE(store.Commit());
  }
  const std::vector<std::string> args = {
      "--port",      "0", "--maps",       folder + "/maps", "--db",           db,
      "--start-map", "1", "--hash-queue", "4096",           "--idle-timeout", "600"};  // NOLINT
  // The fixed seed repeats the sequence of draws, but timing still decides which player gets which
  // draw.
  std::mt19937 random(99);
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int kills = 0;
  uint64_t actions = 0;
  while (std::chrono::steady_clock::now() < until) {
    ServerProgram program;
    ASSERT_TRUE(program.Start(args));
    // Port 0 in the arguments lets the system choose, so the real port must be read from the log
    // after each start.
    int port = program.WaitForPort(10000);
    ASSERT_GT(port, 0) << program.log();
    for (Soaker& s : soakers) {
      s.client = std::make_unique<ProbeClient>();
      s.inWorld = false;
      if (s.client->Connect(port, "127.0.0.1", s.from.c_str()))
        s.client->Send(ClientOp::LOGIN, {s.name, "soak-print", "0.90.2SP"});
    }
    // Between 5 and 20 seconds from now; the loop below also stops at the end of the whole run,
    // and that shortened round is killed and checked too.
    auto killAt = std::chrono::steady_clock::now() + std::chrono::seconds(5 + random() % 16);
    while (std::chrono::steady_clock::now() < std::min(killAt, until)) {
      program.Drain();
      for (Soaker& s : soakers) {
        s.client->Pump(0);
        for (const Received& r : s.client->TakeAll())
          if (r.op() == ServerOp::LOGIN_RESULT) s.inWorld = r.Number(1) == 1;
        // A player acts in about one pass of eight. With 20 ms of sleep in each pass, that is at
        // most some six actions a second.
        if (!s.inWorld || random() % 8) continue;
        ++actions;
        switch (random() % 5) {
          case 0:
            s.client->Send(ClientOp::DROP_ITEM, {static_cast<int>(random() % 4)});
            break;
          case 1:
            s.client->Send(ClientOp::USE_OBJECT, {});
            break;
          case 2:
          case 3:
            s.client->Send(ClientOp::MOVE, {static_cast<int>(random() % 4)});
            break;
          case 4:  // leave and come back
            // Cleared first, so that nothing but the log-in is sent until the server accepts the
            // player again.
            s.inWorld = false;
            s.client->Disconnect();
            if (s.client->Connect(port, "127.0.0.1", s.from.c_str()))
              s.client->Send(ClientOp::LOGIN, {s.name, "soak-print", "0.90.2SP"});
            break;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    program.Kill();
    ++kills;
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    int64_t silver = Scalar(handle, "SELECT SUM(silver) FROM accounts");
    // An item lies either in an inventory or on the ground, so dropping and picking up leave the
    // sum alone, while a lost or doubled item changes it. The 31 in both queries must match ITEM.
    int64_t items = Scalar(handle, "SELECT COUNT(*) FROM inventory WHERE graphic = 31") +
                    Scalar(handle, "SELECT COUNT(*) FROM ground_items WHERE graphic = 31");
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &s, nullptr);
    sqlite3_step(s);
    std::string integrity = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(handle);
    // Printed before the checks, so a failing round still shows its numbers.
    std::printf("soak: kill %d after %llu actions: silver %lld, items %lld, integrity %s\n", kills,
                static_cast<unsigned long long>(actions), static_cast<long long>(silver),
                static_cast<long long>(items), integrity.c_str());
    ASSERT_EQ(integrity, "ok");
    ASSERT_EQ(silver, SILVER_EACH * players);
    ASSERT_EQ(items, int64_t{ITEMS_EACH} * players);
  }
  // Reached only when every round passed: a failed ASSERT returns earlier and leaves the folder
  // with its database in place.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace arx::server::testing
