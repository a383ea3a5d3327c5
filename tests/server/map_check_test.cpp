// The checks a map file passes before the server trusts it, here the cell
// kinds: every kind the editor can paint must load.
#include "lib/map_check.h"

#include <gtest/gtest.h>

#include "common/cell_kinds.h"

namespace arx::server {
namespace {

TEST(MapCheckTest, EveryKnownCellKindLoadsAndNoOther) {
  struct Case {
    int kind;
    bool sound;
  };
  const Case cases[] = {{-1, false},
                        {CELL_KIND_FREE, true},
                        {CELL_KIND_PACE, true},
                        {CELL_KIND_MISSILE_WALL, true},
                        {CELL_KINDS, false}};
  for (const Case& c : cases) {
    MapFile map;
    map.cells[4][7].kind = c.kind;
    const std::string fault = CheckMapFields(map);
    EXPECT_EQ(fault.empty(), c.sound) << "kind " << c.kind << ": " << fault;
    if (!c.sound) EXPECT_NE(fault.find("(4, 7)"), std::string::npos) << fault;
  }
}

}  // namespace
}  // namespace arx::server
