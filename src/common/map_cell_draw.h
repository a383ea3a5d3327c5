#pragma once
// How one map cell looks on the two map layers: the ground layer (ground,
// then the animation frame or the decoration) and the overlay drawn above the
// beings. The client's world view and the map editor draw with these.

#include "common/cell_table.h"
#include "common/map_file.h"
#include "platform/canvas.h"

namespace arx {

// The five (column, row) pairs of MapCell::tiles, in file order.
constexpr int TILE_PAIR_GROUND = 0;
constexpr int TILE_PAIR_DECORATION = 1;
constexpr int TILE_PAIR_ANIMATION = 2;
constexpr int TILE_PAIR_OVERLAY_1 = 3;
constexpr int TILE_PAIR_OVERLAY_2 = 4;
constexpr int TILE_PAIRS = 5;

// An empty image when the pair addresses nothing of the table.
const Image& TileOfPair(const CellTable& tiles, const MapCell& cell, int pair);

// A cell with an animation pair shows it instead of its decoration in the
// second tile phase.
bool IsAnimatedCell(const MapCell& cell);

// The cell's square of the ground layer, its top-left at (px, py) of `dst`.
void PaintGroundCell(Image& dst, const CellTable& tiles, const MapCell& cell, int px, int py,
                     bool tilePhase);
// The cell's square of the overlay layer; black (see-through) where no
// overlay tile covers it.
void PaintOverlayCell(Image& dst, const CellTable& tiles, const MapCell& cell, int px, int py);

}  // namespace arx
