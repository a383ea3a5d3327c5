#pragma once
// Cutting the image sheets into 48 by 48 cells, once at start-up. Every table
// keeps one spare column and row beyond the last whole cell; a cell whose
// square is not wholly inside its sheet is an empty image that draws nothing.

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace arx {

// A two-dimensional table of cut cells, addressed (column, row).
class CellTable {
 public:
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // Any index outside the table reads as an empty cell.
  const Image& At(int column, int row) const;
  Image& Cell(int column, int row) { return cells_[static_cast<size_t>(row) * columns_ + column]; }
  // Keeps every cell that stays inside the new size.
  void Resize(int columns, int rows);

 private:
  int columns_ = 0, rows_ = 0;
  std::vector<Image> cells_;  // row by row
};

struct SheetTables {
  CellTable tileCells;
  CellTable spriteCells;
  std::vector<Image> itemCells;  // item picture number = row of objects.png
  CellTable effectCells;
  int tileSheetWidth = 0, tileSheetHeight = 0;  // height: tiles.png plus extra sheets
  int spriteSheetWidth = 0, spriteSheetHeight = 0;
  int itemSheetWidth = 0, itemSheetHeight = 0;
  int effectSheetWidth = 0, effectSheetHeight = 0;

  // Empty when `number` is out of range.
  const Image& Item(int number) const;
};

extern SheetTables sheets;

// Each returns false, leaving its table as it was, when the sheet does not
// load; the caller decides how the program ends.
// The numbered tile sheets end at the first missing number, or after this many.
constexpr int MAX_EXTRA_TILE_SHEETS = 500;

bool LoadTileSheet(const std::string& path);  // then LoadExtraTileSheets
bool LoadSpriteSheet(const std::string& path);
bool LoadItemSheet(const std::string& path);
bool LoadEffectSheet(const std::string& path);

// Appends "<stem>1.png", "<stem>2.png", ... (up to 500) below the tiles until
// the first number that does not load. Only the columns of tiles.png are kept.
void LoadExtraTileSheets(const std::string& stem = "../data/tiles");

}  // namespace arx
