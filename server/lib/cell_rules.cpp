#include "lib/cell_rules.h"

#include <cstdlib>

namespace arx::server {

bool CellBlocks(const MapCell& cell, int beingKind) {
  return arx::CellBlocks(cell, beingKind == GAME_MASTER_KIND);
}

bool StepRefused(const MapInstance& map, int x, int y, int beingKind) {
  if (!MapInstance::Inside(x, y)) return true;
  const MapCell& cell = map.Cell(x, y);
  if (CellBlocks(cell, beingKind)) return true;
  if (WarpsOnStep(cell.kind)) return false;
  return map.BeingsAt(x, y) > 0;
}

int PaceOn(const MapCell& cell, int baseMsPerTile) {
  // A pace of zero or less would never arrive; such a cell keeps the walker's own.
  return (PacesWalker(cell.kind) && cell.values[0] > 0) ? cell.values[0] : baseMsPerTile;
}

bool FindLanding(const MapInstance& map, int x, int y, int beingKind, int* outX, int* outY) {
  // Rings of growing distance (in steps) around the wanted cell.
  for (int radius = 0; radius < 2 * MAP_SIZE; ++radius) {
    for (int dx = -radius; dx <= radius; ++dx) {
      int rest = radius - std::abs(dx);
      for (int dy : {-rest, rest}) {
        int cx = x + dx, cy = y + dy;
        if (!MapInstance::Inside(cx, cy)) continue;
        const MapCell& cell = map.Cell(cx, cy);
        if (CellBlocks(cell, beingKind) || IsWarpKind(cell.kind) || map.BeingsAt(cx, cy) > 0)
          continue;
        *outX = cx;
        *outY = cy;
        return true;
      }
    }
  }
  return false;
}

}  // namespace arx::server
