#include "core/PreloadGraphics.h"

#include "common/preload.h"
#include "core/ClientGlobals.h"

namespace arx {

SheetTables sheets;

namespace {

const Image& EmptyCell() {
  static const Image empty;
  return empty;
}

// The 48 by 48 square at (x, y) of the sheet, or an empty image when the
// square is not wholly inside it.
Image CutCell(const Image& sheet, int x, int y) {
  if (x < 0 || y < 0 || x + TILE_SIZE > sheet.width() || y + TILE_SIZE > sheet.height())
    return Image();
  return CutImage(sheet, {x, y, TILE_SIZE, TILE_SIZE});
}

void CutInto(const Image& sheet, CellTable& table) {
  table.Resize(sheet.width() / TILE_SIZE + 1, sheet.height() / TILE_SIZE + 1);
  for (int x = 0; x < table.columns(); ++x)
    for (int y = 0; y < table.rows(); ++y)
      table.Cell(x, y) = CutCell(sheet, x * TILE_SIZE, y * TILE_SIZE);
}

bool LoadTwoDimensional(const std::string& path, CellTable& table, int& width, int& height) {
  Image sheet;
  if (!LoadPngPreloaded(path, sheet)) return false;
  CutInto(sheet, table);
  width = sheet.width();
  height = sheet.height();
  return true;
}

}  // namespace

const Image& CellTable::At(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return EmptyCell();
  return cells_[static_cast<size_t>(row) * columns_ + column];
}

void CellTable::Resize(int columns, int rows) {
  std::vector<Image> resized(static_cast<size_t>(columns) * rows);
  for (int y = 0; y < std::min(rows, rows_); ++y)
    for (int x = 0; x < std::min(columns, columns_); ++x)
      resized[static_cast<size_t>(y) * columns + x] = std::move(Cell(x, y));
  cells_ = std::move(resized);
  columns_ = columns;
  rows_ = rows;
}

const Image& SheetTables::Item(int number) const {
  if (number < 0 || number >= static_cast<int>(itemCells.size())) return EmptyCell();
  return itemCells[number];
}

bool LoadTileSheet(const std::string& path) {
  if (!LoadTwoDimensional(path, sheets.tileCells, sheets.tileSheetWidth, sheets.tileSheetHeight))
    return false;
  const std::string extension = ".png";
  std::string stem = path;
  if (stem.size() >= extension.size() &&
      stem.compare(stem.size() - extension.size(), extension.size(), extension) == 0)
    stem.resize(stem.size() - extension.size());
  LoadExtraTileSheets(stem);
  return true;
}

bool LoadSpriteSheet(const std::string& path) {
  return LoadTwoDimensional(path, sheets.spriteCells, sheets.spriteSheetWidth,
                            sheets.spriteSheetHeight);
}

bool LoadEffectSheet(const std::string& path) {
  return LoadTwoDimensional(path, sheets.effectCells, sheets.effectSheetWidth,
                            sheets.effectSheetHeight);
}

bool LoadItemSheet(const std::string& path) {
  Image sheet;
  if (!LoadPngPreloaded(path, sheet)) return false;
  sheets.itemCells.assign(sheet.height() / TILE_SIZE + 1, Image());
  for (int i = 0; i < static_cast<int>(sheets.itemCells.size()); ++i)
    sheets.itemCells[i] = CutCell(sheet, 0, i * TILE_SIZE);
  sheets.itemSheetWidth = sheet.width();
  sheets.itemSheetHeight = sheet.height();
  return true;
}

void LoadExtraTileSheets(const std::string& stem) {
  CellTable& table = sheets.tileCells;
  for (int i = 1; i <= MAX_EXTRA_TILE_SHEETS; ++i) {
    Image extra;
    if (!LoadPngPreloaded(stem + std::to_string(i) + ".png", extra)) return;
    const int top = sheets.tileSheetHeight;
    const int h = extra.height();
    table.Resize(sheets.tileSheetWidth / TILE_SIZE + 1, (top + h) / TILE_SIZE + 1);
    // The first of these rows is the spare row below the sheet above; it is
    // cut again from the new sheet.
    for (int x = 0; x < table.columns(); ++x)
      for (int y = top / TILE_SIZE; y < table.rows(); ++y)
        table.Cell(x, y) = CutCell(extra, x * TILE_SIZE, y * TILE_SIZE - top);
    sheets.tileSheetHeight += h;
  }
}

}  // namespace arx
