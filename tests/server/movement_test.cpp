// Walking against a running server: steps seen by others, refusals, pacing,
// turns, map exits, warps and step reports.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "lib/accounts.h"
#include "lib/classes.h"
#include "server/server_fixture.h"

namespace arx::server::testing {
namespace {

// The direction numbers as they go over the wire. Rows count downwards: UP takes y from 6 to 5,
// DOWN from 11 to 12.
constexpr int DOWN = 0, UP = 1, LEFT = 2, RIGHT = 3;

class MovementTest : public ServerTest {
 protected:
  // An account standing at (x, y) of the map, logged in.
  std::unique_ptr<ProbeClient> EnterAt(const std::string& name, int map, int x, int y) {
    // The place must be stored before the log-in that reads it. The result of Create is ignored on
    // purpose of reuse: a test may have made the account already, as the game-master test does,
    // and then only the place changes.
    Create(name);
    PlaceAccount(name, map, x, y);
    return Enter(name);
  }

  // Sends without waiting for an answer, so two calls in a row reach the server practically at
  // once.
  void Step(ProbeClient& client, int direction) { client.Send(ClientOp::MOVE, {direction, 300}); }
};

TEST_F(MovementTest, TwoPlayersSeeEachOtherMove) {
  auto alice = EnterAt("Alice", 1, 3, 3);
  auto bob = EnterAt("Bob", 1, 6, 6);
  // Makes sure both are on the map and known to each other before the first step, so that no move
  // goes out too early to be seen.
  ASSERT_TRUE(InfoOf(*alice, "Bob"));

  Step(*alice, RIGHT);
  auto seen = bob->Expect(ServerOp::CHARACTER_MOVE);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->Number(1), IdOf("Alice"));
  // One step right from (3, 3) gives (4, 3); the message carries the new cell, not the old one.
  EXPECT_EQ(seen->Number(2), 4);
  EXPECT_EQ(seen->Number(3), 3);
  EXPECT_EQ(seen->Number(4), RIGHT);

  Step(*bob, UP);
  seen = alice->Expect(ServerOp::CHARACTER_MOVE);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->Number(1), IdOf("Bob"));
  EXPECT_EQ(seen->Number(2), 6);
  EXPECT_EQ(seen->Number(3), 5);
  EXPECT_FALSE(alice->Receives(ServerOp::CHARACTER_INFO, 100)) << "an accepted step is not echoed";
}

struct RefusedCase {
  const char* what;
  int x, y, direction;
};

TEST_F(MovementTest, RefusedStepsPutThePlayerBack) {
  auto other = EnterAt("Other", 1, 3, 3);
  auto watcher = EnterAt("Watcher", 1, 18, 18);
  // Each row gives the start cell and the step to refuse. The last walker starts at (2, 3) and
  // steps right into Other at (3, 3).
  const RefusedCase cases[] = {
      {"wall", 11, 10, RIGHT},          {"game-master ground", 10, 11, DOWN},
      {"past the top edge", 10, 0, UP}, {"past the left edge, no exit there", 0, 10, LEFT},
      {"another player", 2, 3, RIGHT},
  };
  int n = 0;
  for (const RefusedCase& c : cases) {
    // A fresh name for each row gives each walker an account of its own, placed without regard to
    // where the one before it ended up.
    std::string name = "Walker" + std::to_string(n++);
    auto walker = EnterAt(name, 1, c.x, c.y);
    // Empties the watcher's queue so that only messages from this row are looked at.
    watcher->TakeAll();
    Step(*walker, c.direction);
    // A refusal arrives as the walker's own CHARACTER_INFO with the old cell. Waiting for it first
    // means that the step has been dealt with when the watcher is checked.
    auto back = InfoOf(*walker, name);
    ASSERT_TRUE(back) << c.what;
    EXPECT_EQ(back->Text(2), name) << c.what;
    EXPECT_EQ(back->Number(5), c.x) << c.what;
    EXPECT_EQ(back->Number(6), c.y) << c.what;
    EXPECT_FALSE(watcher->Receives(ServerOp::CHARACTER_MOVE, 50)) << c.what;
  }
}

TEST_F(MovementTest, GameMastersCrossGameMasterGround) {
  // The account must exist before it can be made a game master, so it is created here and not left
  // to EnterAt.
  Create("Greta");
  {
    AccountStore store;
    ASSERT_TRUE(store.Open(options.databasePath));
    ASSERT_TRUE(store.SetGameMaster("Greta", true));
  }
  auto greta = EnterAt("Greta", 1, 10, 11);
  auto watcher = EnterAt("Watcher", 1, 18, 18);
  // The same step from (10, 11) that is refused for an ordinary player above.
  Step(*greta, DOWN);
  auto seen = watcher->Expect(ServerOp::CHARACTER_MOVE);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->Number(3), 12);
}

