// The four cut sheets in the shapes the client's loader and renderer expect.
#include "lib/sheets.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "lib/item_art.h"
#include "lib/sprites.h"
#include "lib/tiles.h"

namespace arx::datagen {
namespace {

// Stops at the first nonzero pixel, so false means all 2304 pixels of the cell are zero. Column
// and row are counted in 48-pixel cells: cell (3, 0) covers x 144 to 191 and y 0 to 47. Nothing
// here checks bounds, so callers must pass a cell that lies inside the sheet.
bool CellPainted(const Image& sheet, int col, int row) {
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x)
      if (sheet.at(col * 48 + x, row * 48 + y) != 0) return true;
  return false;
}

// Folds the pixels row by row into one number, so the position of a pixel counts as well as its
// value. Identical cells give identical hashes, which lets the tests find duplicates with a set
// instead of comparing every pair of cells. Unsigned arithmetic wraps on overflow, so the result
// is well defined.
uint64_t CellHash(const Image& sheet, int col, int row) {
  uint64_t h = 1469598103934665603ULL;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) h = (h ^ sheet.at(col * 48 + x, row * 48 + y)) * 1099511628211ULL;
  return h;
}

class Sheets : public ::testing::Test {
 protected:
  // Painting happens once for the whole suite and the tests share the result through const access.
  // Each image is moved out of the painter's list and keyed by its file name.
  static void SetUpTestSuite() {
    sheets_ = new std::map<std::string, Image>;
    for (NamedImage& n : PaintAllPictures(3)) (*sheets_)[n.file] = std::move(n.image);
  }
  static void TearDownTestSuite() { delete sheets_; }
  // Uses at() because a missing name then throws and fails the test, where operator[] would
  // quietly insert an empty image.
  static const Image& Get(const char* f) { return sheets_->at(f); }
  static std::map<std::string, Image>* sheets_;
};
std::map<std::string, Image>* Sheets::sheets_ = nullptr;

TEST_F(Sheets, SheetsAreWholeCellsInTheExpectedShape) {
  struct Case {
    const char* file;
    // The column count must match exactly, while the row count is a lower bound, so a sheet can
    // grow downwards without breaking this test.
    int columns, minRows;
  } cases[] = {{"tiles.png", TILE_COLUMNS, MAIN_TILE_ROWS},
               {"tiles1.png", TILE_COLUMNS, EXTRA_TILE_ROWS},
               {"sprites.png", 16, 44},
               {"objects.png", 1, 40},
               {"effects.png", 8, 12}};
  for (const Case& c : cases) {
    const Image& img = Get(c.file);
    EXPECT_EQ(img.width(), c.columns * 48) << c.file;
    // Checked separately because the division below truncates and would hide a partly filled last
    // row. For sprites.png the three checks ask for a width of 768 and a height that is a multiple
    // of 48 and at least 2112.
    EXPECT_EQ(img.height() % 48, 0) << c.file;
    EXPECT_GE(img.height() / 48, c.minRows) << c.file;
  }
  // Extra sheets continue the grid below tiles.png, so they keep its width.
  EXPECT_EQ(Get("tiles1.png").width(), Get("tiles.png").width());
}

TEST_F(Sheets, FirstTileIsEntirelyBlackForClearingTheOverlay) {
  EXPECT_FALSE(CellPainted(Get("tiles.png"), 0, 0));
}

TEST_F(Sheets, EveryCataloguedTileIsPaintedAndDistinct) {
  // One set serves both tile sheets, so a tile in tiles1.png that repeats one in tiles.png is
  // caught too.
  std::set<uint64_t> seen;
  for (const TileEntry& t : TileCatalogue()) {
    // The black tile is all zero pixels, which CellPainted reports as unpainted.
    if (t.ref == tile::BLACK) continue;
    // Catalogue rows run on across both sheets. A row equal to MAIN_TILE_ROWS is therefore row 0
    // of tiles1.png, and the offset has to be removed before any pixel is looked up.
    bool extra = t.ref.row >= MAIN_TILE_ROWS;
    const Image& sheet = Get(extra ? "tiles1.png" : "tiles.png");
    int row = extra ? t.ref.row - MAIN_TILE_ROWS : t.ref.row;
    // Means that the cell's bottom edge may touch the sheet's height but not pass it. It is an
    // ASSERT because the next checks read those pixels.
    ASSERT_LT((row + 1) * 48, sheet.height() + 1) << t.name;
    EXPECT_TRUE(CellPainted(sheet, t.ref.col, row)) << t.name;
    EXPECT_TRUE(seen.insert(CellHash(sheet, t.ref.col, row)).second) << t.name << " repeats a tile";
  }
}

