// What a map cell allows a being to do, as the client's walking rules see it.
#pragma once

#include "common/cell_kinds.h"
#include "common/directions.h"
#include "common/map_file.h"
#include "lib/world.h"

namespace arx::server {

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
