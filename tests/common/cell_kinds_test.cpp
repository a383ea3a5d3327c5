// The cell-kind table against the rules each kind is known by: every query
// for every kind, so a slip in one column of the table shows here even where
// no walking, drop or missile test happens to use that kind.
#include "common/cell_kinds.h"

#include <gtest/gtest.h>

#include "common/directions.h"

namespace arx {
namespace {

TEST(CellKinds, EveryKindAnswersEveryQueryAsItsRuleSays) {
  struct Case {
    int kind;
    bool blocksPlayer, blocksGameMaster, warpsOnStep, warpRecord, refusesDrop, stopsMissiles, paces;
    const char* label;
  };
  // kind  player gm    step   record drop   missile pace
  const Case cases[] = {
      {0, false, false, false, false, false, false, false, ""},
      {1, true, true, false, false, true, true, false, "Wl"},
      {2, false, false, true, false, true, true, false, "Wp"},
      {3, false, false, false, true, false, false, false, "Ob"},
      {4, false, false, false, true, false, false, false, "Ke"},
      {5, false, false, false, false, false, false, false, "Nm"},
      {6, false, false, false, false, true, false, false, "Sc"},
      {7, true, true, false, false, true, true, false, "Np"},
      {8, true, false, false, false, true, true, false, "Go"},
      {9, false, false, false, false, true, true, false, "Do"},  // a door without a lock
      {10, false, false, false, false, false, false, true, "Sp"},
      {11, false, false, false, false, false, true, false, "Gh"},
      {12, false, false, false, false, false, false, false, ""},
      {-1, false, false, false, false, false, false, false, ""},
      {127, false, false, false, false, false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const MapCell cell{static_cast<int8_t>(c.kind), {}, {}};
    EXPECT_EQ(CellBlocks(cell, false), c.blocksPlayer);
    EXPECT_EQ(CellBlocks(cell, true), c.blocksGameMaster);
    EXPECT_EQ(WarpsOnStep(c.kind), c.warpsOnStep);
    EXPECT_EQ(HoldsWarpRecord(c.kind), c.warpRecord);
    EXPECT_EQ(IsWarpKind(c.kind), c.warpsOnStep || c.warpRecord);
    EXPECT_EQ(RefusesDrop(c.kind), c.refusesDrop);
    EXPECT_EQ(StopsMissiles(c.kind), c.stopsMissiles);
    EXPECT_EQ(PacesWalker(c.kind), c.paces);
    EXPECT_EQ(RuleOfKind(c.kind).label, c.label);
  }
}

TEST(CellKinds, ADoorBlocksOnlyWhileLockedAndClosed) {
  struct Case {
    int16_t lock, open;
    bool blocks, shownOpen;
  } cases[] = {
      {0, 0, false, false},
      {5, 0, true, false},
      {5, 1, false, true},
      {0, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lock " << c.lock << " open " << c.open);
    const MapCell door{CELL_KIND_DOOR, {c.lock, c.open, 0, 0}, {}};
    EXPECT_EQ(CellBlocks(door, false), c.blocks);
    EXPECT_EQ(CellBlocks(door, true), c.blocks);
    EXPECT_EQ(IsOpenDoor(door), c.shownOpen);
    // Another kind with the same values is no door.
    EXPECT_FALSE(IsOpenDoor(MapCell{CELL_KIND_FREE, {c.lock, c.open, 0, 0}, {}}));
  }
}

TEST(Directions, WalkingStepsOneTileAndNothingElseMoves) {
  struct Case {
    int direction, dx, dy;
  } cases[] = {
      {DIR_DOWN, 0, 1}, {DIR_UP, 0, -1}, {DIR_LEFT, -1, 0}, {DIR_RIGHT, 1, 0},
      {4, 0, 0},        {7, 0, 0},       {-1, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WalkStepX(c.direction), c.dx) << c.direction;
    EXPECT_EQ(WalkStepY(c.direction), c.dy) << c.direction;
  }
  // Missiles fly the diagonals too: up-left, up-right, down-left, down-right.
  const int diagonals[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  for (int d = 0; d < 4; ++d) {
    EXPECT_EQ(STEP_X[4 + d], diagonals[d][0]) << 4 + d;
    EXPECT_EQ(STEP_Y[4 + d], diagonals[d][1]) << 4 + d;
  }
}

}  // namespace
}  // namespace arx
