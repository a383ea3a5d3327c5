/*
 * Draws one map cell by looking up its tile pairs with TileOfPair and stacking the images. Each
 * painter starts with an opaque tile that replaces the old pixels, then adds keyed tiles, so the
 * order of the calls decides what ends up on top.
 */
#include "common/map_cell_draw.h"

#include "common/cell_kinds.h"

namespace arx {

const Image& TileOfPair(const CellTable& tiles, const MapCell& cell, int pair) {
  if (pair < 0 || pair >= TILE_PAIRS) return tiles.At(-1, -1);
  return tiles.At(cell.tiles[2 * pair], cell.tiles[2 * pair + 1]);
}

bool IsAnimatedCell(const MapCell& cell) {
  return cell.tiles[2 * TILE_PAIR_ANIMATION] != 0 || cell.tiles[2 * TILE_PAIR_ANIMATION + 1] != 0;
}

void PaintGroundCell(Image& dst, const CellTable& tiles, const MapCell& cell, int px, int py,
                     bool tilePhase) {
  DrawOpaque(dst, TileOfPair(tiles, cell, TILE_PAIR_GROUND), px, py);
  if (tilePhase) DrawKeyed(dst, TileOfPair(tiles, cell, TILE_PAIR_ANIMATION), px, py);
  // Without an animation pair the decoration stays in both phases; an open door shows none in
  // either.
  if ((!tilePhase || !IsAnimatedCell(cell)) && !IsOpenDoor(cell))
    DrawKeyed(dst, TileOfPair(tiles, cell, TILE_PAIR_DECORATION), px, py);
}

void PaintOverlayCell(Image& dst, const CellTable& tiles, const MapCell& cell, int px, int py) {
  // Tile (0, 0) is the blank tile: it clears the square first.
  DrawOpaque(dst, tiles.At(0, 0), px, py);
  DrawKeyed(dst, TileOfPair(tiles, cell, TILE_PAIR_OVERLAY_1), px, py);
  DrawKeyed(dst, TileOfPair(tiles, cell, TILE_PAIR_OVERLAY_2), px, py);
}

}  // namespace arx
