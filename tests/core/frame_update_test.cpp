/*
 * Checks how UpdateFrame moves beings and the sky as time passes. A being has a pixel position and
 * a target tile, and each call moves the position toward the tile by an amount that depends on the
 * time since the previous call. After a reset the first call only records the time, so tests call
 * UpdateFrame once before the frames they measure. Time comes from a fake clock, which makes the
 * distances exact: at 400 ms per 48-pixel tile, 100 ms are 12 pixels.
 */
#include "core/frame_update.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/ClientGlobals.h"
#include "platform/platform.h"
#include "support/harness.h"

namespace arx {
namespace {

class FrameUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock.now = 1000;
    // The platform gets a pointer to the fixture's clock, so moving clock.now is what UpdateFrame
    // sees as passing time.
    platform_.emplace([this](Platform& p) { p.clock = &clock; });
  }
  void TearDown() override { platform_.reset(); }

  // A being standing on (x, y) that has just been given a new tile.
  Character& Walker(int id, int fromX, int fromY, int toX, int toY, int msPerTile, int dir) {
    Character c;
    c.id = id;
    c.msPerTile = c.baseMsPerTile = msPerTile;
    c.pixelX = static_cast<float>(fromX * 48);
    // Beings are drawn 16 pixels above their tile, so tile row 3 starts at 3 * 48 - 16 = 128.
    c.pixelY = static_cast<float>(fromY * 48 - 16);
    c.tileX = static_cast<int8_t>(toX);
    c.tileY = static_cast<int8_t>(toY);
    c.direction = static_cast<int8_t>(dir);
    world.characters.push_back(c);
    // The reference points into the vector, and another Walker call may move the elements. Tests
    // with two beings therefore read them through world.characters.
    return world.characters.back();
  }
  void Frame(int ms) {
    clock.now += static_cast<uint32_t>(ms);
    UpdateFrame();
  }

  test::FakeClock clock;
  std::optional<test::PlatformScope> platform_;
};

