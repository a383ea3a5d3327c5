/*
 * Builds three small maps on disk, starts a server over them with a hand-moved clock, and gives
 * tests ways to enter and find creatures. SetUp writes the maps and sets the options before
 * StartServer. EnterAt refills entry, which CreatureId then searches, so CreatureId answers for
 * the latest EnterAt only.
 */
#include "server/life_fixture.h"

#include "common/cell_kinds.h"
#include "common/map_file.h"

namespace arx::server::testing {
namespace {

void Wall(MapFile& map, int x, int y) { map.cells[x][y].kind = CELL_KIND_BLOCKED; }

// A pocket around (x, y) open only below.
void Pocket(MapFile& map, int x, int y) {
  // y grows downward: for (10, 10) this blocks (9, 10), (11, 10) and (10, 9), leaving (10, 11)
  // open.
  Wall(map, x - 1, y);
  Wall(map, x + 1, y);
  Wall(map, x, y - 1);
}

}  // namespace

void WriteArena(const std::string& mapsFolder) {
  MapFile arena = OpenMap();
  arena.header.name = "Arena";
  arena.header.zone = 2;
  Pocket(arena, 10, 10);
  Pocket(arena, 3, 3);
  Pocket(arena, 10, 3);
  Wall(arena, 14, 12);
  // A positive first number is a creature, a negative one a placed object; then come x, y, the ms
  // until it is back and, for creatures, the hit points.
  arena.header.spawns[0] = {21, 10, 10, 5000, 5, 1};
  arena.header.spawns[1] = {25, 3, 3, 60000, 60, 1};
  arena.header.spawns[2] = {22, 10, 3, 60000, 12, 1};
  arena.header.spawns[3] = {-7, 15, 15, 4000, 0, 1};
  arena.header.spawns[4] = {-12, 16, 15, 60000, 0, 1};
  arena.header.spawns[5] = {-13, 17, 15, 60000, 0, 1};
  arena.cells[18][5].kind = CELL_KIND_DOOR;
  arena.cells[18][10].kind = CELL_KIND_DOOR;
  // Matches the iron key, spawned above as -12; the door at (18, 5) gets no such number and stays
  // plain.
  arena.cells[18][10].values[0] = 12;
  ASSERT_TRUE(WriteMapFile(mapsFolder + "/4.map", arena));

  MapFile dark = OpenMap();
  dark.header.weather1 = 1;
  ASSERT_TRUE(WriteMapFile(mapsFolder + "/5.map", dark));
  MapFile indoors = OpenMap();
  indoors.header.weather2 = 1;
  ASSERT_TRUE(WriteMapFile(mapsFolder + "/6.map", indoors));
}

void LifeTest::SetUp() {
  ServerTest::SetUp();
  WriteArena(folder + "/maps");
  options.manualClock = true;
  options.placeSampleObjects = false;
  options.dayMs = 10000;
  options.nightMs = 5000;
  options.idleTimeoutMs = 1 << 30;
  StartServer();
  Tick(0);  // the creatures are out before anyone enters
}

std::unique_ptr<ProbeClient> LifeTest::EnterAt(const std::string& name, int classIndex, int map,
                                               int x, int y) {
  Create(name, "ab1234567890x", classIndex);
  PlaceAccount(name, map, x, y);
  auto client = Connect();
  EXPECT_EQ(Login(*client, name), 1) << name;
  client->Expect(ServerOp::QUEST_LIST);
  entry.clear();
  for (Received& message : client->TakeAll()) {
    if (message.op() == ServerOp::CHARACTER_INFO && message.Text(2) == name)
      ids[name] = message.Number(9);
    // The message is moved from here, so its id has to be read before.
    entry.push_back(std::move(message));
  }
  return client;
}

std::optional<Received> LifeTest::ExpectAbout(ProbeClient& client, ServerOp op, int id) {
  // Ends with nullopt once Expect yields nothing.
  while (auto message = client.Expect(op))
    if (message->Number(1) == id) return message;
  return std::nullopt;
}

// Matches the position reported at entry, not the present one; -1 if none fits.
int LifeTest::CreatureId(const std::string& name, int x, int y) const {
  for (const Received& message : entry)
    if (message.op() == ServerOp::CHARACTER_INFO && message.Text(2) == name &&
        message.Number(3) == 7 && message.Number(5) == x && message.Number(6) == y)
      return message.Number(9);
  return -1;
}

}  // namespace arx::server::testing
