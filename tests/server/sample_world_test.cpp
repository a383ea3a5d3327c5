// The generated sample world, served: its creatures are out, its objects lie
// about and its dark maps are dark.
#include "lib/sample_world.h"

#include <gtest/gtest.h>

#include "server/life_fixture.h"

namespace arx::server::testing {
namespace {

class SampleWorldTest : public LifeTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    world = datagen::BuildWorld(1);
    for (const datagen::WorldMap& map : world)
      ASSERT_TRUE(WriteMapFile(folder + "/maps/" + std::to_string(map.number) + ".map", map.file));
    options.manualClock = true;
    options.idleTimeoutMs = 1 << 30;
    StartServer();
    Tick(0);
  }

  int Count(ServerOp op, int kind = -1) const {
    int n = 0;
    for (const Received& message : entry)
      if (message.op() == op && (kind < 0 || message.Number(3) == kind)) ++n;
    return n;
  }

  std::vector<datagen::WorldMap> world;
};

TEST_F(SampleWorldTest, EveryOverworldSpawnSlotIsOutWhenAPlayerArrives) {
  int inhabited = 0;
  for (const datagen::WorldMap& map : world) {
    int expected = 0;
    for (const SpawnSlot& slot : map.file.header.spawns)
      if (slot.a > 0) expected += slot.f;
    if (expected == 0) continue;
    ++inhabited;
    std::string name = "Visitor" + std::to_string(map.number);
    // Beside the map's own first spawn home, which is free ground.
    const SpawnSlot& first = map.file.header.spawns[0];
    auto visitor = EnterAt(name, kWarrior, map.number, first.b, first.c + 2);
    EXPECT_EQ(Count(ServerOp::CHARACTER_INFO, 7), expected) << "map " << map.number;
  }
  EXPECT_GE(inhabited, 9) << "the wild maps and dungeons have creatures";
}

TEST_F(SampleWorldTest, TownHasThingsToPickUpAndDungeonsAreDark) {
  auto townie = EnterAt("Townie", kWarrior, 5, 10, 11);
  EXPECT_GT(Count(ServerOp::OBJECT_SET), 0);
  auto delver = EnterAt("Delver", kWarrior, 12, 2, 2);
  bool dark = false;
  for (const Received& message : entry)
    if (message.op() == ServerOp::DARKNESS) dark = message.Number(1) == 1;
  EXPECT_TRUE(dark);
}

}  // namespace
}  // namespace arx::server::testing