TEST_F(MovementTest, StepsFasterThanTheCharactersPaceAreRefused) {
  // Without tolerance a step that comes too early is refused outright. Alice starts at x = 3: the
  // first step takes her to 4, the second is refused and reports 4, and the third, after the
  // pause, takes her to 5.
  options.moveToleranceMs = 0;
  StartServer();
  auto alice = EnterAt("Alice", 1, 3, 10);
  auto watcher = EnterAt("Watcher", 1, 18, 18);

  Step(*alice, RIGHT);
  Step(*alice, RIGHT);  // at once: far inside the pace
  auto back = InfoOf(*alice, "Alice");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Number(5), 4);
  // One full step at the class's pace, plus 80 ms of slack for timer and network jitter.
  std::this_thread::sleep_for(std::chrono::milliseconds(Classes()[0].msPerTile + 80));
  Step(*alice, RIGHT);
  auto moves = 0;
  // The watcher must see x = 4 and then x = 5. The loop stops at the second move, or after 500 ms
  // without one, so a missing move fails the count and does not hang the test.
  while (auto m = watcher->Expect(ServerOp::CHARACTER_MOVE, 500)) {
    ++moves;
    EXPECT_EQ(m->Number(2), 3 + moves);
    if (moves == 2) break;
  }
  EXPECT_EQ(moves, 2);
}

TEST_F(MovementTest, SlowGroundSetsThePaceOfTheNextStep) {
  options.moveToleranceMs = 0;
  StartServer();
  auto alice = EnterAt("Alice", 1, 7, 10);
  Step(*alice, RIGHT);  // onto (8, 10): 900 ms per tile
  // Long enough on ordinary ground but too short after a 900 ms cell. The test therefore needs a
  // first class whose pace plus 80 ms stays below 900.
  std::this_thread::sleep_for(std::chrono::milliseconds(Classes()[0].msPerTile + 80));
  Step(*alice, RIGHT);
  auto back = InfoOf(*alice, "Alice");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Number(5), 8);
  EXPECT_EQ(back->Number(8), 900);
}

TEST_F(MovementTest, TurningIsSeenByTheOthers) {
  auto alice = EnterAt("Alice", 1, 3, 3);
  auto bob = EnterAt("Bob", 1, 6, 6);
  alice->Send(ClientOp::TURN, {LEFT});
  auto face = bob->Expect(ServerOp::CHARACTER_FACE);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->Number(1), IdOf("Alice"));
  EXPECT_EQ(face->Number(2), LEFT);
}

TEST_F(MovementTest, ExitAtTheEdgeEntersTheNeighbourMap) {
  auto stay = EnterAt("Stay", 1, 3, 3);
  auto east = EnterAt("East", 2, 5, 5);
  auto alice = EnterAt("Alice", 1, 20, 7);
  ASSERT_TRUE(InfoOf(*stay, "Alice"));

  // Names the edge she leaves by and the map she expects behind it. From (20, 7) she arrives at
  // (0, 7): the column jumps to the opposite edge and the row is kept.
  alice->Send(ClientOp::MAP_EXIT, {RIGHT, 2});
  auto change = alice->Expect(ServerOp::MAP_CHANGE);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->Number(1), 2);
  ASSERT_TRUE(alice->Expect(ServerOp::CHARACTERS_CLEAR));
  bool sawEast = false, sawSelf = false;
  // Reads until no character has been reported for 500 ms, so the order of East and Alice does not
  // matter.
  while (auto info = alice->Expect(ServerOp::CHARACTER_INFO, 500)) {
    if (info->Text(2) == "East") sawEast = true;
    if (info->Text(2) == "Alice") {
      sawSelf = true;
      EXPECT_EQ(info->Number(5), 0);
      EXPECT_EQ(info->Number(6), 7);
    }
  }
  EXPECT_TRUE(sawEast && sawSelf);

  auto removed = stay->Expect(ServerOp::CHARACTER_REMOVE);
  ASSERT_TRUE(removed);
  EXPECT_EQ(removed->Number(1), IdOf("Alice"));
  auto arrived = east->Expect(ServerOp::CHARACTER_INFO);
  ASSERT_TRUE(arrived);
  EXPECT_EQ(arrived->Text(2), "Alice");
}

