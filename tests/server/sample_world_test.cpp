// The generated sample world, served: its creatures are out, its objects lie
// about and its dark maps are dark.
#include "lib/sample_world.h"

#include <gtest/gtest.h>

#include "server/life_fixture.h"

namespace arx::server::testing {
namespace {

// Serves the world from BuildWorld instead of the fixture's three test maps, on a manual clock
// that the tests move with Tick. The tests call EnterAt and then use Count to see which messages
// came with the entry.
class SampleWorldTest : public LifeTest {
 protected:
  void SetUp() override {
    // Calls the ServerTest step by name: it makes the folder and option values that the lines
    // below build on.
    ServerTest::SetUp();
    world = datagen::BuildWorld(1);
    for (const datagen::WorldMap& map : world)
      ASSERT_TRUE(WriteMapFile(folder + "/maps/" + std::to_string(map.number) + ".map", map.file));
    options.manualClock = true;
    // 1 << 30 ms is about 12 days, so no connection is closed for being idle during a test.
    options.idleTimeoutMs = 1 << 30;
    // The base SetUp has already started a server. This call stops it and builds a new one, so
    // maps and options must be in place before it.
    StartServer();
    Tick(0);
  }

  // With the default kind of -1 the test on field 3 is skipped and each message with this op
  // counts.
  int Count(ServerOp op, int kind = -1) const {
    int n = 0;
    for (const Received& message : entry)
      if (message.op() == op && (kind < 0 || message.Number(3) == kind)) ++n;
    return n;
  }

  // Kept after writing, because the spawn test compares what the server sends with the data the
  // map files were made from.
  std::vector<datagen::WorldMap> world;
};

// The expected number is the sum of f over the slots with a above 0: slots with f of 3 and 2 give
// 5, and a slot with a of 0 adds nothing.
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
    // Slot 0 must be a filled one on each map that gets this far, as its b and c give the place: b
    // 8 and c 8 put the visitor at (8, 10). The name carries the map number, so each map gets its
    // own account.
    auto visitor = EnterAt(name, WARRIOR, map.number, first.b, first.c + 2);
    EXPECT_EQ(Count(ServerOp::CHARACTER_INFO, 7), expected) << "map " << map.number;
  }
  // Maps without creatures are skipped above, so without this check a world with no spawns at all
  // would pass.
  EXPECT_GE(inhabited, 9) << "the wild maps and dungeons have creatures";
}

TEST_F(SampleWorldTest, TownHasThingsToPickUpAndDungeonsAreDark) {
  auto townie = EnterAt("Townie", WARRIOR, 5, 10, 11);
  EXPECT_GT(Count(ServerOp::OBJECT_SET), 0);
  auto delver = EnterAt("Delver", WARRIOR, 12, 2, 2);
  // Stays false if no DARKNESS message came, so silence fails the test too. If several came, the
  // last one decides.
  bool dark = false;
  for (const Received& message : entry)
    if (message.op() == ServerOp::DARKNESS) dark = message.Number(1) == 1;
  EXPECT_TRUE(dark);
}

