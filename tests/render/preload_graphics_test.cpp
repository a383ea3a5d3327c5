#include <gtest/gtest.h>

#include "core/PreloadGraphics.h"
#include "render/assets_test_folder.h"

namespace arx {
namespace {

using test::CellColour;
using test::Sheet;

class PreloadGraphics : public ::testing::Test {
 protected:
  test::GameFolder folder;
  test::HeadlessGame game;
};

// The top-left pixel of a cut cell; an empty cell reads as a colour no test
// sheet uses, so a wrong cut fails instead of reading outside the image.
Pixel TopLeft(const Image& cell) { return cell.empty() ? Rgb(255, 255, 255) : cell.at(0, 0); }

// A cell holds its square exactly when the square lies wholly inside the sheet.
void ExpectCut(const CellTable& table, int width, int height, int sheet = 0) {
  ASSERT_EQ(table.columns(), width / 48 + 1);
  ASSERT_EQ(table.rows(), height / 48 + 1);
  for (int x = 0; x < table.columns(); ++x) {
    for (int y = 0; y < table.rows(); ++y) {
      SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
      const Image& cell = table.At(x, y);
      if ((x + 1) * 48 > width || (y + 1) * 48 > height) {
        EXPECT_TRUE(cell.empty());
        continue;
      }
      ASSERT_EQ(cell.width(), 48);
      ASSERT_EQ(cell.height(), 48);
      EXPECT_EQ(cell.at(0, 0), CellColour(x, y, sheet));
      EXPECT_EQ(cell.at(47, 47), CellColour(x, y, sheet));
    }
  }
}

TEST_F(PreloadGraphics, SheetShapes) {
  struct Case {
    int width, height;
  } cases[] = {
      {480, 96},  // 11 x 3: column 10 and row 2 are the spare ones
      {500, 96},  // 11 x 3: column 10 is partial, thus empty
      {96, 100},  // 3 x 3: row 2 is partial
      {47, 47},   // 1 x 1, empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    folder.WritePicture("sheet.png", Sheet(c.width, c.height));
    ASSERT_TRUE(LoadSpriteSheet(folder.Data("sheet.png")));
    ExpectCut(sheets.spriteCells, c.width, c.height);
    EXPECT_EQ(sheets.spriteSheetWidth, c.width);
    EXPECT_EQ(sheets.spriteSheetHeight, c.height);
    ASSERT_TRUE(LoadEffectSheet(folder.Data("sheet.png")));
    ExpectCut(sheets.effectCells, c.width, c.height);
  }
  EXPECT_EQ(sheets.spriteCells.columns(), 1);
  EXPECT_TRUE(sheets.spriteCells.At(-1, 0).empty());
  EXPECT_TRUE(sheets.spriteCells.At(0, 5).empty());
}

TEST_F(PreloadGraphics, ItemSheetUsesTheFirstColumnOnly) {
  folder.WritePicture("objects.png", Sheet(100, 150));
  ASSERT_TRUE(LoadItemSheet(folder.Data("objects.png")));
  ASSERT_EQ(sheets.itemCells.size(), 4u);  // rows 0..2 and the spare
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TopLeft(sheets.Item(i)), CellColour(0, i)) << i;
  EXPECT_TRUE(sheets.Item(3).empty());
  EXPECT_TRUE(sheets.Item(-1).empty());
  EXPECT_TRUE(sheets.Item(4).empty());
  EXPECT_EQ(sheets.itemSheetWidth, 100);
  EXPECT_EQ(sheets.itemSheetHeight, 150);
}

TEST_F(PreloadGraphics, MissingOrBrokenSheetKeepsTheTable) {
  folder.WritePicture("sprites.png", Sheet(96, 96));
  ASSERT_TRUE(LoadSpriteSheet(folder.Data("sprites.png")));
  std::FILE* f = std::fopen(folder.Data("broken.png").c_str(), "wb");
  std::fputs("\x89PNG\r\n\x1a\n not really", f);
  std::fclose(f);
  EXPECT_FALSE(LoadSpriteSheet(folder.Data("broken.png")));
  EXPECT_FALSE(LoadTileSheet(folder.Data("missing.png")));
  EXPECT_FALSE(LoadItemSheet(folder.Data("missing.png")));
  EXPECT_EQ(sheets.spriteCells.columns(), 3);
  EXPECT_EQ(sheets.spriteSheetWidth, 96);
}

TEST_F(PreloadGraphics, ExtraTileSheetsStackBelowUntilTheFirstGap) {
  folder.WritePicture("tiles.png", Sheet(96, 96, 0));
  folder.WritePicture("tiles1.png", Sheet(96, 48, 1));
  folder.WritePicture("tiles3.png", Sheet(96, 48, 3));
  ASSERT_TRUE(LoadTileSheet(folder.Data("tiles.png")));
  EXPECT_EQ(sheets.tileSheetWidth, 96);
  EXPECT_EQ(sheets.tileSheetHeight, 144);
  const CellTable& t = sheets.tileCells;
  ASSERT_EQ(t.columns(), 3);
  ASSERT_EQ(t.rows(), 4);
  EXPECT_EQ(TopLeft(t.At(1, 1)), CellColour(1, 1, 0));
  // Row 2, the spare row of tiles.png, now holds row 0 of tiles1.png.
  EXPECT_EQ(TopLeft(t.At(0, 2)), CellColour(0, 0, 1));
  EXPECT_EQ(TopLeft(t.At(1, 2)), CellColour(1, 0, 1));
  EXPECT_TRUE(t.At(2, 2).empty());
  EXPECT_TRUE(t.At(0, 3).empty());
}

TEST_F(PreloadGraphics, WiderExtraSheetAddsOnlyTheBaseColumns) {
  folder.WritePicture("tiles.png", Sheet(96, 48, 0));
  folder.WritePicture("tiles1.png", Sheet(240, 96, 1));
  ASSERT_TRUE(LoadTileSheet(folder.Data("tiles.png")));
  const CellTable& t = sheets.tileCells;
  ASSERT_EQ(t.columns(), 3);
  ASSERT_EQ(t.rows(), 4);
  EXPECT_EQ(sheets.tileSheetHeight, 144);
  EXPECT_EQ(TopLeft(t.At(0, 0)), CellColour(0, 0, 0));
  EXPECT_EQ(TopLeft(t.At(1, 2)), CellColour(1, 1, 1));
  // The spare column is cut from the wider sheet; its columns 3 and 4 are dropped.
  EXPECT_EQ(TopLeft(t.At(2, 1)), CellColour(2, 0, 1));
  EXPECT_TRUE(t.At(3, 1).empty());
}

}  // namespace
}  // namespace arx
