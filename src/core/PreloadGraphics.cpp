/*
 * Fills the global sheet tables with cells cut from the image files. Tiles, sprites and effects
 * keep their two-dimensional tables, while items are reduced to a single column. The extra tile
 * sheets extend the tile table, so they come after the main tile sheet.
 */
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

}  // namespace

const Image& SheetTables::Item(int number) const {
  if (number < 0 || number >= static_cast<int>(itemCells.size())) return EmptyCell();
  return itemCells[number];
}

bool LoadTileSheet(const std::string& path) {
  TileTable table;
  if (!LoadTileTable(path, table)) return false;
  sheets.tileCells = std::move(table.cells);
  sheets.tileSheetWidth = table.width;
  sheets.tileSheetHeight = table.height;
  return true;
}

bool LoadSpriteSheet(const std::string& path) {
  return LoadCellsPreloaded(path, sheets.spriteCells, sheets.spriteSheetWidth,
                            sheets.spriteSheetHeight);
}

bool LoadEffectSheet(const std::string& path) {
  return LoadCellsPreloaded(path, sheets.effectCells, sheets.effectSheetWidth,
                            sheets.effectSheetHeight);
}

bool LoadItemSheet(const std::string& path) {
  // One column: the first column of the cut sheet.
  CellTable cells;
  int width = 0, height = 0;
  if (!LoadCellsPreloaded(path, cells, width, height)) return false;
  // One entry more than the whole rows: a sheet 96 pixels high gives entries 0 to 2, the last
  // being the spare. Cell does not check its index, so this count must not exceed the rows that
  // were cut.
  sheets.itemCells.assign(height / TILE_SIZE + 1, Image());
  for (int i = 0; i < static_cast<int>(sheets.itemCells.size()); ++i)
    sheets.itemCells[i] = std::move(cells.Cell(0, i));
  sheets.itemSheetWidth = width;
  sheets.itemSheetHeight = height;
  return true;
}

void LoadExtraTileSheets(const std::string& stem) {
  // The cells are moved out and back to avoid copying every image. The width is not written back,
  // as extra sheets add rows only.
  TileTable table{std::move(sheets.tileCells), sheets.tileSheetWidth, sheets.tileSheetHeight};
  AppendExtraTileSheets(stem, table);
  sheets.tileCells = std::move(table.cells);
  sheets.tileSheetHeight = table.height;
}

}  // namespace arx
