#pragma once
// The tile catalogue: where each kind of ground, wall, decoration, overlay
// and warp mark sits in the tile grid that the client cuts from "tiles.png"
// and the extra sheets stacked below it ("tiles1.png" continues at row 8).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/canvas.h"

namespace arx::datagen {

struct TileRef {
  int col = 0;
  int row = 0;
  bool operator==(const TileRef&) const = default;
};

constexpr int TILE_COLUMNS = 16;
constexpr int MAIN_TILE_ROWS = 8;
constexpr int EXTRA_TILE_ROWS = 4;

namespace tile {
constexpr TileRef BLACK{0, 0};  // clears the overlay layer
// Ground.
constexpr TileRef GRASS{1, 0}, GRASS2{2, 0}, GRASS3{3, 0}, PATH{4, 0}, SAND{5, 0}, MUD{6, 0},
    STONE_FLOOR{7, 0}, WOOD_FLOOR{8, 0}, COBBLE{9, 0}, FOREST_FLOOR{10, 0}, WATER{11, 0},
    DEEP_WATER{12, 0}, DUNGEON_FLOOR{13, 0}, ROCK_GROUND{14, 0}, BRIDGE{15, 0};
// Walls (ground pictures of blocked cells).
constexpr TileRef STONE_WALL{0, 1}, BRICK_WALL{1, 1}, WOOD_WALL{2, 1}, DUNGEON_WALL{3, 1},
    CLIFF{4, 1}, WINDOW_WALL{5, 1}, SHOP_WALL{6, 1}, HEDGE{7, 1};
// Decorations (drawn see-through over the ground).
constexpr TileRef DOOR{0, 2}, FLOWERS{1, 2}, ROCK{2, 2}, BUSH{3, 2}, BARREL{4, 2}, CRATE{5, 2},
    SIGN{6, 2}, WELL{7, 2}, TABLE{8, 2}, CHEST{9, 2}, TORCH{10, 2}, LAMP{11, 2}, GRAVE{12, 2},
    MUSHROOMS{13, 2}, BONES{14, 2}, FENCE{15, 2};
// Overlays drawn above the walkers, and the tree trunks under them.
constexpr TileRef ROOF_TOP{0, 3}, ROOF_MID{1, 3}, ROOF_BOTTOM{2, 3}, SLATE_TOP{3, 3},
    SLATE_MID{4, 3}, SLATE_BOTTOM{5, 3}, TRUNK{6, 3}, CROWN_UPPER{7, 3}, CROWN_LOWER{8, 3},
    PINE_UPPER{9, 3}, PINE_LOWER{10, 3}, PINE_TRUNK{11, 3}, ARCH{12, 3};
// Warp marks, animation frames and furnishings.
constexpr TileRef STAIRS_DOWN{0, 4}, STAIRS_UP{1, 4}, PORTAL{2, 4}, PORTAL_GLOW{3, 4},
    DOORMAT{4, 4}, RUNE_BARRIER{5, 4}, RUNE_GLOW{6, 4}, WATER_RIPPLE{7, 4}, LILY{8, 4}, REEDS{9, 4},
    COUNTER{10, 4}, SHELF{11, 4}, BED{12, 4}, RUG{13, 4}, ANVIL{14, 4}, CAMPFIRE{15, 4};
constexpr TileRef CAMPFIRE_FLICKER{0, 5}, TORCH_FLICKER{1, 5}, PUDDLE{2, 5}, STUMP{3, 5}, LOG{4, 5},
    HAY{5, 5}, POTTED_PLANT{6, 5}, CANDLES{7, 5};
// The extra sheet: highlands and the deep dungeon.
constexpr TileRef HIGHLAND_GRASS{0, 8}, SNOW{1, 8}, MARBLE{2, 8}, CARPET{3, 8}, PILLAR{4, 8},
    COBWEB{5, 8}, CRYSTAL{6, 8}, CRYSTAL_GLOW{7, 8}, STALAGMITE{8, 8}, IRON_GATE{9, 8},
    STATUE{10, 8}, FOUNTAIN{11, 8}, FOUNTAIN_SPRAY{12, 8}, FLOWER_BED{13, 8}, BOULDER{14, 8},
    CLOUD_STONE{15, 8};
}  // namespace tile

// One named tile, for the catalogue listing and for tests.
struct TileEntry {
  const char* name;
  TileRef ref;
};
const std::vector<TileEntry>& TileCatalogue();

// "tiles.png" (rows 0-7) and "tiles1.png" (rows 8-11), 16 columns each.
Image PaintMainTileSheet(uint32_t seed);
Image PaintExtraTileSheet(uint32_t seed);

}  // namespace arx::datagen
