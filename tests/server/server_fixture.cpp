/*
 * Gives tests a live server and the clients to question it. SetUp makes a temporary folder, writes
 * the maps, fills the options and calls StartServer, which builds a Server from the current
 * options and runs its loop on a second thread. A changed option therefore takes effect only at
 * the next StartServer. Enter chains Create, Connect and Login, then reads the entry messages and
 * notes the character id that IdOf later returns. TearDown stops the server before it deletes the
 * folder.
 */
#include "server/server_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "common/cell_kinds.h"
#include "lib/accounts.h"
#include "lib/world.h"

namespace arx::server::testing {

MapFile OpenMap() {
  MapFile map;
  for (auto& column : map.cells)
    for (MapCell& cell : column) cell.kind = CELL_KIND_FREE;
  return map;
}

// Cells are indexed [x][y]. A failed ASSERT only leaves this function, so the caller goes on with
// the test already marked as failed.
void WriteTestWorld(const std::string& mapsFolder) {
  std::filesystem::create_directories(mapsFolder);
  MapFile one = OpenMap();
  one.header.name = "Crossroads";
  one.cells[12][10].kind = CELL_KIND_BLOCKED;
  one.cells[10][12].kind = 8;
  one.cells[8][10].kind = 10;
  one.cells[8][10].values[0] = 900;
  one.header.exits[3] = 2;  // right
  one.cells[5][5].kind = 3;
  // The last two numbers repeat the place of the warp cell, here (5, 5), as they do for (15, 15)
  // on map 3.
  one.header.warps[0] = {3, 0, 5, 5};
  ASSERT_TRUE(WriteMapFile(mapsFolder + "/1.map", one));

  MapFile two = OpenMap();
  two.header.name = "East Field";
  two.header.exits[2] = 1;  // left
  ASSERT_TRUE(WriteMapFile(mapsFolder + "/2.map", two));

  MapFile three = OpenMap();
  three.header.name = "Cellar";
  three.cells[15][15].kind = 4;
  three.cells[15][15].values = {1, 6, 5, 0};  // lands on (6, 5) of map 1
  three.header.warps[7] = {1, 0, 15, 15};
  ASSERT_TRUE(WriteMapFile(mapsFolder + "/3.map", three));
}

void ServerTest::SetUp() {
  // mkdtemp writes the chosen name over the X characters, so this must be a writable array and not
  // a pointer to a literal.
  char pattern[] = "/tmp/arx-server-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder = pattern;
  WriteTestWorld(folder + "/maps");
  // Port 0 lets the system pick a free port; Connect asks the server which one it got.
  options.port = 0;
  options.startMap = 1;
  options.mapsDir = folder + "/maps";
  options.databasePath = folder + "/accounts.db";
  options.hashCost = HashCost::FAST;
  options.logLevel = LogLevel::ERROR;
  // Pacing is switched off unless a test is about it.
  options.moveToleranceMs = 1000000;
  // Tests make many accounts from one address; the limits have their own tests.
  options.limits.creationsPerHour = 0;
  // The cast comes before the shift, because 1 << 40 does not fit a 32-bit int. The result is
  // roughly 35 years.
  options.loginTimeoutMs = int64_t{1} << 40;
  StartServer();
}

void ServerTest::TearDown() {
  StopServer();
  // With an error_code, remove_all reports a failure there instead of throwing out of the
  // teardown.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void ServerTest::StartServer() {
  StopServer();
  server = std::make_unique<Server>(options);
  // If Start fails, the ASSERT returns before a thread exists, which is why StopServer tests
  // joinable.
  ASSERT_TRUE(server->Start());
  // The thread holds a bare pointer. It stays valid because StopServer joins the thread before it
  // destroys the server.
  loop = std::thread([s = server.get()] { s->Run(); });
}

// The order is fixed: Stop makes Run return, join waits for that, and only then may the server go.
// Without a server it does nothing, so StartServer and TearDown can call it at any time.
void ServerTest::StopServer() {
  if (!server) return;
  server->Stop();
  if (loop.joinable()) loop.join();
  server.reset();
}

std::unique_ptr<ProbeClient> ServerTest::Connect() {
  auto client = std::make_unique<ProbeClient>();
  EXPECT_TRUE(client->Connect(server->port()));
  return client;
}

int ServerTest::Create(const std::string& name, const std::string& fingerprint, int classIndex,
                       const std::string& machine) {
  auto client = Connect();
  client->Send(ClientOp::CREATE_ACCOUNT, {name, fingerprint, classIndex, "0.90.2SP", machine});
  auto result = client->Expect(ServerOp::CREATE_RESULT);
  // -100 stands for no answer, so a test can tell silence from a code the server sent.
  return result ? result->Number(1) : -100;
}

int ServerTest::Login(ProbeClient& client, const std::string& name, const std::string& fingerprint,
                      const std::string& version) {
  client.Send(ClientOp::LOGIN, {name, fingerprint, version});
  auto result = client.Expect(ServerOp::LOGIN_RESULT);
  return result ? result->Number(1) : -100;
}

std::unique_ptr<ProbeClient> ServerTest::Enter(const std::string& name) {
  // The result is ignored on purpose: an account that exists already is fine, and the login below
  // shows whether it can be used.
  Create(name);
  auto client = Connect();
  EXPECT_EQ(Login(*client, name), 1) << name;
  // Other beings come first; the own record is the one with the own name.
  auto self = InfoOf(*client, name);
  if (!self) {
    ADD_FAILURE() << name << " did not see itself enter";
    return client;
  }
  // Only Enter fills ids. A player who came in through Login alone has no entry, and IdOf gives
  // -1.
  ids[name] = self->Number(9);
  client->Expect(ServerOp::QUEST_LIST);  // the last message of the entry
  // Throws away what is left of the entry, so that later checks see only what the test itself
  // causes.
  client->TakeAll();
  return client;
}

// The timeout counts anew for each record, so a run of other beings can make the whole wait longer
// than timeoutMs.
std::optional<Received> InfoOf(ProbeClient& client, const std::string& name, int timeoutMs) {
  while (auto info = client.Expect(ServerOp::CHARACTER_INFO, timeoutMs))
    if (info->Text(2) == name) return info;
  return std::nullopt;
}

std::deque<Received> UpToBarrier(ProbeClient& client) {
  client.Send(ClientOp::PURSE, {});
  std::deque<Received> seen;
  // At most 100 rounds of 100 ms, about ten seconds, before the test fails. The barrier message
  // itself is part of the result.
  for (int rounds = 0; rounds < 100; ++rounds) {
    client.Pump(100);
    for (Received& message : client.TakeAll()) {
      const bool barrier =
          message.op() == ServerOp::INFO_LINE && message.payload.rfind("You carry", 0) == 0;
      seen.push_back(std::move(message));
      if (barrier) return seen;
    }
  }
  ADD_FAILURE() << "no answer to PURSE";
  return seen;
}

bool Got(const std::deque<Received>& messages, ServerOp op) {
  for (const Received& message : messages)
    if (message.op() == op) return true;
  return false;
}

int ServerTest::IdOf(const std::string& name) const {
  auto it = ids.find(name);
  return it == ids.end() ? -1 : it->second;
}

// Changes only the place and writes the rest of the character back as it was read. Call it before
// the player logs in, since the save on leaving would overwrite the new place.
void ServerTest::PlaceAccount(const std::string& name, int map, int x, int y) {
  AccountStore store;
  ASSERT_TRUE(store.Open(options.databasePath));
  auto account = store.Find(name);
  ASSERT_TRUE(account.has_value());
  account->character.map = map;
  account->character.x = x;
  account->character.y = y;
  ASSERT_TRUE(store.SaveCharacter(account->id, account->character));
}

void GameMasterAndPlayersTest::SetUp() {
  ServerTest::SetUp();
  for (const char* name : {"Greta", "Alice", "Bob"}) Create(name);
  {
    // The inner block ends this store's life before PlaceAccount opens its own on the same
    // database.
    AccountStore store;
    ASSERT_TRUE(store.Open(options.databasePath));
    ASSERT_TRUE(store.SetGameMaster("Greta", true));
  }
  PlaceAccount("Greta", 1, 3, 3);
  PlaceAccount("Alice", 1, 6, 6);
  PlaceAccount("Bob", 2, 10, 10);
  // They enter one after another and each Enter empties only its own client, so greta may still
  // hold messages about Alice coming in.
  greta = Enter("Greta");
  alice = Enter("Alice");
  bob = Enter("Bob");
}

}  // namespace arx::server::testing
