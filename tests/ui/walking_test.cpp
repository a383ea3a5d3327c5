/*
 * Drives the walking rules with a fake clock, socket and sound, then checks the messages sent, the
 * tile and the step timer. A step goes through StepBlocked first, which decides and may already
 * send a map exit or a path report, and then through TakeStep, which normally sends the move,
 * shifts the tile and starts the wait until session.stepReady is true again. The tests share the
 * globals world and session, so the fixture prepares them before a test, and the table tests do it
 * again for each row. Time passes only when a test changes clock.now or hands a later time to
 * RunDueTasks.
 */
#include "ui/walking.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/framing.h"
#include "core/ClientGlobals.h"
#include "core/TaskList.h"
#include "net/PacketConstants.h"
#include "net/senders.h"
#include "render/assets.h"
#include "support/harness.h"

namespace arx::test {
namespace {

struct Sent {
  uint8_t opcode;
  std::string payload;
};

constexpr int MAP_ENTERED = 50000;
// A one-shot task added at T with delay d first runs at T + d - 1.
constexpr int OWN_SPEED = 400;

class WalkingTest : public ::testing::Test {
 public:
  void SetUp() override {
    // Emplacing destroys the previous PlatformScope first, so a test may call SetUp again. The
    // fakes are not emptied here, which is why the table loops clear tcp.sent or sound.played
    // themselves.
    platform_.emplace([this](Platform& p) {
      p.clock = &clock;
      p.tcp = &tcp;
      p.sound = &sound;
    });
    session.serverConnection = FakeTcp::HANDLE;
    for (auto& column : world.mapCells)
      for (MapCell& cell : column) cell = MapCell{0, {}, {}};
    world.mapEnteredAt = MAP_ENTERED;
    world.currentMap = 12;
    // Five seconds after arrival lies beyond the 2000 ms guard, so only tests that set the clock
    // back meet it.
    clock.now = MAP_ENTERED + 5000;
    session.userName = "me";
  }
  void TearDown() override { platform_.reset(); }

  // Puts the own character at the front so that playerIndex 0 is right whatever else is in the
  // list. The returned reference points into world.characters and can go stale when another
  // character is added.
  Character& Own(int x, int y, int kind = 0) {
    Character c;
    c.id = 1;
    c.name = "Me";
    c.kind = static_cast<int8_t>(kind);
    c.tileX = static_cast<int8_t>(x);
    c.tileY = static_cast<int8_t>(y);
    c.msPerTile = c.baseMsPerTile = OWN_SPEED;
    world.characters.insert(world.characters.begin(), c);
    world.playerIndex = 0;
    return world.characters[0];
  }
  void Other(int x, int y) {
    Character c;
    c.id = 2;
    c.tileX = static_cast<int8_t>(x);
    c.tileY = static_cast<int8_t>(y);
    world.characters.push_back(c);
  }
  MapCell& Cell(int x, int y) { return world.mapCells[x][y]; }

  // Decodes the whole buffer from its start and leaves it in place, so results are cumulative
  // until tcp.sent is cleared.
  std::vector<Sent> SentMessages() {
    std::vector<Sent> out;
    for (const ClientMessage& m : DecodeSentFrames(tcp.sent)) out.push_back({m.opcode, m.payload});
    return out;
  }
  std::vector<uint8_t> SentOpcodes() {
    std::vector<uint8_t> out;
    for (const Sent& s : SentMessages()) out.push_back(s.opcode);
    return out;
  }

  FakeClock clock;
  FakeTcp tcp;
  RecordingSound sound;

