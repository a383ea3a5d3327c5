/*
 * Cuts sheets into grids of tile-sized images and stacks numbered extra sheets under a first one.
 * LoadTileTable fills the table, then AppendExtraTileSheets grows it through Resize and fills the
 * new rows with CutCell. The table's pixel width and height, not its cell counts, decide where the
 * next sheet goes.
 */
#include "common/cell_table.h"

#include <algorithm>

#include "common/geometry.h"
#include "common/png_io.h"
#include "common/preload.h"

namespace arx {
namespace {

const Image& EmptyCell() {
  // Static, so the reference At returns stays valid after the call.
  static const Image empty;
  return empty;
}

}  // namespace

const Image& CellTable::At(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return EmptyCell();
  return cells_[static_cast<size_t>(row) * columns_ + column];
}

void CellTable::Resize(int columns, int rows) {
  std::vector<Image> resized(static_cast<size_t>(columns) * rows);
  // Cell still indexes with the old columns_ here, so the sizes may change only after the moves.
  for (int y = 0; y < std::min(rows, rows_); ++y)
    for (int x = 0; x < std::min(columns, columns_); ++x)
      resized[static_cast<size_t>(y) * columns + x] = std::move(Cell(x, y));
  cells_ = std::move(resized);
  columns_ = columns;
  rows_ = rows;
}

Image CutCell(const Image& sheet, int x, int y) {
  if (x < 0 || y < 0 || x + TILE_SIZE > sheet.width() || y + TILE_SIZE > sheet.height())
    return Image();
  return CutImage(sheet, {x, y, TILE_SIZE, TILE_SIZE});
}

void CutInto(const Image& sheet, CellTable& table) {
  // A sheet 100 pixels wide gives 100 / 48 + 1 = 3 columns; the third would span 96 to 144, so
  // CutCell leaves it empty.
  table.Resize(sheet.width() / TILE_SIZE + 1, sheet.height() / TILE_SIZE + 1);
  for (int x = 0; x < table.columns(); ++x)
    for (int y = 0; y < table.rows(); ++y)
      table.Cell(x, y) = CutCell(sheet, x * TILE_SIZE, y * TILE_SIZE);
}

bool LoadTileTable(const std::string& path, TileTable& table) {
  if (!LoadCellsPreloaded(path, table.cells, table.width, table.height)) return false;
  const std::string extension = ".png";
  std::string stem = path;
  // The length test comes first because the unsigned subtraction would wrap on a shorter path.
  if (stem.size() >= extension.size() &&
      stem.compare(stem.size() - extension.size(), extension.size(), extension) == 0)
    stem.resize(stem.size() - extension.size());
  AppendExtraTileSheets(stem, table);
  return true;
}

void AppendExtraTileSheets(const std::string& stem, TileTable& table) {
  CellTable& cells = table.cells;
  for (int i = 1; i <= MAX_EXTRA_TILE_SHEETS; ++i) {
    Image extra;
    if (!LoadPngPreloaded(stem + std::to_string(i) + ".png", extra)) return;
    // With top 96, row 2 is cut from y 0 of the extra sheet and row 3 from y 48.
    const int top = table.height;
    const int h = extra.height();
    cells.Resize(table.width / TILE_SIZE + 1, (top + h) / TILE_SIZE + 1);
    // The first of these rows is the spare row below the sheet above; it is
    // cut again from the new sheet.
    for (int x = 0; x < cells.columns(); ++x)
      for (int y = top / TILE_SIZE; y < cells.rows(); ++y)
        cells.Cell(x, y) = CutCell(extra, x * TILE_SIZE, y * TILE_SIZE - top);
    table.height += h;
  }
}

}  // namespace arx