TEST_F(FrameUpdateTest, SlidesTowardTheTileInStepsProportionalToFrameTimesAndStopsOnIt) {
  struct Case {
    const char* name;
    std::vector<int> frames;
    std::vector<float> expectedX;
  };
  // The walk goes from 240 to 288. In the uneven row 50 ms give 6 pixels and 150 ms give 18; the
  // last 300 ms would give 36 and reach 300, but the being stops at 288.
  const Case cases[] = {
      {"even frames", {100, 100, 100, 100, 100}, {252, 264, 276, 288, 288}},
      {"uneven frames", {50, 150, 300}, {246, 264, 288}},
      {"one long frame jumps to the tile", {1000}, {288}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetClientState();
    Character& c = Walker(7, 5, 3, 6, 3, 400, DIR_RIGHT);
    UpdateFrame();  // first call only starts the clock
    for (size_t i = 0; i < k.frames.size(); ++i) {
      Frame(k.frames[i]);
      EXPECT_EQ(world.characters[0].pixelX, k.expectedX[i]) << "after frame " << i;
    }
    EXPECT_EQ(c.pixelY, 3 * 48 - 16);
  }
}

TEST_F(FrameUpdateTest, MovesLeftAndUpTowardSmallerTargets) {
  Walker(1, 6, 6, 5, 6, 400, DIR_LEFT);
  // At 200 ms per tile this being covers 24 pixels in 100 ms. The next 300 ms would carry it 72
  // further, past its tile, where it has to stop.
  Walker(2, 6, 6, 6, 5, 200, DIR_UP);
  UpdateFrame();
  Frame(100);
  EXPECT_EQ(world.characters[0].pixelX, 288 - 12);
  EXPECT_EQ(world.characters[1].pixelY, 6 * 48 - 16 - 24);
  Frame(300);
  EXPECT_EQ(world.characters[0].pixelX, 240);
  EXPECT_EQ(world.characters[1].pixelY, 5 * 48 - 16);
}

TEST_F(FrameUpdateTest, WalkingPictureFollowsTheHalfOfTheTileBeforeTheMove) {
  struct Case {
    int direction;
    float pixelX, pixelY;  // position before the frame
    int toX, toY;
    int expected;
  };
  // The remainder of the position within a 48-pixel tile decides, with 16 added back to y first.
  // Going up or left the picture is 0 below 24 and 1 from 24 on; going down or right it is the
  // other way round.
  const Case cases[] = {
      {DIR_UP, 240, 300 - 16, 5, 5, 0},  // pixelY + 16 = 300, remainder 12
      {DIR_UP, 240, 312 - 16, 5, 5, 1},  // remainder 24
      {DIR_DOWN, 240, 300 - 16, 5, 7, 1}, {DIR_DOWN, 240, 312 - 16, 5, 7, 0},
      {DIR_LEFT, 250, 224, 4, 5, 0},  // remainder 10
      {DIR_LEFT, 270, 224, 4, 5, 1},  // remainder 30
      {DIR_RIGHT, 250, 224, 6, 5, 1},     {DIR_RIGHT, 270, 224, 6, 5, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message()
                 << "direction " << k.direction << " at " << k.pixelX << "," << k.pixelY);
    ResetClientState();
    Character c;
    c.msPerTile = 400;
    c.direction = static_cast<int8_t>(k.direction);
    c.pixelX = k.pixelX;
    c.pixelY = k.pixelY;
    c.tileX = static_cast<int8_t>(k.toX);
    c.tileY = static_cast<int8_t>(k.toY);
    // Starts on the opposite picture, so the case fails if the frame leaves it alone.
    c.walkFrame = static_cast<int8_t>(1 - k.expected);
    world.characters.push_back(c);
    UpdateFrame();
    // A step of 16 ms is 1.92 pixels. Going up from remainder 24 it ends at 22.08, in the other
    // half, so that case tells the position before the move from the one after it.
    Frame(16);
    EXPECT_EQ(world.characters[0].walkFrame, k.expected);
  }
}

TEST_F(FrameUpdateTest, AStandingBeingKeepsItsPicture) {
  Character& c = Walker(1, 5, 5, 5, 5, 400, 9);
  c.walkFrame = 1;
  UpdateFrame();
  Frame(100);
  EXPECT_EQ(c.walkFrame, 1);
}

TEST_F(FrameUpdateTest, SkyMovesAgainstTheOwnCharacterOnlyWhileTheViewScrolls) {
  session.userName = "me";
  Character& c = Walker(1, 0, 5, 0, 5, 400, DIR_RIGHT);
  c.name = "Me";
  c.pixelX = 340;
  c.tileX = 8;  // target 384
  world.playerIndex = 0;
  world.skyOffsetX = 100;
  UpdateFrame();
  Frame(100);  // 340 -> 352: the view has not started to scroll
  EXPECT_EQ(world.characters[0].pixelX, 352);
  EXPECT_EQ(world.skyOffsetX, 100);
  Frame(100);  // 352 -> 364: ends within 360..600, so the whole step counts
  EXPECT_EQ(world.characters[0].pixelX, 364);
  // The step from 352 starts outside the range, yet all 12 pixels are taken off: 100 - 12 = 88.
  // The next frame takes off the remaining 20.
  EXPECT_EQ(world.skyOffsetX, 88);
  Frame(1000);  // 364 -> 384
  EXPECT_EQ(world.skyOffsetX, 68);
  EXPECT_EQ(world.skyOffsetY, 0);
}

TEST_F(FrameUpdateTest, SkyFollowsVerticallyWithinItsOwnRangeAndIgnoresOtherBeings) {
  Character& own = Walker(1, 5, 15, 5, 16, 400, DIR_DOWN);  // 704 -> 752: past 696
  world.playerIndex = 0;
  // This one goes from 368 to 380, inside the vertical range, so the sky would shift if it
  // followed any being.
  Walker(2, 8, 8, 8, 9, 400, DIR_DOWN);  // another being inside the range
  (void)own;
  UpdateFrame();
  Frame(100);
  EXPECT_EQ(world.skyOffsetY, 0);
  ResetClientState();
  Walker(1, 5, 10, 5, 9, 400, DIR_UP);  // 464 -> 416, inside 264..696
  world.playerIndex = 0;
  UpdateFrame();
  Frame(100);
  // The character moves up from 464 to 452, and the sky shifts by the same 12 pixels the other
  // way.
  EXPECT_EQ(world.skyOffsetY, 12);
}

TEST_F(FrameUpdateTest, SecondCallInTheSameMillisecondDoesNothing) {
  Walker(1, 5, 5, 6, 5, 400, DIR_RIGHT);
  UpdateFrame();
  Frame(100);
  const float after = world.characters[0].pixelX;
  // The clock has not moved since the last frame, so no time has passed and the position must stay
  // the same.
  UpdateFrame();
  EXPECT_EQ(world.characters[0].pixelX, after);
  EXPECT_EQ(session.lastUpdateTime, static_cast<int32_t>(clock.now));
}

TEST_F(FrameUpdateTest, BeingWithoutUsableSpeedArrivesAtOnce) {
  // Neither value gives a usable step: 0 would mean infinite speed and -400 a move away from the
  // target. One short frame must put the being on its tile in both axes.
  for (int ms : {0, -400}) {
    SCOPED_TRACE(ms);
    ResetClientState();
    Walker(1, 5, 5, 7, 4, ms, DIR_RIGHT);
    UpdateFrame();
    Frame(16);
    EXPECT_EQ(world.characters[0].pixelX, 7 * 48);
    EXPECT_EQ(world.characters[0].pixelY, 4 * 48 - 16);
  }
}

}  // namespace
}  // namespace arx