 protected:
  // Declared after the fakes it points to, so it would be destroyed before them even without
  // TearDown.
  std::optional<PlatformScope> platform_;
};

constexpr auto MOVE = static_cast<uint8_t>(ToServer::MOVE);
constexpr auto MAP_EXIT = static_cast<uint8_t>(ToServer::MAP_EXIT);
constexpr auto PATH_REPORT = static_cast<uint8_t>(ToServer::PATH_REPORT);

// Rows check three results of one StepBlocked call: the verdict, the messages it sent itself, and
// whether it used up the step. TakeStep is not called here.
TEST_F(WalkingTest, StepRuleTable) {
  struct Case {
    const char* name;
    std::function<void(WalkingTest&)> arrange;
    int direction;
    bool blocked;
    std::vector<uint8_t> sent;
    bool stepReadyAfter;
  };
  const Case cases[] = {
      {"no own character", [](WalkingTest&) {}, DIR_RIGHT, true, {}, true},
      {"free ground", [](WalkingTest& t) { t.Own(5, 5); }, DIR_RIGHT, false, {}, true},
      {"edge with neighbour, 2500 ms after arrival",
       [](WalkingTest& t) {
         t.Own(20, 5);
         world.mapHeader.exits[3] = 31;
         // 2500 is past the guard, so the exit is sent. In the next row 1500 is not: nothing is
         // sent, yet stepReady still drops to false.
         t.clock.now = MAP_ENTERED + 2500;
       },
       DIR_RIGHT,
       true,
       {MAP_EXIT},
       false},
      {"edge with neighbour, 1500 ms after arrival",
       [](WalkingTest& t) {
         t.Own(20, 5);
         world.mapHeader.exits[3] = 31;
         t.clock.now = MAP_ENTERED + 1500;
       },
       DIR_RIGHT,
       true,
       {},
       false},
      {"edge with neighbour exactly 2000 ms after arrival",
       [](WalkingTest& t) {
         t.Own(5, 0);
         world.mapHeader.exits[0] = 31;
         // The guard is strict: at exactly 2000 ms the exit is still held back.
         t.clock.now = MAP_ENTERED + 2000;
       },
       DIR_UP,
       true,
       {},
       false},
      {"edge without neighbour",
       [](WalkingTest& t) {
         t.Own(0, 5);
         // An exit of 0 means there is no neighbouring map. The step is blocked without starting a
         // wait, so stepReady stays true.
         world.mapHeader.exits[2] = 0;
       },
       DIR_LEFT,
       true,
       {},
       true},
      {"blocked kind 1",
       [](WalkingTest& t) { t.Own(5, 5), t.Cell(5, 6).kind = 1; },
       DIR_DOWN,
       true,
       {},
       true},
      {"blocked kind 7",
       [](WalkingTest& t) { t.Own(5, 5), t.Cell(5, 4).kind = 7; },
       DIR_UP,
       true,
       {},
       true},
      {"kind 8 blocks others",
       [](WalkingTest& t) { t.Own(5, 5, 2), t.Cell(4, 5).kind = 8; },
       DIR_LEFT,
       true,
       {},
       true},
      {"kind 8 lets a game master through",
       [](WalkingTest& t) { t.Own(5, 5, 6), t.Cell(4, 5).kind = 8; },
       DIR_LEFT,
       false,
       {},
       true},
      {"closed door",
       [](WalkingTest& t) {
         // The history entry matters: with a step waiting to be reported, an empty sent list
         // proves that a closed door triggers no report.
         t.Own(5, 5);
         t.Cell(6, 5) = MapCell{9, {1, 0, 0, 0}, {}};
         world.stepHistory.push_back({12, 5, 5});
       },
       DIR_RIGHT,
       true,
       {},
       true},
      {"open door reports the path and lets the step through",
       [](WalkingTest& t) {
         t.Own(5, 5);
         // For kind 9 a nonzero first value makes it a lockable door, and the second value tells
         // open (1) from closed (0). A first value of 0 lets the step through without looking
         // further.
         t.Cell(6, 5) = MapCell{9, {1, 1, 0, 0}, {}};
         world.stepHistory.push_back({12, 5, 5});
       },
       DIR_RIGHT,
       false,
       {PATH_REPORT},
       true},
      {"door without a lock value",
       [](WalkingTest& t) {
         t.Own(5, 5);
         t.Cell(6, 5) = MapCell{9, {0, 0, 0, 0}, {}};
       },
       DIR_RIGHT,
       false,
       {},
       true},
      {"open door with a being in it",
       [](WalkingTest& t) {
         t.Own(5, 5);
         t.Cell(6, 5) = MapCell{9, {1, 1, 0, 0}, {}};
         t.Other(6, 5);
       },
       DIR_RIGHT,
       true,
       {},
       true},
      {"warp cell is free even with a being on it",
       [](WalkingTest& t) {
         t.Own(5, 5);
         // Kind 2 is tested before beings are, unlike the open door above, where a being still
         // blocks.
         t.Cell(6, 5).kind = 2;
         t.Other(6, 5);
         world.stepHistory.push_back({12, 5, 5});
       },
       DIR_RIGHT,
       false,
       {PATH_REPORT},
       true},
      {"another being",
       [](WalkingTest& t) { t.Own(5, 5), t.Other(5, 6); },
       DIR_DOWN,
       true,
       {},
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    k.arrange(*this);
    EXPECT_EQ(StepBlocked(k.direction), k.blocked);
    EXPECT_EQ(SentOpcodes(), k.sent);
    EXPECT_EQ(session.stepReady, k.stepReadyAfter);
    tcp.sent.clear();
  }
}

TEST_F(WalkingTest, MapExitCarriesDirectionAndNeighbourAndIsPacedByTheOwnSpeed) {
  Own(20, 5);
  world.mapHeader.exits[3] = 31;
  EXPECT_TRUE(StepBlocked(DIR_RIGHT));
  const auto sent = SentMessages();
  ASSERT_EQ(sent.size(), 1u);
  // The literal is split because a hex escape takes in all hex digits that follow: "\x0231" would
  // be read as one character.
  EXPECT_EQ(sent[0].payload,
            "3\x02"
            "31");
  EXPECT_EQ(session.lastMoveTime, static_cast<int32_t>(clock.now));
  // With 400 ms per tile the task is due at now + 399, so 398 is the last moment at which
  // stepReady must still be false.
  RunDueTasks(clock.now + OWN_SPEED - 2);
  EXPECT_FALSE(session.stepReady);
  RunDueTasks(clock.now + OWN_SPEED - 1);
  EXPECT_TRUE(session.stepReady);
}

// StepBlocked writes the delay into msPerTile and TakeStep uses it, so the two must run in this
// order. Here 800 from the cell makes the next step ready after 799 ms, and the following
// StepBlocked on ordinary ground brings back 400.
TEST_F(WalkingTest, SlowGroundSetsTheNextDelayAndOrdinaryGroundRestoresIt) {
  Character& own = Own(5, 5);
  Cell(6, 5) = MapCell{10, {800, 0, 0, 0}, {}};
  ASSERT_FALSE(StepBlocked(DIR_RIGHT));
  EXPECT_EQ(own.msPerTile, 800);
  TakeStep(DIR_RIGHT);
  EXPECT_EQ(world.player()->tileX, 6);
  RunDueTasks(clock.now + 798);
  EXPECT_FALSE(session.stepReady);
  RunDueTasks(clock.now + 799);
  EXPECT_TRUE(session.stepReady);
  ASSERT_FALSE(StepBlocked(DIR_RIGHT));
  EXPECT_EQ(world.player()->msPerTile, OWN_SPEED);
}

TEST_F(WalkingTest, ReArmWaitsForTheArrivalFreezeToEnd) {
  Own(5, 5);
  world.arrivalFreeze = true;
  ScheduleStepReady();
  clock.now += OWN_SPEED;
  // The task is due by now but finds the freeze on, so it arms itself again from this time instead
  // of setting stepReady. That is why the next limits count from the moved clock.
  RunDueTasks(clock.now);
  EXPECT_FALSE(session.stepReady);
  world.arrivalFreeze = false;
  RunDueTasks(clock.now + OWN_SPEED - 2);
  EXPECT_FALSE(session.stepReady);
  RunDueTasks(clock.now + OWN_SPEED - 1);
  EXPECT_TRUE(session.stepReady);
}

// At 1000 ms after arrival the path report still goes out, but TakeStep sends no move and leaves
// the tile alone. The step is used up all the same, so stepReady is false.
TEST_F(WalkingTest, StepOntoWarpWithinTheGuardIsSwallowed) {
  Character& own = Own(5, 5);
  Cell(5, 6).kind = 2;
  world.stepHistory.push_back({12, 5, 5});
  clock.now = MAP_ENTERED + 1000;
  ASSERT_FALSE(StepBlocked(DIR_DOWN));
  TakeStep(DIR_DOWN);
  EXPECT_EQ(SentOpcodes(), std::vector<uint8_t>{PATH_REPORT});
  EXPECT_EQ(own.tileY, 5);
  EXPECT_FALSE(session.stepReady);
}

TEST_F(WalkingTest, StepSendsMoveWithTheTimeSinceTheLastMovementAndMovesTheTile) {
  Character& own = Own(5, 5);
  session.lastMoveTime = static_cast<int32_t>(clock.now) - 437;
  ASSERT_FALSE(StepBlocked(DIR_LEFT));
  TakeStep(DIR_LEFT);
  const auto sent = SentMessages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].opcode, MOVE);
  EXPECT_EQ(sent[0].payload,
            "2\x02"
            "437");
  EXPECT_EQ(own.tileX, 4);
  EXPECT_EQ(own.direction, DIR_LEFT);
  EXPECT_FALSE(session.stepReady);
}

// The two sides differ: going right from 19 to 20 is silent, while going left from 1 to 0 is
// heard.
TEST_F(WalkingTest, FootstepIsSilentFromTheLastRowOrColumnBeforeTheEdge) {
  struct Case {
    int x, y, direction;
    bool audible;
  };
  const Case cases[] = {
      {1, 5, DIR_LEFT, true},   {19, 5, DIR_RIGHT, false}, {18, 5, DIR_RIGHT, true},
      {5, 19, DIR_DOWN, false}, {5, 1, DIR_UP, true},      {0, 5, DIR_LEFT, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x << "," << k.y << " dir " << k.direction);
    SetUp();
    Own(k.x, k.y);
    // Called directly, without StepBlocked, so that a move off the map such as left from column 0
    // can be tried.
    SendMove(k.direction);
    EXPECT_EQ(sound.played, k.audible ? std::vector<int>{SOUND_FOOTSTEP} : std::vector<int>{});
    sound.played.clear();
  }
}

TEST_F(WalkingTest, PathReportCarriesEveryRecordedStepAndEmptiesTheHistory) {
  Character& own = Own(3, 4);
  RecordStep();
  own.tileY = 5;
  RecordStep();
  SendPathReport();
  const auto sent = SentMessages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].opcode, PATH_REPORT);
  EXPECT_EQ(sent[0].payload,
            "12,3,4\x02"
            "12,3,5\x02");
  EXPECT_TRUE(world.stepHistory.empty());
  // With the history empty nothing is sent, so the cumulative count stays at 1.
  SendPathReport();
  EXPECT_EQ(SentMessages().size(), 1u);
}

}  // namespace
}  // namespace arx::test
