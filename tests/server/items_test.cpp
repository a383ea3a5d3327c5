// Items against a running server: picking up, using, equipping, moving,
// dropping and destroying, and the refusals that come with them.
#include <gtest/gtest.h>

#include "server/life_fixture.h"

namespace arx::server::testing {
namespace {

constexpr int ROGUE = 2;

class ItemsTest : public LifeTest {
 protected:
  static void ExpectEquipped(ProbeClient& client, std::array<int, 5> want) {
    auto slots = client.Expect(ServerOp::EQUIPPED_SLOTS);
    ASSERT_TRUE(slots);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(slots->Number(i + 1), want[i]) << "place " << i;
  }
};

TEST_F(ItemsTest, PickedUpEquippedMovedDroppedAndDestroyed) {
  auto watcher = EnterAt("Watcher", WARRIOR, 4, 0, 20);
  auto hero = EnterAt("Hero", WARRIOR, 4, 15, 15);  // on the health potion
  // Warriors start with potions and bread in slots 0-3 and wear a short
  // sword (slot 4) and a leather vest (slot 5).
  watcher->TakeAll();

  hero->Send(ClientOp::USE_OBJECT, {});
  auto gained = hero->Expect(ServerOp::INVENTORY_GAIN);
  ASSERT_TRUE(gained);
  EXPECT_EQ(gained->Number(1), 7);
  EXPECT_EQ(gained->Text(2), "Health Potion");
  EXPECT_EQ(gained->Number(3), 6);
  auto removed = watcher->Expect(ServerOp::OBJECT_REMOVE);
  ASSERT_TRUE(removed);
  int potionIndex = removed->Number(1);

  hero->Send(ClientOp::USE_ITEM, {4});
  ExpectEquipped(*hero, {-1, 5, -1, -1, -1});
  hero->Send(ClientOp::USE_ITEM, {5});
  ExpectEquipped(*hero, {-1, -1, -1, -1, -1});
  hero->Send(ClientOp::USE_ITEM, {5});
  ExpectEquipped(*hero, {-1, 5, -1, -1, -1});

  // The worn vest moves to slot 7 and stays worn.
  hero->Send(ClientOp::MOVE_ITEM, {7, 5});
  auto set = hero->Expect(ServerOp::INVENTORY_SET);
  ASSERT_TRUE(set);
  EXPECT_EQ(set->Number(1), 5);
  EXPECT_EQ(set->Number(3), 7);
  auto cleared = hero->Expect(ServerOp::INVENTORY_CLEAR);
  ASSERT_TRUE(cleared);
  EXPECT_EQ(cleared->Number(1), 5);
  ExpectEquipped(*hero, {-1, 7, -1, -1, -1});

  // A placed object comes back after its time.
  Tick(4000);
  auto back = watcher->Expect(ServerOp::OBJECT_SET);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Number(1), potionIndex);
  EXPECT_EQ(back->Number(2), 7);

  // Dropping beside the feet takes the vest off first.
  hero->Send(ClientOp::DROP_ITEM, {7, 16, 16});
  ExpectEquipped(*hero, {-1, -1, -1, -1, -1});
  cleared = hero->Expect(ServerOp::INVENTORY_CLEAR);
  ASSERT_TRUE(cleared);
  EXPECT_EQ(cleared->Number(1), 7);
  auto dropped = watcher->Expect(ServerOp::OBJECT_SET);
  ASSERT_TRUE(dropped);
  EXPECT_EQ(dropped->Number(2), 5);
  EXPECT_EQ(dropped->Number(3), 16);
  EXPECT_EQ(dropped->Number(4), 16);