TEST_F(Sheets, GroundTilesAreOpaqueSoTheGroundLayerHasNoHoles) {
  const TileRef grounds[] = {tile::GRASS, tile::PATH,        tile::SAND,       tile::MUD,
                             tile::WATER, tile::STONE_FLOOR, tile::WOOD_FLOOR, tile::DUNGEON_FLOOR};
  const Image& sheet = Get("tiles.png");
  for (TileRef g : grounds)
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x)
        ASSERT_NE(sheet.at(g.col * 48 + x, g.row * 48 + y), 0u) << g.col << "," << g.row;
}

TEST_F(Sheets, EveryLookHasAllSixteenFramesAndLooksDifferent) {
  const Image& sprites = Get("sprites.png");
  int rows = sprites.height() / 48;
  EXPECT_FALSE(CellPainted(sprites, 3, 0)) << "row 0 is never drawn";
  std::set<uint64_t> looks;
  for (int row = 1; row < rows; ++row) {
    for (int col = 0; col < 16; ++col)
      EXPECT_TRUE(CellPainted(sprites, col, row)) << row << "," << col;
    // Walking frames differ from each other and from the action frame.
    for (int group = 0; group < 4; ++group) {
      // Columns 0 to 11 form four groups of three: two walking frames, then the action frame.
      // Group 1, for example, is columns 3, 4 and 5.
      uint64_t a = CellHash(sprites, group * 3, row), b = CellHash(sprites, group * 3 + 1, row),
               act = CellHash(sprites, group * 3 + 2, row);
      EXPECT_NE(a, b) << "row " << row << " group " << group;
      EXPECT_NE(a, act) << "row " << row << " group " << group;
    }
    // Column 3, the first frame of the second group, stands for the whole look when rows are
    // compared with each other.
    EXPECT_TRUE(looks.insert(CellHash(sprites, 3, row)).second) << "row " << row;
  }
  // Rows a guild may buy.
  for (int row : {1, 2, 3, 4, 5, 9, 11, 12, 20, 27, 36, 43}) EXPECT_LT(row, rows);
  // The catalogue has no entry for the blank row 0, hence the extra one.
  EXPECT_EQ(static_cast<int>(SpriteCatalogue().size()) + 1, rows);
}

TEST_F(Sheets, ItemsAndEffectsArePaintedWhereTheCataloguesSay) {
  const Image& objects = Get("objects.png");
  // Row i of the sheet belongs to catalogue entry i. The counts must agree before the loop uses
  // the row number as an index into the catalogue.
  ASSERT_EQ(objects.height() / 48, static_cast<int>(ItemCatalogue().size()));
  std::set<uint64_t> items;
  for (int i = 0; i < objects.height() / 48; ++i) {
    EXPECT_TRUE(CellPainted(objects, 0, i)) << ItemCatalogue()[i];
    EXPECT_TRUE(items.insert(CellHash(objects, 0, i)).second) << ItemCatalogue()[i];
  }
  for (const char* kind : {"short sword", "leather vest", "health potion", "blood potion",
                           "silver coin", "gold key", "iron helmet"})
    EXPECT_GE(ItemPictureOf(kind), 0) << kind;
  const Image& effects = Get("effects.png");
  ASSERT_EQ(effects.height() / 48, static_cast<int>(EffectCatalogue().size()));
  for (int row = 0; row < effects.height() / 48; ++row) {
    std::set<uint64_t> frames;
    for (int f = 0; f < EFFECT_FRAMES; ++f) {
      EXPECT_TRUE(CellPainted(effects, f, row)) << EffectCatalogue()[row] << " frame " << f;
      frames.insert(CellHash(effects, f, row));
    }
    // The set drops identical frames, so a size of two means at least one frame differs from
    // another.
    EXPECT_GE(frames.size(), 2u) << EffectCatalogue()[row] << " does not animate";
  }
}

TEST_F(Sheets, AnimationTilesDifferFromTheirStillPartners) {
  const Image& sheet = Get("tiles.png");
  const std::pair<TileRef, TileRef> pairs[] = {{tile::PORTAL, tile::PORTAL_GLOW},
                                               {tile::CAMPFIRE, tile::CAMPFIRE_FLICKER},
                                               {tile::TORCH, tile::TORCH_FLICKER},
                                               {tile::RUNE_BARRIER, tile::RUNE_GLOW}};
  for (auto [still, moving] : pairs)
    EXPECT_NE(CellHash(sheet, still.col, still.row), CellHash(sheet, moving.col, moving.row));
  // The water ripple is see-through apart from its crests.
  int painted = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x)
      painted += sheet.at(tile::WATER_RIPPLE.col * 48 + x, tile::WATER_RIPPLE.row * 48 + y) != 0;
  // Between 21 and 575 of the 2304 pixels may be painted: enough for the ripple to show, yet under
  // a quarter of the tile so the water below stays visible.
  EXPECT_GT(painted, 20);
  EXPECT_LT(painted, 48 * 48 / 4);
}

}  // namespace
}  // namespace arx::datagen
