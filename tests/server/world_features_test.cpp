// Doors, skills and daylight against a running server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "server/life_fixture.h"

namespace arx::server::testing {
namespace {

using DoorTest = LifeTest;

// Runs players against a server whose clock the test moves with Tick, then checks the messages
// each client gets. Most cases enter a second player as the watcher, so they prove what others on
// the map are told and not just what the acting player hears. The messages that greet a newcomer
// are read from entry right after EnterAt, while later ones come through Expect, Receives or
// TakeAll. Order matters throughout: pending messages are drained before the action under test,
// and a move is seen to arrive before time is moved on.
TEST_F(DoorTest, AttackedDoorOpensForTheMapAndClosesLater) {
  auto watcher = EnterAt("Watcher", WARRIOR, 4, 0, 20);
  auto hero = EnterAt("Hero", WARRIOR, 4, 17, 5);
  watcher->TakeAll();
  hero->Send(ClientOp::ATTACK, {RIGHT});
  auto open = watcher->Expect(ServerOp::DOOR_OPEN);
  ASSERT_TRUE(open);
  EXPECT_EQ(open->Number(1), 18);
  EXPECT_EQ(open->Number(2), 5);

  // A newcomer sees it open.
  auto late = EnterAt("Late", WARRIOR, 4, 0, 19);
  // The attack came from (17, 5) facing right, so the door is at x 18. The newcomer was not there
  // to see it open and has to learn of it on arrival.
  bool seenOpen = false;
  for (const Received& message : entry)
    seenOpen = seenOpen || (message.op() == ServerOp::DOOR_OPEN && message.Number(1) == 18);
  EXPECT_TRUE(seenOpen);

  // The door is still open after 9000 and closes within the next 1000, which pins the delay from
  // both sides.
  Tick(9000);
  EXPECT_FALSE(watcher->Receives(ServerOp::DOOR_CLOSE, 50));
  Tick(1000);
  auto closed = watcher->Expect(ServerOp::DOOR_CLOSE);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->Number(1), 18);
  EXPECT_EQ(closed->Number(2), 5);
}

TEST_F(DoorTest, LockedDoorNeedsItsKeyAndStaysOpenWhileSomeoneStandsInIt) {
  auto watcher = EnterAt("Watcher", WARRIOR, 4, 0, 20);
  auto hero = EnterAt("Hero", WARRIOR, 4, 17, 10);
  watcher->TakeAll();
  hero->Send(ClientOp::MOVE, {RIGHT, 300});
  EXPECT_TRUE(hero->Expect(ServerOp::NOTICE)) << "locked, and the hero has no key";
  // The refused step must leave the hero at x 17, where he started; field 5 of the info holds x.
  auto back = InfoOf(*hero, "Hero");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Number(5), 17);
  EXPECT_FALSE(watcher->Receives(ServerOp::DOOR_OPEN, 50));

  // The iron key lies at (16, 15).
  for (int d : {LEFT, DOWN, DOWN, DOWN, DOWN, DOWN}) hero->Send(ClientOp::MOVE, {d, 300});
  // One step left and five down lead from (17, 10) to (16, 15), where the key lies. It must be
  // picked up from that tile.
  hero->Send(ClientOp::USE_OBJECT, {});
  auto key = hero->Expect(ServerOp::INVENTORY_GAIN);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->Number(1), 12);
  // Five up and one right return to (17, 10). The last step right goes into the door at (18, 10),
  // which now opens.
  for (int d : {UP, UP, UP, UP, UP, RIGHT, RIGHT}) hero->Send(ClientOp::MOVE, {d, 300});
  auto open = watcher->Expect(ServerOp::DOOR_OPEN);
  ASSERT_TRUE(open);
  EXPECT_EQ(open->Number(1), 18);
  EXPECT_EQ(open->Number(2), 10);
  auto inside = ExpectAbout(*watcher, ServerOp::CHARACTER_MOVE, IdOf("Hero"));
  // The watcher may still have earlier steps of the walk queued: twelve of them end on tiles other
  // than x 18. The loop skips these, and stops early if no move arrives.
  for (int i = 0; i < 20 && inside && inside->Number(2) != 18; ++i)
    inside = ExpectAbout(*watcher, ServerOp::CHARACTER_MOVE, IdOf("Hero"));
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->Number(2), 18);
  EXPECT_EQ(inside->Number(3), 10);

  // 12000 is more than the 10000 after which the empty door in the first test had closed, so only
  // the hero standing in it can be holding it open.
  Tick(12000);
  EXPECT_FALSE(watcher->Receives(ServerOp::DOOR_CLOSE, 50)) << "nobody is shut in a door";
  hero->Send(ClientOp::MOVE, {RIGHT, 300});
  // Wait until the step out of the door is seen. Otherwise the clock could move on while the
  // server still has the hero in the doorway.
  ASSERT_TRUE(ExpectAbout(*watcher, ServerOp::CHARACTER_MOVE, IdOf("Hero")));
  Tick(1000);
  EXPECT_TRUE(watcher->Expect(ServerOp::DOOR_CLOSE));
}