  hero->Send(ClientOp::DESTROY_ITEM, {6});
  cleared = hero->Expect(ServerOp::INVENTORY_CLEAR);
  ASSERT_TRUE(cleared);
  EXPECT_EQ(cleared->Number(1), 6);
  EXPECT_FALSE(watcher->Receives(ServerOp::OBJECT_SET, 50)) << "destroyed, not dropped";
}

// The chat line that the client keeps (and writes to its log) is the only
// lasting trace of an item coming or going.
TEST_F(ItemsTest, PickingUpAndDroppingSaySoInTheChat) {
  auto hero = EnterAt("Hero", WARRIOR, 4, 15, 15);  // on the health potion
  const struct {
    const char* what;
    ClientOp op;
    std::initializer_list<Field> fields;
    const char* line;
  } steps[] = {
      {"pick up", ClientOp::USE_OBJECT, {}, "You pick up the Health Potion."},
      {"drop at the feet", ClientOp::DROP_ITEM, {6}, "You drop the Health Potion."},
      {"drop beside", ClientOp::DROP_ITEM, {3, 14, 15}, "You drop the Bread."},
  };
  for (const auto& step : steps) {
    hero->Send(step.op, step.fields);
    auto line = hero->Expect(ServerOp::INFO_LINE);
    ASSERT_TRUE(line) << step.what;
    EXPECT_EQ(line->payload, step.line) << step.what;
  }
}

struct Refusal {
  const char* what;
  ClientOp op;
  std::vector<std::string> fields;
};

TEST_F(ItemsTest, RefusedActionsSayWhy) {
  auto hero = EnterAt("Hero", WARRIOR, 4, 15, 15);  // a potion lies here
  const Refusal cases[] = {
      {"drop at the feet where something lies", ClientOp::DROP_ITEM, {"0"}},
      {"drop out of reach", ClientOp::DROP_ITEM, {"0", "18", "15"}},
      {"drop on a wall", ClientOp::DROP_ITEM, {"0", "14", "12"}},
      {"drop outside the map", ClientOp::DROP_ITEM, {"0", "15", "21"}},
      {"drop from an empty slot", ClientOp::DROP_ITEM, {"9"}},
      {"use a slot past the end", ClientOp::USE_ITEM, {"33"}},
      {"destroy an empty slot", ClientOp::DESTROY_ITEM, {"10"}},
      {"move onto no slot", ClientOp::MOVE_ITEM, {"40", "0"}},
      {"move from an empty slot", ClientOp::MOVE_ITEM, {"3", "6"}},
  };
  for (const Refusal& c : cases) {
    std::string payload;
    for (const std::string& field : c.fields) {
      if (!payload.empty()) payload += FIELD_SEPARATOR;
      payload += field;
    }
    hero->SendPayload(c.op, payload);
    EXPECT_TRUE(hero->Expect(ServerOp::ERROR_LINE)) << c.what;
    for (const Received& other : hero->TakeAll())
      EXPECT_NE(other.op(), ServerOp::INVENTORY_CLEAR) << c.what;
  }
  // Picking up from bare ground.
  hero->Send(ClientOp::MOVE, {LEFT, 300});
  hero->Send(ClientOp::USE_OBJECT, {});
  EXPECT_TRUE(hero->Expect(ServerOp::ERROR_LINE)) << "nothing to pick up";
}

TEST_F(ItemsTest, PotionRestoresHealthOnlyWhenHurt) {
  // Everyone starts with a health potion in slot 1; the wolf above does the rest.
  auto rogue = EnterAt("Rogue", ROGUE, 4, 3, 4);
  rogue->Send(ClientOp::USE_ITEM, {1});
  EXPECT_TRUE(rogue->Expect(ServerOp::ERROR_LINE)) << "at full health";

  int hp = 22;
  for (int i = 0; i < 20 && hp > 16; ++i) {
    Tick(1500);
    while (auto left = rogue->Expect(ServerOp::HP, 50)) hp = left->Number(1);
  }
  ASSERT_LE(hp, 16);
  ASSERT_GT(hp, 0);
  rogue->TakeAll();
  rogue->Send(ClientOp::USE_ITEM, {1});
  auto cleared = rogue->Expect(ServerOp::INVENTORY_CLEAR);
  ASSERT_TRUE(cleared);
  EXPECT_EQ(cleared->Number(1), 1);
  auto healed = rogue->Expect(ServerOp::HP);
  ASSERT_TRUE(healed);
  EXPECT_EQ(healed->Number(1), std::min(22, hp + 15));
}

TEST_F(ItemsTest, SelfQuestionsAnswerInTheChat) {
  auto hero = EnterAt("Hero", WARRIOR, 4, 15, 18);
  const struct {
    ClientOp op;
    const char* contains;
  } cases[] = {
      {ClientOp::PURSE, "You carry 50 silver."}, {ClientOp::STATS, "Health 30/30"},
      {ClientOp::EXP, "Strength 8/100"},         {ClientOp::INVENTORY, "You carry 6 of 33 items"},
      {ClientOp::REST, "fully rested"},
  };
  for (const auto& c : cases) {
    hero->Send(c.op, {});
    auto line = hero->Expect(ServerOp::INFO_LINE);
    ASSERT_TRUE(line) << c.contains;
    EXPECT_NE(line->payload.find(c.contains), std::string::npos) << line->payload;
  }
}

}  // namespace
}  // namespace arx::server::testing
