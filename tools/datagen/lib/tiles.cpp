/*
 * Builds the two tile sheets and the public tile list from one table, so a tile's name, grid cell
 * and picture stay together. For a sheet, the table is walked, entries outside the wanted rows are
 * passed over, and each remaining painter fills its own small image, which is then placed in its
 * cell. The seed handed to a painter depends on the cell, so one sheet seed repeats the same
 * pictures while neighbouring cells get different seeds. The table and the list are built on first
 * use and shared by later calls.
 */
#include "tiles.h"

#include <functional>

#include "paint.h"
#include "tile_painters.h"

namespace arx::datagen {

namespace {

using Painter = std::function<void(Image&, uint32_t)>;

// One row of the table. The entries are brace-initialised by position, so the order of these
// fields must match the order used in Definitions().
struct TileDef {
  // Points at a string literal, which lives as long as the program, so TileCatalogue() can copy
  // the bare pointer.
  const char* name;
  // Row in the whole grid, not in one sheet: rows 0 to 7 belong to the main sheet and 8 to 11 to
  // the extra one.
  TileRef ref;
  // Takes the cell image and its seed. Painters with a fixed picture leave the seed unnamed in
  // their lambda.
  Painter paint;
};

// The one place to register a tile. The lambdas give painters with different parameters a common
// signature and bind the colours, sizes and flags, so one painter can serve several cells:
// PaintRoof makes six, from two colours and three parts. An entry that adds to s moves that
// painter to another seed. "black" has an empty body, so its cell keeps the see-through black it
// starts with.
const std::vector<TileDef>& Definitions() {
  using namespace tile;
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers.
  static const std::vector<TileDef> defs = {
      {"black", BLACK, [](Image&, uint32_t) {}},
      {"grass", GRASS, [](Image& c, uint32_t s) { PaintGrass(c, s, Rgb(78, 148, 64)); }},
      {"grass2", GRASS2, [](Image& c, uint32_t s) { PaintGrass(c, s + 1, Rgb(84, 152, 66)); }},
      {"grass3", GRASS3, [](Image& c, uint32_t s) { PaintGrass(c, s + 2, Rgb(94, 150, 62)); }},
      {"path", PATH, [](Image& c, uint32_t s) { PaintPath(c, s); }},
      {"sand", SAND, [](Image& c, uint32_t s) { PaintSand(c, s); }},
      {"mud", MUD, [](Image& c, uint32_t s) { PaintMud(c, s); }},
      {"stone floor", STONE_FLOOR,
       [](Image& c, uint32_t s) { PaintFlagstones(c, s, Rgb(150, 146, 140), 24); }},
      {"wood floor", WOOD_FLOOR,
       [](Image& c, uint32_t s) { PaintPlanks(c, s, Rgb(164, 116, 70)); }},
      {"cobble", COBBLE,
       [](Image& c, uint32_t s) { PaintFlagstones(c, s, Rgb(140, 132, 124), 12); }},
      {"forest floor", FOREST_FLOOR,
       [](Image& c, uint32_t s) { PaintGrass(c, s + 3, Rgb(52, 104, 50)); }},
      {"water", WATER, [](Image& c, uint32_t s) { PaintWater(c, s, Rgb(58, 118, 190)); }},
      {"deep water", DEEP_WATER,
       [](Image& c, uint32_t s) { PaintWater(c, s + 1, Rgb(36, 80, 150)); }},
      {"dungeon floor", DUNGEON_FLOOR,
       [](Image& c, uint32_t s) { PaintFlagstones(c, s, Rgb(124, 114, 102), 16); }},
      {"rock ground", ROCK_GROUND,
       [](Image& c, uint32_t s) { PaintNoiseGround(c, Rgb(128, 120, 110), 0.4, 8, s); }},
      {"bridge", BRIDGE, [](Image& c, uint32_t s) { PaintPlanks(c, s + 4, Rgb(150, 104, 60)); }},
      {"stone wall", STONE_WALL,
       [](Image& c, uint32_t s) { PaintFlagstones(c, s, Rgb(120, 118, 122), 16); }},
      {"brick wall", BRICK_WALL,
       [](Image& c, uint32_t s) { PaintBrickWall(c, s, Rgb(176, 132, 100)); }},
      {"wood wall", WOOD_WALL, [](Image& c, uint32_t s) { PaintWoodWall(c, s); }},
      {"dungeon wall", DUNGEON_WALL, [](Image& c, uint32_t s) { PaintDungeonWall(c, s); }},
      {"cliff", CLIFF, [](Image& c, uint32_t s) { PaintCliff(c, s); }},
      {"window wall", WINDOW_WALL, [](Image& c, uint32_t s) { PaintWindowWall(c, s); }},
      {"shop wall", SHOP_WALL, [](Image& c, uint32_t s) { PaintShopWall(c, s); }},
      {"hedge", HEDGE, [](Image& c, uint32_t s) { PaintHedge(c, s); }},
      {"door", DOOR, [](Image& c, uint32_t) { PaintDoor(c, false); }},
      {"flowers", FLOWERS, [](Image& c, uint32_t s) { PaintFlowers(c, s); }},
      {"rock", ROCK, [](Image& c, uint32_t s) { PaintRock(c, s, 1.0); }},
      {"bush", BUSH, [](Image& c, uint32_t s) { PaintBush(c, s); }},
      {"barrel", BARREL, [](Image& c, uint32_t) { PaintBarrel(c); }},
      {"crate", CRATE, [](Image& c, uint32_t) { PaintCrate(c); }},
      {"sign", SIGN, [](Image& c, uint32_t) { PaintSign(c); }},
      {"well", WELL, [](Image& c, uint32_t) { PaintWell(c); }},
      {"table", TABLE, [](Image& c, uint32_t) { PaintTable(c); }},
      {"chest", CHEST, [](Image& c, uint32_t) { PaintChest(c); }},
      {"torch", TORCH, [](Image& c, uint32_t) { PaintTorch(c, false); }},
      {"lamp", LAMP, [](Image& c, uint32_t) { PaintLamp(c); }},
      {"grave", GRAVE, [](Image& c, uint32_t) { PaintGrave(c); }},
      {"mushrooms", MUSHROOMS, [](Image& c, uint32_t s) { PaintMushrooms(c, s); }},
      {"bones", BONES, [](Image& c, uint32_t) { PaintBones(c); }},
      {"fence", FENCE, [](Image& c, uint32_t) { PaintFence(c); }},
      {"roof top", ROOF_TOP, [](Image& c, uint32_t) { PaintRoof(c, Rgb(170, 64, 50), 0); }},
      {"roof middle", ROOF_MID, [](Image& c, uint32_t) { PaintRoof(c, Rgb(170, 64, 50), 1); }},
      {"roof bottom", ROOF_BOTTOM, [](Image& c, uint32_t) { PaintRoof(c, Rgb(170, 64, 50), 2); }},
      {"slate top", SLATE_TOP, [](Image& c, uint32_t) { PaintRoof(c, Rgb(84, 96, 130), 0); }},
      {"slate middle", SLATE_MID, [](Image& c, uint32_t) { PaintRoof(c, Rgb(84, 96, 130), 1); }},
      {"slate bottom", SLATE_BOTTOM, [](Image& c, uint32_t) { PaintRoof(c, Rgb(84, 96, 130), 2); }},
      {"trunk", TRUNK, [](Image& c, uint32_t) { PaintTrunk(c, false); }},
      {"crown upper", CROWN_UPPER, [](Image& c, uint32_t s) { PaintCrown(c, true, false, s); }},
      {"crown lower", CROWN_LOWER, [](Image& c, uint32_t s) { PaintCrown(c, false, false, s); }},
      {"pine upper", PINE_UPPER, [](Image& c, uint32_t s) { PaintCrown(c, true, true, s); }},
      {"pine lower", PINE_LOWER, [](Image& c, uint32_t s) { PaintCrown(c, false, true, s); }},
      {"pine trunk", PINE_TRUNK, [](Image& c, uint32_t) { PaintTrunk(c, true); }},
      {"arch", ARCH, [](Image& c, uint32_t) { PaintArch(c); }},
      {"stairs down", STAIRS_DOWN, [](Image& c, uint32_t) { PaintStairs(c, true); }},
      {"stairs up", STAIRS_UP, [](Image& c, uint32_t) { PaintStairs(c, false); }},
      {"portal", PORTAL, [](Image& c, uint32_t) { PaintPortal(c, false); }},
      {"portal glow", PORTAL_GLOW, [](Image& c, uint32_t) { PaintPortal(c, true); }},
      {"doormat", DOORMAT, [](Image& c, uint32_t) { PaintDoormat(c); }},
      {"rune barrier", RUNE_BARRIER, [](Image& c, uint32_t) { PaintRuneBarrier(c, false); }},
      {"rune glow", RUNE_GLOW, [](Image& c, uint32_t) { PaintRuneBarrier(c, true); }},
      {"water ripple", WATER_RIPPLE, [](Image& c, uint32_t s) { PaintRipple(c, s); }},
      {"lily", LILY, [](Image& c, uint32_t) { PaintLily(c); }},
      {"reeds", REEDS, [](Image& c, uint32_t s) { PaintReeds(c, s); }},
      {"counter", COUNTER, [](Image& c, uint32_t) { PaintCounter(c); }},
      {"shelf", SHELF, [](Image& c, uint32_t) { PaintShelf(c); }},
      {"bed", BED, [](Image& c, uint32_t) { PaintBed(c); }},
      {"rug", RUG, [](Image& c, uint32_t) { PaintRug(c); }},
      {"anvil", ANVIL, [](Image& c, uint32_t) { PaintAnvil(c); }},
      {"campfire", CAMPFIRE, [](Image& c, uint32_t) { PaintCampfire(c, false); }},
      {"campfire flicker", CAMPFIRE_FLICKER, [](Image& c, uint32_t) { PaintCampfire(c, true); }},
      {"torch flicker", TORCH_FLICKER, [](Image& c, uint32_t) { PaintTorch(c, true); }},
      {"puddle", PUDDLE, [](Image& c, uint32_t) { PaintPuddle(c); }},
      {"stump", STUMP, [](Image& c, uint32_t) { PaintStump(c); }},
      {"log", LOG, [](Image& c, uint32_t) { PaintLog(c); }},
      {"hay", HAY, [](Image& c, uint32_t s) { PaintHay(c, s); }},
      {"potted plant", POTTED_PLANT, [](Image& c, uint32_t) { PaintPottedPlant(c); }},
      {"candles", CANDLES, [](Image& c, uint32_t) { PaintCandles(c); }},
      {"highland grass", HIGHLAND_GRASS,
       [](Image& c, uint32_t s) { PaintGrass(c, s + 9, Rgb(120, 150, 80)); }},
      {"snow", SNOW,
       [](Image& c, uint32_t s) { PaintNoiseGround(c, Rgb(236, 240, 248), 0.1, 8, s); }},
      {"marble", MARBLE,
       [](Image& c, uint32_t s) { PaintFlagstones(c, s, Rgb(220, 214, 206), 24); }},
      {"carpet", CARPET,
       [](Image& c, uint32_t s) { PaintNoiseGround(c, Rgb(140, 36, 48), 0.12, 4, s); }},
      {"pillar", PILLAR, [](Image& c, uint32_t) { PaintPillar(c); }},
      {"cobweb", COBWEB, [](Image& c, uint32_t) { PaintCobweb(c); }},
      {"crystal", CRYSTAL, [](Image& c, uint32_t) { PaintCrystal(c, false); }},
      {"crystal glow", CRYSTAL_GLOW, [](Image& c, uint32_t) { PaintCrystal(c, true); }},
      {"stalagmite", STALAGMITE, [](Image& c, uint32_t) { PaintStalagmite(c); }},
      {"iron gate", IRON_GATE, [](Image& c, uint32_t) { PaintDoor(c, true); }},
      {"statue", STATUE, [](Image& c, uint32_t) { PaintStatue(c); }},
      {"fountain", FOUNTAIN, [](Image& c, uint32_t) { PaintFountain(c, false); }},
      {"fountain spray", FOUNTAIN_SPRAY, [](Image& c, uint32_t) { PaintFountain(c, true); }},
      {"flower bed", FLOWER_BED, [](Image& c, uint32_t s) { PaintFlowerBed(c, s); }},
      {"boulder", BOULDER, [](Image& c, uint32_t s) { PaintRock(c, s + 3, 1.35); }},
      {"cloud stone", CLOUD_STONE, [](Image& c, uint32_t s) { PaintCloudStone(c, s); }},
  };
  return defs;
}

// Paints the grid rows from firstRow up to, but not including, firstRow + rows. Cells without a
// table entry stay as the new sheet image left them. If two entries named the same cell, the later
// one would be drawn over the earlier.
Image PaintSheet(int firstRow, int rows, uint32_t seed) {
  // 768 pixels wide; 384 high for the 8 main rows and 192 for the 4 extra rows.
  Image sheet(TILE_COLUMNS * 48, rows * 48);
  for (const TileDef& d : Definitions()) {
    // An entry whose row lies in neither sheet's range is passed over silently. Columns are not
    // tested, so a ref must keep to columns 0 to 15.
    if (d.ref.row < firstRow || d.ref.row >= firstRow + rows) continue;
    // A fresh image per tile gives the painter the empty start it relies on and keeps strokes that
    // run past the edge out of neighbouring cells.
    Image cell(48, 48);
    // Uses the row in the whole grid, so the two sheets get different seeds from the same
    // argument: GRASS at 1,0 gets seed + 31 and SNOW at 1,8 gets seed + 31 + 136. Within these 12
    // rows no two cells share an offset, since 31 columns' worth would need a row difference of
    // 31. Moving a tile to another cell changes its seed, and with it the look of a seeded
    // picture.
    d.paint(cell, seed + d.ref.col * 31 + d.ref.row * 17);
    // The row is made relative to the sheet: STATUE at 10,8 lands at x 480, y 0 of the extra
    // sheet.
    DrawOpaque(sheet, cell, d.ref.col * 48, (d.ref.row - firstRow) * 48);
  }
  return sheet;
}

}  // namespace

// The table without its painters, in table order rather than sorted by cell.
const std::vector<TileEntry>& TileCatalogue() {
  // The lambda runs once, during the first call, because it initialises a static.
  static const std::vector<TileEntry> entries = [] {
    std::vector<TileEntry> out;
    for (const TileDef& d : Definitions()) out.push_back({d.name, d.ref});
    return out;
  }();
  return entries;
}

Image PaintMainTileSheet(uint32_t seed) { return PaintSheet(0, MAIN_TILE_ROWS, seed); }

// Starts where the main sheet stops, so raising MAIN_TILE_ROWS also moves the first row of this
// sheet.
Image PaintExtraTileSheet(uint32_t seed) {
  return PaintSheet(MAIN_TILE_ROWS, EXTRA_TILE_ROWS, seed);
}

}  // namespace arx::datagen
