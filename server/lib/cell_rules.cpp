#include "lib/cell_rules.h"

#include <cstdlib>

namespace arx::server {
namespace {

bool IsWarpKind(int kind) {
  return kind == CELL_WARP || kind == CELL_WARP_A || kind == CELL_WARP_B;
}

}  // namespace

bool CellBlocks(const MapCell& cell, int beingKind) {
  switch (cell.kind) {
    case CELL_KIND_BLOCKED:
    case CELL_BLOCKED_ALT:
      return true;
    case CELL_GAME_MASTER_ONLY:
      return beingKind != GAME_MASTER_KIND;
    case CELL_KIND_DOOR:
      return cell.values[0] != 0 && cell.values[1] == 0;
    default:
      return false;
  }
}

bool StepRefused(const MapInstance& map, int x, int y, int beingKind) {
  if (!MapInstance::Inside(x, y)) return true;
  const MapCell& cell = map.Cell(x, y);
  if (CellBlocks(cell, beingKind)) return true;
  if (cell.kind == CELL_WARP) return false;
  return map.BeingsAt(x, y) > 0;
}

int PaceOn(const MapCell& cell, int baseMsPerTile) {
  return (cell.kind == CELL_PACE && cell.values[0] > 0) ? cell.values[0] : baseMsPerTile;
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
