// The two pre-drawn map layers: ground (with decoration or animation) and the
// overlay drawn above the beings. Redrawn on map change, per animated cell
// every 500 ms, and per door when it opens or closes.
#include <cstring>

#include "common/cell_kinds.h"
#include "core/ClientGlobals.h"
#include "core/PreloadGraphics.h"
#include "core/camera.h"
#include "render/assets.h"
#include "render/world_view.h"
#include "render/world_view_parts.h"

namespace arx {

namespace {

// The five (column, row) pairs of MapCell::tiles.
enum TilePair { GROUND = 0, DECORATION = 1, ANIMATION = 2, OVERLAY_1 = 3, OVERLAY_2 = 4 };

// An empty image when the pair addresses nothing of the table.
const Image& TileOf(const MapCell& cell, TilePair pair) {
  return sheets.tileCells.At(cell.tiles[2 * pair], cell.tiles[2 * pair + 1]);
}

bool Animated(const MapCell& cell) {
  return cell.tiles[2 * ANIMATION] != 0 || cell.tiles[2 * ANIMATION + 1] != 0;
}

bool OnMap(int x, int y) { return x >= 0 && y >= 0 && x < MAP_SIZE && y < MAP_SIZE; }

}  // namespace

void DrawGroundCell(int x, int y) {
  if (!OnMap(x, y)) return;
  const MapCell& cell = world.mapCells[x][y];
  const int px = x * TILE_SIZE, py = y * TILE_SIZE;
  DrawOpaque(images.groundLayer, TileOf(cell, GROUND), px, py);
  if (world.tilePhase) DrawKeyed(images.groundLayer, TileOf(cell, ANIMATION), px, py);
  if ((!world.tilePhase || !Animated(cell)) && !IsOpenDoor(cell))
    DrawKeyed(images.groundLayer, TileOf(cell, DECORATION), px, py);
}

void BuildGroundLayer() {
  for (int x = 0; x < MAP_SIZE; ++x)
    for (int y = 0; y < MAP_SIZE; ++y) DrawGroundCell(x, y);
}

void RefreshAnimatedCells() {
  for (int x = 0; x < MAP_SIZE; ++x)
    for (int y = 0; y < MAP_SIZE; ++y)
      if (Animated(world.mapCells[x][y])) DrawGroundCell(x, y);
}

void SyncMapLayers() {
  GameImages::LayerState& shown = images.layersShow;
  if (shown.mapRevision != world.mapRevision) {
    BuildGroundLayer();
    BuildOverlayLayer();
    shown.mapRevision = world.mapRevision;
    std::memcpy(shown.cellRevision, world.cellRevision, sizeof shown.cellRevision);
    shown.tilePhase = world.tilePhase;
    return;
  }
  if (shown.tilePhase != world.tilePhase) {
    RefreshAnimatedCells();
    shown.tilePhase = world.tilePhase;
  }
  for (int x = 0; x < MAP_SIZE; ++x)
    for (int y = 0; y < MAP_SIZE; ++y)
      if (shown.cellRevision[x][y] != world.cellRevision[x][y]) {
        DrawGroundCell(x, y);
        shown.cellRevision[x][y] = world.cellRevision[x][y];
      }
}

void BuildOverlayLayer() {
  const Image& clear = sheets.tileCells.At(0, 0);
  for (int x = 0; x < MAP_SIZE; ++x) {
    for (int y = 0; y < MAP_SIZE; ++y) {
      const MapCell& cell = world.mapCells[x][y];
      const int px = x * TILE_SIZE, py = y * TILE_SIZE;
      DrawOpaque(images.overlayLayer, clear, px, py);
      DrawKeyed(images.overlayLayer, TileOf(cell, OVERLAY_1), px, py);
      DrawKeyed(images.overlayLayer, TileOf(cell, OVERLAY_2), px, py);
    }
  }
}

namespace view {

void DrawGroundLayer(Image& dst) {
  const int camX = -WorldToScreenX(0), camY = -WorldToScreenY(0);
  DrawOpaque(dst, images.groundLayer, Rect{camX, camY, VIEW_WIDTH, VIEW_HEIGHT}, 0, 0);
}

void DrawOverlayLayer(Image& dst) {
  const int camX = -WorldToScreenX(0), camY = -WorldToScreenY(0);
  DrawKeyed(dst, images.overlayLayer, Rect{camX, camY, VIEW_WIDTH, VIEW_HEIGHT}, 0, 0);
}

}  // namespace view
}  // namespace arx
