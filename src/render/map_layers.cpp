// The two pre-drawn map layers: ground (with decoration or animation) and the
// overlay drawn above the beings. Redrawn on map change, per animated cell
// every 500 ms, and per door when it opens or closes.
#include <algorithm>
#include <cstring>

#include "common/map_cell_draw.h"
#include "core/ClientGlobals.h"
#include "core/PreloadGraphics.h"
#include "core/camera.h"
#include "render/assets.h"
#include "render/world_view.h"
#include "render/world_view_parts.h"

namespace arx {

namespace {

bool OnMap(int x, int y) { return x >= 0 && y >= 0 && x < MAP_SIZE && y < MAP_SIZE; }

}  // namespace

// Cells off the map are ignored, so the map array is never indexed out of range. The cell is
// painted with the current world.tilePhase.
void DrawGroundCell(int x, int y) {
  if (!OnMap(x, y)) return;
  PaintGroundCell(images.groundLayer, sheets.tileCells, world.mapCells[x][y], x * TILE_SIZE,
                  y * TILE_SIZE, world.tilePhase);
}

void BuildGroundLayer() {
  for (int x = 0; x < MAP_SIZE; ++x)
    for (int y = 0; y < MAP_SIZE; ++y) DrawGroundCell(x, y);
}

void RefreshAnimatedCells() {
  for (int x = 0; x < MAP_SIZE; ++x)
    for (int y = 0; y < MAP_SIZE; ++y)
      if (IsAnimatedCell(world.mapCells[x][y])) DrawGroundCell(x, y);
}

// Compares what the layers show with the world and repaints only the difference. A new map
// revision rebuilds both layers; a new tile phase repaints the animated ground cells; a changed
// cell revision repaints that one ground cell. The overlay is rebuilt only in the first case.
void SyncMapLayers() {
  GameImages::LayerState& shown = images.layersShow;
  if (shown.mapRevision != world.mapRevision) {
    BuildGroundLayer();
    BuildOverlayLayer();
    shown.mapRevision = world.mapRevision;
    // The full rebuild already shows every cell's present state, so all revisions are taken over
    // at once; otherwise the next call would repaint those cells again.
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
  for (int x = 0; x < MAP_SIZE; ++x)
    for (int y = 0; y < MAP_SIZE; ++y)
      PaintOverlayCell(images.overlayLayer, sheets.tileCells, world.mapCells[x][y], x * TILE_SIZE,
                       y * TILE_SIZE);
}

namespace view {

void DrawGroundLayer(Image& dst) {
  // The screen position of world pixel 0, negated, is the world pixel at the view's left or top
  // edge: if the map starts at screen x -320, camX is 320.
  const int camX = -WorldToScreenX(0), camY = -WorldToScreenY(0);
  DrawOpaque(dst, images.groundLayer, Rect{camX, camY, VIEW_WIDTH, VIEW_HEIGHT}, 0, 0);
}

void DrawOverlayLayer(Image& dst, Rows rows) {
  const int camX = -WorldToScreenX(0), camY = -WorldToScreenY(0);
  // The rows are cut to the view, and top is added to both source and target so the strip stays
  // aligned. Rows 100 to 164 copy 64 rows from camY + 100 to screen y 100.
  const int top = std::max(rows.top, 0), bottom = std::min(rows.bottom, VIEW_HEIGHT);
  if (top >= bottom) return;
  DrawKeyed(dst, images.overlayLayer, images.overlayRuns,
            Rect{camX, camY + top, VIEW_WIDTH, bottom - top}, 0, top);
}

}  // namespace view
}  // namespace arx
