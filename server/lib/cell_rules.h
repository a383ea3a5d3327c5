// What a map cell allows a being to do, as the client's walking rules see it.
#pragma once

#include "common/map_file.h"
#include "lib/world.h"

namespace arx::server {

inline constexpr int CELL_WARP = 2;
inline constexpr int CELL_WARP_A = 3;
inline constexpr int CELL_WARP_B = 4;
inline constexpr int CELL_BLOCKED_ALT = 7;
inline constexpr int CELL_GAME_MASTER_ONLY = 8;
inline constexpr int CELL_PACE = 10;

// One tile in direction 0 down, 1 up, 2 left, 3 right.
inline constexpr int DX[4] = {0, 0, -1, 1};
inline constexpr int DY[4] = {1, -1, 0, 0};

// True when the cell itself stops a being of the given character kind:
// kinds 1 and 7, kind 8 for all but game masters, and a closed door.
bool CellBlocks(const MapCell& cell, int beingKind);

// True when a step onto (x, y) is refused: outside the map, a blocking cell,
// or another being there (beings do not block a kind-2 warp cell).
bool StepRefused(const MapInstance& map, int x, int y, int beingKind);

// Milliseconds per tile for a being entering the cell.
int PaceOn(const MapCell& cell, int baseMsPerTile);

// The free cell nearest to (x, y) where a being can be put down: inside,
// not blocking, nobody there, and not a warp cell (so arriving never warps
// again). False when the map has none.
bool FindLanding(const MapInstance& map, int x, int y, int beingKind, int* outX, int* outY);

}  // namespace arx::server