// The client builds a new record of its own character on every map, so what
// it wears is told again after the character itself.
TEST_F(MovementTest, WornItemsAreToldAgainOnTheNextMap) {
  // A warrior: the short sword in slot 4 is worn; take the vest (slot 5) off.
  auto alice = EnterAt("Alice", 1, 20, 7);
  alice->Send(ClientOp::USE_ITEM, {5});
  // Takes the answer to the removal out of the way, so that the EQUIPPED_SLOTS awaited after the
  // exit is the one sent for the new map.
  ASSERT_TRUE(alice->Expect(ServerOp::EQUIPPED_SLOTS));

  alice->Send(ClientOp::MAP_EXIT, {RIGHT, 2});
  ASSERT_TRUE(alice->Expect(ServerOp::MAP_CHANGE));
  ASSERT_TRUE(alice->Expect(ServerOp::CHARACTER_INFO));
  auto worn = alice->Expect(ServerOp::EQUIPPED_SLOTS);
  ASSERT_TRUE(worn);
  EXPECT_EQ(worn->Number(1), 4);
  // Only the sword in slot 4 is still worn; -1 marks a place with nothing in it.
  for (int place = 2; place <= 5; ++place) EXPECT_EQ(worn->Number(place), -1) << place;
}

TEST_F(MovementTest, ExitsAwayFromTheEdgeOrWithoutNeighbourAreRefused) {
  // Column 19 is one short of the edge at 20, so the same request that works from (20, 7) is
  // refused. Bob does stand on an edge, but no map lies to the left.
  auto alice = EnterAt("Alice", 1, 19, 7);
  alice->Send(ClientOp::MAP_EXIT, {RIGHT, 2});
  EXPECT_TRUE(InfoOf(*alice, "Alice"));
  auto bob = EnterAt("Bob", 1, 0, 7);
  bob->Send(ClientOp::MAP_EXIT, {LEFT, 5});
  EXPECT_TRUE(InfoOf(*bob, "Bob"));
  EXPECT_FALSE(alice->Receives(ServerOp::MAP_CHANGE, 50));
  EXPECT_FALSE(bob->Receives(ServerOp::MAP_CHANGE, 50));
}

TEST_F(MovementTest, WarpCellsLeadToTheirTargetAndBack) {
  auto alice = EnterAt("Alice", 1, 5, 4);
  Step(*alice, DOWN);  // onto the warp at (5, 5)
  auto change = alice->Expect(ServerOp::MAP_CHANGE);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->Number(1), 3);
  std::optional<Received> self;
  // Keeps the latest report about Alice and uses up the rest, so that the search after the way
  // back does not find an old one.
  while (auto info = alice->Expect(ServerOp::CHARACTER_INFO, 500))
    if (info->Text(2) == "Alice") self = info;
  ASSERT_TRUE(self);
  int x = self->Number(5), y = self->Number(6);
  EXPECT_EQ(std::abs(x - 15) + std::abs(y - 15), 1) << "beside the warp that leads back";

  // Works because she is exactly one step from (15, 15): from (14, 15) it picks RIGHT, from (15,
  // 14) DOWN.
  int toWarp = x < 15 ? RIGHT : x > 15 ? LEFT : y < 15 ? DOWN : UP;
  Step(*alice, toWarp);
  change = alice->Expect(ServerOp::MAP_CHANGE);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->Number(1), 1);
  self = InfoOf(*alice, "Alice");
  ASSERT_TRUE(self);
  EXPECT_EQ(std::pair(self->Number(5), self->Number(6)), std::pair(6, 5))
      << "the named landing cell";
}

TEST_F(MovementTest, AStepReportThatDisagreesBringsThePlayerBack) {
  auto alice = EnterAt("Alice", 1, 3, 3);
  alice->SendPayload(ClientOp::PATH_REPORT, "1,3,3\x02");
  EXPECT_FALSE(alice->Receives(ServerOp::CHARACTER_INFO, 100));
  // Each cell is map, x and y, ended by \x02. The literal is split because a hex escape takes in
  // every hex digit that follows, so the next cell's 1 would become part of the escape.
  alice->SendPayload(ClientOp::PATH_REPORT,
                     "1,3,4\x02"
                     "1,3,5\x02");
  auto back = alice->Expect(ServerOp::CHARACTER_INFO);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Number(5), 3);
  EXPECT_EQ(back->Number(6), 3);
}

}  // namespace
}  // namespace arx::server::testing
