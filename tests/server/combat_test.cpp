// Creatures and fighting against a running server: a creature killed and
// coming back, a creature that attacks, training, and a player's death.
#include <gtest/gtest.h>

#include "server/life_fixture.h"

namespace arx::server::testing {
namespace {

using CombatTest = LifeTest;

// Places players on map 4, beside creatures or away from them, and checks what fighting sends to
// those involved and to onlookers. Time is moved on with Tick between looks at the queues. A fight
// ends at an uncertain moment, so the loops run until a death or a hit is seen, with a cap on the
// number of rounds, and a check after the loop tells success from running out.
TEST_F(CombatTest, NewcomerSeesTheCreaturesOfTheMap) {
  auto hero = EnterAt("Hero", WARRIOR, 4, 10, 11);
  EXPECT_GT(CreatureId("Green Slime", 10, 10), 0);
  EXPECT_GT(CreatureId("Wolf", 3, 3), 0);
  EXPECT_GT(CreatureId("Blue Slime", 10, 3), 0);
}

TEST_F(CombatTest, SlimeKilledDropsOutOfSightAndComesBack) {
  auto watcher = EnterAt("Watcher", WARRIOR, 4, 0, 20);
  auto hero = EnterAt("Hero", WARRIOR, 4, 10, 11);
  int slime = CreatureId("Green Slime", 10, 10);
  ASSERT_GT(slime, 0);
  // Clears what the watcher saw while the hero came in, so what is read later belongs to the
  // fight.
  watcher->TakeAll();

  int lastHealth = 5;
  bool died = false;
  for (int swing = 0; swing < 20 && !died; ++swing) {
    hero->Send(ClientOp::ATTACK, {UP});
    auto ahead = hero->Expect(ServerOp::FLOAT_TEXT_AHEAD);
    ASSERT_TRUE(ahead) << "swing " << swing;
    int damage = ahead->Number(1);
    EXPECT_GT(damage, 0);
    auto health = hero->Expect(ServerOp::CHARACTER_HEALTH);
    ASSERT_TRUE(health);
    EXPECT_EQ(health->Number(1), slime);
    // Health stops at 0: with 5 left a blow of 3 leaves 2, and a further blow of 4 leaves 0 and
    // not -2.
    EXPECT_EQ(health->Number(2), std::max(0, lastHealth - damage));
    EXPECT_EQ(health->Number(3), 5);
    lastHealth = health->Number(2);
    auto gain = hero->Expect(ServerOp::FLOAT_TEXT_GAIN);
    ASSERT_TRUE(gain);
    EXPECT_EQ(gain->Text(1), "1S");
    died = lastHealth == 0;
    Tick(400);
  }
  ASSERT_TRUE(died);
  auto death = hero->Expect(ServerOp::CHARACTER_DIED);
  ASSERT_TRUE(death);
  EXPECT_EQ(death->Number(1), slime);

  // The watcher saw the fight too.
  ASSERT_TRUE(ExpectAbout(*watcher, ServerOp::CHARACTER_ATTACK, IdOf("Hero")));
  auto seenDeath = watcher->Expect(ServerOp::CHARACTER_DIED);
  ASSERT_TRUE(seenDeath);
  EXPECT_EQ(seenDeath->Number(1), slime);

  // Its tile is free now: the hero may step onto it.
  hero->TakeAll();
  hero->Send(ClientOp::MOVE, {UP, 300});
  auto step = ExpectAbout(*watcher, ServerOp::CHARACTER_MOVE, IdOf("Hero"));
  ASSERT_TRUE(step);
  EXPECT_EQ(step->Number(3), 10);
  // Steps back off (10, 10), the tile where the slime is expected to return.
  hero->Send(ClientOp::MOVE, {DOWN, 300});
  ASSERT_TRUE(ExpectAbout(*watcher, ServerOp::CHARACTER_MOVE, IdOf("Hero")));

  Tick(5000);
  auto back = InfoOf(*watcher, "Green Slime");
  ASSERT_TRUE(back);
  // The slime comes back under the same id, at its old place.
  EXPECT_EQ(back->Number(9), slime);
  EXPECT_EQ(back->Number(5), 10);
  EXPECT_EQ(back->Number(6), 10);
}

TEST_F(CombatTest, WolfAttacksWhoeverStandsNextToIt) {
  auto hero = EnterAt("Hero", WARRIOR, 4, 3, 4);
  int wolf = CreatureId("Wolf", 3, 3);
  ASSERT_GT(wolf, 0);
  int hp = 30;
  bool hit = false;
  for (int i = 0; i < 10 && !hit; ++i) {
    Tick(1500);
    // Several blows may be waiting after one Tick, so the queue is read until 100 ms bring no
    // more. A damage of 0 must leave HP unchanged and does not count as a hit.
    while (auto self = hero->Expect(ServerOp::FLOAT_TEXT_SELF, 100)) {
      auto left = hero->Expect(ServerOp::HP);
      ASSERT_TRUE(left);
      EXPECT_EQ(left->Number(1), hp - self->Number(1));
      hp = left->Number(1);
      hit = hit || self->Number(1) > 0;
    }
  }
  EXPECT_TRUE(hit);
}

TEST_F(CombatTest, AttackingNothingOnlySwings) {
  auto watcher = EnterAt("Watcher", WARRIOR, 4, 0, 20);
  auto hero = EnterAt("Hero", WARRIOR, 4, 5, 15);
  watcher->TakeAll();
  hero->Send(ClientOp::ATTACK, {"-1"});
  ASSERT_TRUE(ExpectAbout(*watcher, ServerOp::CHARACTER_ATTACK, IdOf("Hero")));
  EXPECT_TRUE(ExpectAbout(*hero, ServerOp::CHARACTER_ATTACK, IdOf("Hero"))) << "own swing drawn";
  // No damage figure may appear when nobody is struck.
  EXPECT_FALSE(hero->Receives(ServerOp::FLOAT_TEXT_AHEAD, 100));
}

TEST_F(CombatTest, PlayerKilledWakesAtTheStartWithFullHealth) {
  auto victim = EnterAt("Victim", MAGE, 4, 3, 4);
  bool dead = false;
  for (int i = 0; i < 60 && !dead; ++i) {
    Tick(1500);
    // The map change is taken as the sign of death, since the victim wakes on map 1 and not on map
    // 4.
    dead = victim->Receives(ServerOp::MAP_CHANGE, 20);
  }
  ASSERT_TRUE(dead) << "the wolf should have killed a mage standing still";
  auto notice = victim->Expect(ServerOp::NOTICE);
  ASSERT_TRUE(notice);
  // The notice fades; the same words stay in the chat.
  auto line = victim->Expect(ServerOp::INFO_LINE);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->payload, notice->payload);
  EXPECT_EQ(line->payload, "You have died. You wake up in town.");
  std::optional<Received> change, self, hp;
  // A later message of a kind replaces an earlier one: blows before the death may have left HP
  // messages too, and the last value is the one that must be 18.
  for (Received& message : victim->TakeAll()) {
    if (message.op() == ServerOp::MAP_CHANGE) change = message;
    if (message.op() == ServerOp::CHARACTER_INFO && message.Text(2) == "Victim") self = message;
    if (message.op() == ServerOp::HP) hp = message;
  }
  ASSERT_TRUE(change && self && hp);
  EXPECT_EQ(change->Number(1), 1);  // the test world's start, map 1 (10, 10)
  EXPECT_EQ(self->Number(5), 10);
  EXPECT_EQ(self->Number(6), 10);
  EXPECT_EQ(hp->Number(1), 18);  // a mage's full health
}

}  // namespace
}  // namespace arx::server::testing
