// Which cells a step may enter and where arrivals are put down.
#include "lib/cell_rules.h"

#include <gtest/gtest.h>

#include "server/server_fixture.h"

namespace arx::server {
namespace {

// Tries the cell rules on maps built in memory, with no server running. The step and landing tests
// start from OpenMap, change cells or put beings on them and ask StepRefused or FindLanding;
// PaceOn is given single cells. Cells are indexed x first, and the being on (x, y) is kept at x *
// MAP_SIZE + y.
struct CellCase {
  const char* what;
  int kind;
  int16_t value0, value1;
  int beingKind;
  bool refused;
};

TEST(CellRules, StepsFollowTheClientsWalkingRules) {
  const CellCase cases[] = {
      {"free ground", 0, 0, 0, PLAYER_KIND, false},
      {"blocked", 1, 0, 0, PLAYER_KIND, true},
      {"other blocked kind", 7, 0, 0, PLAYER_KIND, true},
      {"game-master ground", 8, 0, 0, PLAYER_KIND, true},
      {"game-master ground, game master", 8, 0, 0, GAME_MASTER_KIND, false},
      {"closed door", 9, 1, 0, PLAYER_KIND, true},
      {"open door", 9, 1, 1, PLAYER_KIND, false},
      {"door without a lock value", 9, 0, 0, PLAYER_KIND, false},
      {"slow ground", 10, 900, 0, PLAYER_KIND, false},
      {"no-drop ground", 6, 0, 0, PLAYER_KIND, false},
  };
  for (const CellCase& c : cases) {
    MapInstance map;
    map.file = testing::OpenMap();
    map.file.cells[4][4] = {static_cast<int8_t>(c.kind), {c.value0, c.value1, 0, 0}, {}};
    EXPECT_EQ(StepRefused(map, 4, 4, c.beingKind), c.refused) << c.what;
  }
}

TEST(CellRules, BeingsBlockExceptOnKindTwoWarps) {
  MapInstance map;
  map.file = testing::OpenMap();
  map.file.cells[4][5].kind = 2;
  map.beings[4 * MAP_SIZE + 4] = 1;
  map.beings[4 * MAP_SIZE + 5] = 1;
  EXPECT_TRUE(StepRefused(map, 4, 4, PLAYER_KIND));
  EXPECT_FALSE(StepRefused(map, 4, 5, PLAYER_KIND));
  EXPECT_TRUE(StepRefused(map, -1, 5, PLAYER_KIND));
  EXPECT_TRUE(StepRefused(map, 4, 21, PLAYER_KIND));
}

TEST(CellRules, PaceComesFromSlowGroundOnly) {
  EXPECT_EQ(PaceOn({10, {900, 0, 0, 0}, {}}, 300), 900);
  // A slow cell with value 0 keeps the pace passed in, and on kind 0 the 900 counts for nothing.
  EXPECT_EQ(PaceOn({10, {0, 0, 0, 0}, {}}, 300), 300);
  EXPECT_EQ(PaceOn({0, {900, 0, 0, 0}, {}}, 300), 300);
}

TEST(CellRules, LandingAvoidsWallsBeingsAndWarps) {
  MapInstance map;
  map.file = testing::OpenMap();
  map.file.cells[10][10].kind = 3;  // warp
  map.beings[9 * MAP_SIZE + 10] = 1;
  map.file.cells[11][10].kind = 1;
  map.file.cells[10][9].kind = 8;
  int x = -1, y = -1;
  ASSERT_TRUE(FindLanding(map, 10, 10, PLAYER_KIND, &x, &y));
  // (10, 10) is a warp, (9, 10) holds a being, (11, 10) is blocked and (10, 9) is for game
  // masters, which leaves (10, 11) as the one free cell a single straight step away.
  EXPECT_EQ(std::pair(x, y), std::pair(10, 11));
  ASSERT_TRUE(FindLanding(map, 10, 10, GAME_MASTER_KIND, &x, &y));
  // For a game master both (10, 9) and (10, 11) are free, so the test asks for a distance of 1 and
  // not for a certain cell.
  EXPECT_EQ(std::abs(x - 10) + std::abs(y - 10), 1);

  for (auto& column : map.file.cells)
    for (MapCell& cell : column) cell.kind = 1;
  EXPECT_FALSE(FindLanding(map, 10, 10, PLAYER_KIND, &x, &y));
}

}  // namespace
}  // namespace arx::server
