// What the server keeps and what it refuses: saves that survive a kill at
// any moment without doubling or losing items and silver, a log that a
// flood cannot blow up, start-up refused on a database it cannot write or a
// damaged start map, and players told when saving fails.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>

#include "lib/accounts.h"
#include "lib/password_hash.h"
#include "server/server_fixture.h"
#include "server/server_program.h"

namespace arx::server::testing {
namespace {

// Puts the server through signals, a flood, damaged files, kills and failing writes, and judges it
// by what it logs, sends and leaves on disk. The ProgramFolder tests run it as a process of its
// own, which they can signal or kill. The SavingTest ones work on the fixture's server, whose
// account store can be reached through server->game() and made to fail on demand. Summarised and
// Count boil a log and a database down to totals, so that the outcome can be checked although the
// timing differs from run to run.
TEST_F(ProgramFolder, HealthFiguresComeOnASignalAndGoToTheStatusFile) {
  ServerProgram program;
  std::string file = folder + "/status.txt";
  ASSERT_TRUE(program.Start(Args({"--status-every", "0", "--status-file", file})));
  int port = program.WaitForPort(5000);
  ASSERT_GT(port, 0) << program.log();
  ProbeClient client;
  ASSERT_TRUE(client.Connect(port));
  client.SendBytes(BuildFrame(static_cast<uint8_t>(ClientOp::SAY), ""));
  // The empty SAY before it is the dropped frame counted below. The answer to this request shows
  // that the bad frame has been dealt with and that the connection outlived it.
  client.Send(ClientOp::CLASS_LIST_REQUEST, {});
  ASSERT_TRUE(client.Expect(ServerOp::CLASS_LIST));
  program.Signal(SIGUSR1);
  // Keeps the test from reading the file before the signal has been acted on.
  ASSERT_TRUE(program.WaitForLog("status: connections 1 ", 5000)) << program.log();
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  for (const char* line :
       {"connections 1\n", "login_queue 0\n", "save_failures 0\n", "dropped_frames 1\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  EXPECT_EQ(program.Terminate(), 0);
}

// The first number of every "N more lines like these" summary, added up.
uint64_t Summarised(const std::string& log) {
  // Matches the summaries by address without a port; group 1 is the count. Two summaries of 300
  // and 200 add up to 500.
  static const std::regex summary("127\\.0\\.0\\.1: ([0-9]+) more lines like these");
  uint64_t total = 0;
  for (std::sregex_iterator it(log.begin(), log.end(), summary), end; it != end; ++it)
    total += std::stoull((*it)[1]);
  return total;
}

TEST_F(ProgramFolder, AFloodOfBadFramesIsSummarisedNotWrittenLineByLine) {
  ServerProgram program;
  ASSERT_TRUE(program.Start(Args({"--log-budget", "5", "--log-interval", "1"})));
  int port = program.WaitForPort(5000);
  ASSERT_GT(port, 0) << program.log();
  ProbeClient flood;
  ASSERT_TRUE(flood.Connect(port));
  const int FRAMES = 20000;
  std::string burst;
  // Gathered into one string and sent in a single call, so the frames reach the server as a flood.
  for (int i = 0; i < FRAMES; ++i) burst += BuildFrame(static_cast<uint8_t>(ClientOp::SAY), "");
  flood.SendBytes(burst);
  // A failed log-in names the peer too.
  ProbeClient guesser;
  ASSERT_TRUE(guesser.Connect(port));
  guesser.Send(ClientOp::LOGIN, {"Nobody", "guess1234", "0.90.2SP"});
  ASSERT_TRUE(guesser.Expect(ServerOp::LOGIN_RESULT));

  size_t written = 0;
  for (int waited = 0; waited < 30; ++waited) {
    program.WaitForLog("more lines like these", 1000);
    written = 0;
    // The ++at moves past the hit, or find would return the same place forever.
    for (size_t at = 0; (at = program.log().find("undecodable frame", at)) != std::string::npos;
         ++at)
      ++written;
    // Summaries quote the last line held back, so they count once more each.
    if (Summarised(program.log()) + written >= FRAMES) break;
  }
  uint64_t summarised = Summarised(program.log());
  // At least 19950 of the 20000 must be in summaries; the 50 leave room for lines written out in
  // full.
  EXPECT_GE(summarised, FRAMES - 50u) << "every line held back is counted";
  EXPECT_LT(program.log().size(), 20000u) << "the log stays small";
  EXPECT_NE(program.log().find("127.0.0.1:"), std::string::npos);
  EXPECT_TRUE(std::regex_search(program.log(),
                                std::regex("127\\.0\\.0\\.1:[0-9]+: log-in refused: no such user")))
      << program.log();
  EXPECT_EQ(program.Terminate(), 0);
}

TEST_F(ProgramFolder, StartIsRefusedOnADatabaseThatCannotBeWritten) {
  std::string db = folder + "/a.db";
  {
    AccountStore store;
    ASSERT_TRUE(store.Open(db));
  }
  struct stat st {};
  ASSERT_EQ(stat(db.c_str(), &st), 0);
  // The mask keeps the permission bits and drops the file type: read and write for the owner,
  // nothing for others.
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "hashes are for the owner's eyes only";

  // Opened read-only, the way a read-only file or mount opens.
  ServerProgram program;
  ASSERT_TRUE(program.Start(Args({"--db", "file:" + db + "?mode=ro"})));
  EXPECT_EQ(program.Wait(), 1);
  EXPECT_NE(program.log().find("is not writable"), std::string::npos) << program.log();
  EXPECT_NE(program.log().find(db), std::string::npos) << "the line names the file";
  EXPECT_EQ(program.log().find("listening"), std::string::npos);

  if (geteuid() != 0) {  // root writes whatever the mode says
    ASSERT_EQ(chmod(db.c_str(), 0400), 0);
    ServerProgram again;
    ASSERT_TRUE(again.Start(Args()));
    EXPECT_EQ(again.Wait(), 1);
    EXPECT_NE(again.log().find(db), std::string::npos) << again.log();
  }
}

TEST_F(ProgramFolder, StartIsRefusedOnADamagedStartMapAndABadOtherMapIsSkipped) {
  std::string start = folder + "/maps/1.map";
  std::string original;
  {
    std::ifstream in(start, std::ios::binary);
    original.assign(std::istreambuf_iterator<char>(in), {});
  }
  auto write = [&](const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  };
  // A fixed seed gives the same noise on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string noise(original.size(), '\0');
  for (char& c : noise) c = static_cast<char>(random());
  MapFile extreme = OpenMap();
  extreme.cells[3][4].kind = 99;
  MapFile farWarp = OpenMap();
  farWarp.cells[2][2].kind = 3;
  farWarp.header.warps[0] = {42, 0, 2, 2};
  MapFile badSpawn = OpenMap();
  badSpawn.header.spawns[0] = {5, 30, 4, 3000, 10, 1};
  struct Case {
    const char* what;
    std::string bytes;
    const char* fault;
  };
  const Case cases[] = {
      {"truncated", original.substr(0, 1000), "truncated"},
      {"random bytes", noise, "start map"},
      {"cell kind out of range", EncodeMapFile(extreme), "kind 99"},
      {"warp to a missing map", EncodeMapFile(farWarp), "leads to map 42"},
      {"spawn outside", EncodeMapFile(badSpawn), "outside the map"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces the whole start map, so a fault from the case before does not linger.
    write(start, c.bytes);
    ServerProgram program;
    ASSERT_TRUE(program.Start(Args()));
    EXPECT_EQ(program.Wait(), 1);
    EXPECT_NE(program.log().find(c.fault), std::string::npos) << program.log();
    EXPECT_NE(program.log().find(start), std::string::npos) << program.log();
  }

  // With the start map whole again, the one damaged file is another map, which must be skipped
  // with the server still starting.
  write(start, original);
  std::string cellar = folder + "/maps/3.map";
  std::filesystem::resize_file(cellar, 500);
  ServerProgram program;
  ASSERT_TRUE(program.Start(Args()));
  EXPECT_GT(program.WaitForPort(5000), 0) << program.log();
  EXPECT_NE(program.log().find("map " + cellar + " skipped: truncated"), std::string::npos)
      << program.log();
  EXPECT_EQ(program.Terminate(), 0);
}

// Silver and one ware's count, across both players, their packs and the
// ground; and SQLite's own check of the file.
struct Holdings {
  int64_t silver = 0;
  // Counts packs and ground together, so dropping or picking up a ware leaves it unchanged.
  int64_t wares = 0;
  std::string integrity;
};

constexpr int WARE_GRAPHIC = 31;  // the shop's third row
constexpr int WARE_PRICE = 5;

Holdings Count(const std::string& db) {
  Holdings h;
  sqlite3* handle = nullptr;
  // Read-only, so counting cannot alter the accounts and items the kill left behind. If the file
  // does not open, integrity stays empty and the test fails on it.
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return h;
  auto number = [&](const char* sql) {
    sqlite3_stmt* s = nullptr;
    // Stays -1 when a query fails, which sets it apart from a real count of none.
    int64_t value = -1;
    if (sqlite3_prepare_v2(handle, sql, -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
      value = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return value;
  };
  h.silver = number("SELECT SUM(silver) FROM accounts");
  // The 31 in both queries is WARE_GRAPHIC written out and must change with it.
  h.wares = number("SELECT COUNT(*) FROM inventory WHERE graphic = 31") +
            number("SELECT COUNT(*) FROM ground_items WHERE graphic = 31");
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW)
    h.integrity = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  sqlite3_finalize(s);
  sqlite3_close(handle);
  return h;
}

TEST_F(ProgramFolder, AKillAtAnyMomentNeitherDoublesNorLosesItemsOrSilver) {
  // The shop's map, open ground; the counter row is y = 9.
  MapFile shop = OpenMap();
  ASSERT_TRUE(WriteMapFile(folder + "/maps/10.map", shop));
  const std::string db = folder + "/a.db";
  const std::string print = "print-of-both";
  const int64_t START_SILVER = 1000;
  {
    ASSERT_TRUE(InitPasswordHashing());
    AccountStore store;
    ASSERT_TRUE(store.Open(db));
    // Alice stands at (8, 9) with all the silver and Bob next to her at (9, 9) with none, so what
    // she drops on his tile is where he can pick it up.
    for (auto [name, x, silver] : {std::tuple{"Alice", 8, START_SILVER}, {"Bob", 9, int64_t{0}}}) {
      Account a;
      a.name = name;
      a.passwordHash = HashFingerprint(print, HashCost::FAST);
      a.character.map = 10;
      a.character.x = x;
      a.character.y = 9;
      a.character.hp = a.character.maxHp = 20;
      a.character.silver = silver;
      ASSERT_TRUE(store.Create(&a));
    }
  }
  std::mt19937 random(2024);
  // The rounds share one database: each begins with what the kill in the round before left.
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ServerProgram program;
    ASSERT_TRUE(program.Start(Args({"--save-interval", "1"})));
    int port = program.WaitForPort(5000);
    ASSERT_GT(port, 0) << program.log();
    auto enter = [&](ProbeClient& c, const char* name) {
      // An ASSERT in here leaves the lambda and not the test.
      ASSERT_TRUE(c.Connect(port));
      c.Send(ClientOp::LOGIN, {name, print, "0.90.2SP"});
      auto result = c.Expect(ServerOp::LOGIN_RESULT, 10000);
      ASSERT_TRUE(result && result->Number(1) == 1) << name;
      ASSERT_TRUE(c.Expect(ServerOp::QUEST_LIST, 10000));
      c.TakeAll();
    };
    ProbeClient alice, bob;
    enter(alice, "Alice");
    enter(bob, "Bob");
    // Alice's loose wares, by slot, as the server reports them.
    std::vector<int> slots;
    {
      // The list is built anew from the database, since the kill may have undone a buy or a drop
      // that the last round had noted.
      AccountStore store;
      ASSERT_TRUE(store.Open(db));
      auto a = store.Find("Alice");
      for (int slot = 0; slot < INVENTORY_SLOTS; ++slot)
        if (a->character.inventory[slot].present) slots.push_back(slot);
    }
    int actions = 5 + static_cast<int>(random() % 25);
    for (int i = 0; i < actions; ++i) {
      // Of 10 actions, numbers 7, 8 and 9 count as last and are sent without waiting for an
      // answer.
      bool last = i >= actions - 3;  // the last ones are still in flight at the kill
      switch (random() % 4) {
        case 0:
          alice.Send(ClientOp::TRADE_BUY, {2});
          if (!last)
            if (auto gain = alice.Expect(ServerOp::INVENTORY_GAIN, 2000))
              slots.push_back(gain->Number(3));
          break;
        case 1:
          if (slots.empty()) break;
          alice.Send(ClientOp::DROP_ITEM, {slots.back(), 9, 9});  // onto Bob's tile
          slots.pop_back();
          if (!last) alice.Receives(ServerOp::INVENTORY_CLEAR, 300);
          break;
        case 2:
          bob.Send(ClientOp::USE_OBJECT, {});
          if (!last) bob.Receives(ServerOp::INVENTORY_GAIN, 300);
          break;
        case 3:  // Bob leaves and comes back
          // Coming back means waiting for a log-in, which would give the actions in flight time to
          // finish.
          if (last) break;
          bob.Disconnect();
          enter(bob, "Bob");
          break;
      }
    }
    program.Kill();
    Holdings h = Count(db);
    EXPECT_EQ(h.integrity, "ok");
    // A buy turns 5 silver into one ware: after two buys 990 + 5 * 2 = 1000. A doubled ware would
    // give 1005, a lost one 995, wherever in the sequence the kill fell.
    EXPECT_EQ(h.silver + WARE_PRICE * h.wares, START_SILVER)
        << "silver " << h.silver << ", wares " << h.wares;
  }
}

class SavingTest : public ServerTest {};

TEST_F(SavingTest, AFailingSaveIsToldToPlayersAndStopsLogInsUntilItWorks) {
  options.saveIntervalMs = 100;
  StartServer();
  // Bob's account has to exist before writes are made to fail.
  Create("Bob");
  auto alice = Enter("Alice");
  server->game().accounts().FailWritesForTest(true);
  auto notice = alice->Expect(ServerOp::NOTICE, 10000);
  ASSERT_TRUE(notice);
  EXPECT_NE(notice->payload.find("cannot save"), std::string::npos) << notice->payload;
  auto bob = Connect();
  EXPECT_EQ(Login(*bob, "Bob"), 9) << "no new log-ins while saving fails";

  server->game().accounts().FailWritesForTest(false);
  auto back = alice->Expect(ServerOp::NOTICE, 10000);
  ASSERT_TRUE(back);
  EXPECT_NE(back->payload.find("works again"), std::string::npos) << back->payload;
  // The same connection is used again after the refusal, so a 9 must leave it open.
  EXPECT_EQ(Login(*bob, "Bob"), 1);
}

TEST_F(SavingTest, PlacesAreSavedWithinTheIntervalWithoutLeaving) {
  options.saveIntervalMs = 200;
  StartServer();
  auto alice = Enter("Alice");
  alice->Send(ClientOp::TURN, {3});
  bool saved = false;
  // Alice stays online while the file is polled, up to 100 times with 50 ms between, so a save
  // made on leaving cannot explain the result.
  for (int i = 0; i < 100 && !saved; ++i) {
    AccountStore store;
    ASSERT_TRUE(store.Open(options.databasePath));
    saved = store.Find("Alice")->character.direction == 3;
    if (!saved) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(saved);
}

}  // namespace
}  // namespace arx::server::testing
