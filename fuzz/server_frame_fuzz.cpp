// Hostile clients: arbitrary bytes, cut into reads of a size the input
// chooses, go through the server's connection (framing, decoding, the
// sequence check) and its dispatch table, before and after a log-in, with
// the game clock moving between reads.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/cell_kinds.h"
#include "common/framing.h"
#include "lib/accounts.h"
#include "lib/connection.h"
#include "lib/game.h"
#include "lib/log.h"
#include "lib/opcodes.h"
#include "lib/options.h"
#include "lib/password_hash.h"

namespace {

using namespace arx;
using namespace arx::server;

constexpr const char* NAME = "Fuzzer";
constexpr const char* PRINT = "fuzz-print";

MapFile OpenMap() {
  MapFile map;
  for (auto& column : map.cells)
    for (MapCell& cell : column) cell.kind = CELL_KIND_FREE;
  return map;
}

struct Harness {
  ServerOptions options;
  AccountStore accounts;
  std::unique_ptr<Game> game;
  uint64_t nextId = 1;
  int64_t now = 1000;

  Harness() {
    SetLogLevel(LogLevel::ERROR);
    InitPasswordHashing();
    options.hashCost = HashCost::FAST;
    options.startMap = 1;
    options.maxAccounts = 64;
    options.limits.creationsPerHour = 0;
    options.moveToleranceMs = 1000000;
    accounts.Open(":memory:");
    game = std::make_unique<Game>(options, accounts);
    // A start map with a wall, a door, slow ground and a warp; the shop's and
    // the inn's maps so their counters answer.
    MapFile start = OpenMap();
    start.cells[12][10].kind = CELL_KIND_BLOCKED;
    start.cells[9][9].kind = CELL_KIND_DOOR;
    start.cells[8][10].kind = 10;
    start.cells[8][10].values[0] = 900;
    start.cells[5][5].kind = 3;
    start.header.warps[0] = {10, 0, 5, 5};
    start.header.exits[3] = 16;
    start.header.spawns[0] = {5, 14, 14, 3000, 10, 2};
    start.header.zone = 2;
    game->world().AddMap(1, start);
    game->world().AddMap(10, OpenMap());
    game->world().AddMap(16, OpenMap());
    Account account;
    account.name = NAME;
    account.passwordHash = HashFingerprint(PRINT, HashCost::FAST);
    account.character.map = 1;
    account.character.hp = account.character.maxHp = 30;
    account.character.blood = account.character.maxBlood = 30;
    account.character.silver = 500;
    account.character.inventory[0] = {true, 31, "Bread"};
    account.character.inventory[1] = {true, 7, "Dagger"};
    accounts.Create(&account);
  }

  void Feed(Connection& connection, std::string_view bytes) {
    connection.Receive(bytes);
    ClientMessage message;
    while (connection.NextMessage(message)) {
      game->Handle(connection, message);
      if (connection.closing()) break;
    }
    connection.CompactInput();
    connection.output().clear();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness harness;
  if (size == 0) return 0;
  Game& game = *harness.game;
  Connection connection(-1, harness.nextId++, harness.now, "10.1.2.3", 4000);
  game.SetNow(harness.now);
  // The first byte: bit 0 logs in first; the rest picks the size of each read.
  const uint8_t control = data[0];
  if (control & 1) {
    // A low number, so that the sequence numbers of the input all count.
    int32_t sequence = -1000000;
    harness.Feed(connection, BuildClientFrame(static_cast<uint8_t>(ClientOp::LOGIN),
                                              std::string(NAME) + FIELD_SEPARATOR + PRINT +
                                                  FIELD_SEPARATOR + "0.90.2SP",
                                              sequence));
  }
  const size_t piece = (control >> 1) == 0 ? 4096 : (control >> 1);
  std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (size_t at = 0; at < stream.size() && !connection.closing(); at += piece) {
    harness.Feed(connection, stream.substr(at, piece));
    harness.now += 250;
    game.SetNow(harness.now);
    game.Tick();
  }
  game.Disconnected(connection);
  return 0;
}