// A warrior starts with 50 silver, a short sword (slot 0) and a vest (slot 1).
TEST_F(SampleWorldTest, TheShopCounterSellsAndBuysBack) {
  auto shopper = EnterAt("Shopper", WARRIOR, 10, 8, 10);
  shopper->Send(ClientOp::TRADE_BUY, {"0"});
  auto refused = shopper->Expect(ServerOp::ERROR_LINE);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->payload, "You must stand at the shop counter to trade.");

  // The list is not asked for: the step onto the counter cell brings it.
  shopper->Send(ClientOp::MOVE, {UP, 300});  // up to the counter
  auto wares = shopper->Expect(ServerOp::TRADE_LIST);
  ASSERT_TRUE(wares);
  EXPECT_EQ(wares->Number(1), 7);
  EXPECT_EQ(wares->Number(9), 20);
  EXPECT_EQ(wares->Text(17), "Health Potion");
  EXPECT_EQ(wares->Text(25), "0.5");

  struct Case {
    ClientOp op;
    const char* row;
    ServerOp answer;
    const char* text;
  };
  // The order matters, since the rows share one purse: 50, 30, 10, then a refusal because 10 is
  // less than 20, then 20 after the sale, and 15 after the bread. The row of a sale names a ware
  // of the shop, not a slot of the player, which is why row 4 answers with the Wooden Shield.
  const Case cases[] = {
      {ClientOp::TRADE_BUY, "0", ServerOp::INFO_LINE, "You buy the Health Potion for 20 silver."},
      {ClientOp::TRADE_BUY, "0", ServerOp::INFO_LINE, "You buy the Health Potion for 20 silver."},
      {ClientOp::TRADE_BUY, "0", ServerOp::ERROR_LINE, "You need 20 silver for the Health Potion."},
      {ClientOp::TRADE_SELL, "0", ServerOp::INFO_LINE, "You sell the Health Potion for 10 silver."},
      {ClientOp::TRADE_SELL, "4", ServerOp::ERROR_LINE, "You have no Wooden Shield to sell."},
      {ClientOp::TRADE_SELL, "8", ServerOp::ERROR_LINE, "The shop has nothing in that row."},
      {ClientOp::TRADE_BUY, "2", ServerOp::INFO_LINE, "You buy the Bread for 5 silver."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    shopper->Send(c.op, {c.row});
    auto line = shopper->Expect(c.answer);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->payload, c.text);
  }
  // 50 - 20 - 20 + 10 - 5.
  shopper->Send(ClientOp::PURSE, {});
  auto purse = shopper->Expect(ServerOp::INFO_LINE);
  ASSERT_TRUE(purse);
  EXPECT_NE(purse->payload.find("15"), std::string::npos) << purse->payload;
}

TEST_F(SampleWorldTest, TheInnCounterAsksAndOnlyTheOpenQuestionIsAnswered) {
  auto sleeper = EnterAt("Sleeper", WARRIOR, 16, 7, 12);
  // Uses EXPECT because an ASSERT returns without a value, which a lambda returning int cannot do.
  // A missing prompt yields -1.
  auto stepUpToTheCounter = [&] {
    sleeper->Send(ClientOp::MOVE, {UP, 300});
    auto prompt = sleeper->Expect(ServerOp::PROMPT);
    EXPECT_TRUE(prompt);
    if (prompt) EXPECT_EQ(prompt->Text(2), "yesno");
    return prompt ? prompt->Number(1) : -1;
  };
  const int first = stepUpToTheCounter();
  sleeper->Send(ClientOp::PROMPT_REPLY, {first + 7, "1"});  // no such question
  EXPECT_FALSE(sleeper->Receives(ServerOp::INFO_LINE, 200));
  sleeper->Send(ClientOp::PROMPT_REPLY, {first, "0"});
  auto line = sleeper->Expect(ServerOp::INFO_LINE);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->payload, "Come back when you are tired.");

  // The clock is manual, so the 300 ms of a step pass only through Tick; 400 covers them.
  Tick(400);
  sleeper->Send(ClientOp::MOVE, {DOWN, 300});
  Tick(400);
  // Stepping away and back opens a new question. Its number must differ, or the late reply to the
  // first one could not be told from a reply to this one.
  const int second = stepUpToTheCounter();
  EXPECT_NE(second, first);
  sleeper->Send(ClientOp::PROMPT_REPLY, {first, "1"});  // answered already
  EXPECT_FALSE(sleeper->Receives(ServerOp::INFO_LINE, 200));
  sleeper->Send(ClientOp::PROMPT_REPLY, {second, "1"});
  line = sleeper->Expect(ServerOp::INFO_LINE);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->payload, "You sleep well and wake rested.");
  sleeper->Send(ClientOp::PROMPT_REPLY, {second, "1"});  // one night per question
  EXPECT_FALSE(sleeper->Receives(ServerOp::INFO_LINE, 200));
}

}  // namespace
}  // namespace arx::server::testing
