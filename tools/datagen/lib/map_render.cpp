/*
 * Composes a map into one picture of 48-pixel cells. The first pass lays tile pair 0 opaque and
 * pair 1 keyed over it; the second lays the overlay pairs 3 and 4 on top. Pair 2, the animation
 * tile, is not drawn.
 */
#include "map_render.h"

namespace arx::datagen {

namespace {

constexpr int S = 48;

void DrawTile(Image& dst, const Image& tiles, int col, int row, int x, int y, bool keyed) {
  // A reference outside the sheet draws nothing, so the cell keeps whatever earlier layers put
  // there.
  if (col < 0 || row < 0 || (col + 1) * S > tiles.width() || (row + 1) * S > tiles.height()) return;
  Rect from{col * S, row * S, S, S};
  if (keyed)
    DrawKeyed(dst, tiles, from, x, y);
  else
    DrawOpaque(dst, tiles, from, x, y);
}

}  // namespace

Image RenderMap(const MapFile& map, const Image& tiles) {
  Image out(MAP_SIZE * S, MAP_SIZE * S);
  for (int pass = 0; pass < 2; ++pass) {
    for (int x = 0; x < MAP_SIZE; ++x) {
      for (int y = 0; y < MAP_SIZE; ++y) {
        const MapCell& c = map.cells[x][y];
        if (pass == 0) {
          DrawTile(out, tiles, c.tiles[0], c.tiles[1], x * S, y * S, false);
          DrawTile(out, tiles, c.tiles[2], c.tiles[3], x * S, y * S, true);
        } else {
          DrawTile(out, tiles, c.tiles[6], c.tiles[7], x * S, y * S, true);
          DrawTile(out, tiles, c.tiles[8], c.tiles[9], x * S, y * S, true);
        }
      }
    }
  }
  return out;
}

}  // namespace arx::datagen