using SkillTest = LifeTest;

TEST_F(SkillTest, SkillListHasDistinctGesturesInThirtyPixelSteps) {
  auto mage = EnterAt("Mage", MAGE, 4, 5, 15);
  std::optional<Received> list;
  for (const Received& message : entry)
    if (message.op() == ServerOp::SKILL_LIST) list = message;
  ASSERT_TRUE(list);
  std::set<std::string> gestures;
  // Skills come as groups of three fields, numbered from 1: name, a positive number, gesture. The
  // first empty name ends the list.
  for (int i = 1; !list->Text(i).empty(); i += 3) {
    EXPECT_GT(list->Number(i + 1), 0) << list->Text(i);
    std::string gesture(list->Text(i + 2));
    // insert reports false for a gesture already in the set, so two skills sharing one would fail
    // here.
    EXPECT_TRUE(gestures.insert(gesture).second) << gesture;
    int previousX = 0, previousY = 0, points = 0;
    for (int p = 1; !NthField(gesture, p, '|').empty(); ++p, ++points) {
      std::string_view point = NthField(gesture, p, '|');
      int x = ParseNumber(NthField(point, 1, ',')), y = ParseNumber(NthField(point, 2, ','));
      // Adds the horizontal and vertical distance between neighbouring points. From 0,0 to 30,0
      // gives 30 and passes; from 0,0 to 30,30 gives 60 and fails. The first point has no
      // predecessor to compare with.
      if (p > 1) EXPECT_EQ(std::abs(x - previousX) + std::abs(y - previousY), 30) << gesture;
      previousX = x;
      previousY = y;
    }
    EXPECT_GE(points, 4) << gesture;
  }
  EXPECT_GE(gestures.size(), 3u);
}

TEST_F(SkillTest, FireBoltFliesUpAndHurtsTheSlimeInItsWay) {
  auto watcher = EnterAt("Watcher", WARRIOR, 4, 0, 20);
  auto mage = EnterAt("Mage", MAGE, 4, 10, 7);
  int slime = CreatureId("Blue Slime", 10, 3);
  ASSERT_GT(slime, 0);
  // The mage stands at (10, 7) and the slime at (10, 3), straight above, so she has to face up
  // before casting.
  mage->Send(ClientOp::TURN, {UP});
  mage->Send(ClientOp::USE_SKILL, {1});
  auto blood = mage->Expect(ServerOp::BLOOD);
  ASSERT_TRUE(blood);
  // A bolt takes 3 blood, going by the warrior in the next test who drops from 5 to 2, so 17 left
  // means the mage began with 20.
  EXPECT_EQ(blood->Number(1), 17);
  auto effect = watcher->Expect(ServerOp::EFFECT);
  ASSERT_TRUE(effect);
  // The effect carries the caster's direction and tile, here up from (10, 7), so a watcher can
  // draw the flight from its start.
  EXPECT_EQ(effect->Number(4), UP);
  EXPECT_EQ(effect->Number(5), 10);
  EXPECT_EQ(effect->Number(6), 7);
  EXPECT_EQ(effect->Number(7), 1) << "stops at obstacles";
  EXPECT_GT(effect->Number(3), 0) << "it moves";
  auto health = ExpectAbout(*watcher, ServerOp::CHARACTER_HEALTH, slime);
  ASSERT_TRUE(health);
  // Only a drop below the full 12 is required, not an exact amount of damage.
  EXPECT_LT(health->Number(2), 12);
  EXPECT_EQ(health->Number(3), 12);
  EXPECT_EQ(mage->Expect(ServerOp::FLOAT_TEXT_GAIN)->Text(1), "1W");
}

