#pragma once
// Sheets cut into 48 by 48 cells, and the tile table of the map layers (the
// tile sheet with its numbered extra sheets below it). Shared by the client
// and the map editor, so both cut and address tiles alike. Every table keeps
// one spare column and row beyond the last whole cell; a cell whose square is
// not wholly inside its sheet is an empty image that draws nothing.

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

// The 48 by 48 square at (x, y) of the sheet, or an empty image when the
// square is not wholly inside it.
Image CutCell(const Image& sheet, int x, int y);
void CutInto(const Image& sheet, CellTable& table);

// The tile table and the pixel size of what it was cut from.
struct TileTable {
  CellTable cells;
  int width = 0, height = 0;  // height: the tile sheet plus its extra sheets
};

constexpr int MAX_EXTRA_TILE_SHEETS = 500;

// The tile sheet at `path` ("<stem>.png"), then "<stem>1.png", "<stem>2.png",
// ... appended below it until the first number that does not load. False,
// leaving the table as it was, when the tile sheet itself does not load.
bool LoadTileTable(const std::string& path, TileTable& table);
// Only the extra sheets, appended below what the table holds. Only the
// columns of the first sheet are kept.
void AppendExtraTileSheets(const std::string& stem, TileTable& table);

}  // namespace arx