TEST_F(SkillTest, SkillsThatCannotBeUsedSayWhy) {
  auto warrior = EnterAt("Warrior", WARRIOR, 4, 5, 15);  // 5 blood
  const struct {
    const char* what;
    const char* skill;
  } cases[] = {
      {"unknown skill", "99"}, {"not a number", "x"},
      {"healthy", "2"},        {"first bolt", "1"},  // allowed: 2 blood left
      {"too soon", "1"},       {"no blood left", "3"},
  };
  for (const auto& c : cases) {
    // The payload is sent as raw text so that "x", which is not a number, can reach the server
    // too.
    warrior->SendPayload(ClientOp::USE_SKILL, c.skill);
    bool refused = warrior->Receives(ServerOp::ERROR_LINE, 100);
    EXPECT_EQ(refused, std::string(c.what) != "first bolt") << c.what;
    // Drop what this case left behind, or an error line from it could be taken for the next case's
    // answer.
    warrior->TakeAll();
  }
  // Let time pass since the first bolt, so that this refusal comes from the lack of blood and not
  // from casting too soon.
  Tick(1000);
  warrior->Send(ClientOp::USE_SKILL, {1});
  EXPECT_TRUE(warrior->Expect(ServerOp::ERROR_LINE)) << "2 blood is not enough for a bolt";
}

using DaylightTest = LifeTest;

TEST_F(DaylightTest, NightFallsOnOpenMapsOnly) {
  auto outside = EnterAt("Outside", WARRIOR, 4, 5, 15);
  auto arrival = std::find_if(entry.begin(), entry.end(),
                              [](const Received& m) { return m.op() == ServerOp::DARKNESS; });
  ASSERT_NE(arrival, entry.end());
  // Map 4 starts in daylight, so a newcomer is told 0.
  EXPECT_EQ(arrival->Number(1), 0);
  auto cave = EnterAt("Caver", WARRIOR, 5, 5, 5);
  auto inn = EnterAt("Guest", WARRIOR, 6, 5, 5);

  Tick(10000);
  auto night = outside->Expect(ServerOp::DARKNESS);
  ASSERT_TRUE(night);
  EXPECT_EQ(night->Number(1), 1);
  EXPECT_FALSE(inn->Receives(ServerOp::DARKNESS, 50)) << "never dark indoors";
  std::vector<int> caveDarkness;
  // Looks only at what came after arrival. The outside player has already heard of nightfall by
  // now, so a change sent to the cave would have had time to show up.
  for (const Received& m : cave->TakeAll())
    if (m.op() == ServerOp::DARKNESS) caveDarkness.push_back(m.Number(1));
  EXPECT_TRUE(caveDarkness.empty()) << "it was dark there all along";

  // Night lasts no longer than 5000: it fell within the first 10000 and is over by 15000.
  Tick(5000);
  auto day = outside->Expect(ServerOp::DARKNESS);
  ASSERT_TRUE(day);
  EXPECT_EQ(day->Number(1), 0);
}

// The cave reports 1 on arrival without any Tick, in contrast to map 4, which reports 0 at the
// same time of day.
TEST_F(DaylightTest, DarkMapsAreDarkOnArrival) {
  auto cave = EnterAt("Caver", WARRIOR, 5, 5, 5);
  auto dark = std::find_if(entry.begin(), entry.end(),
                           [](const Received& m) { return m.op() == ServerOp::DARKNESS; });
  ASSERT_NE(dark, entry.end());
  EXPECT_EQ(dark->Number(1), 1);
}

}  // namespace
}  // namespace arx::server::testing
