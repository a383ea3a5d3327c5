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

bool LoadTwoDimensional(const std::string& path, CellTable& table, int& width, int& height) {
  Image sheet;
  if (!LoadPngPreloaded(path, sheet)) return false;
  CutInto(sheet, table);
  width = sheet.width();
  height = sheet.height();
  return true;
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
  TileTable table{std::move(sheets.tileCells), sheets.tileSheetWidth, sheets.tileSheetHeight};
  AppendExtraTileSheets(stem, table);
  sheets.tileCells = std::move(table.cells);
  sheets.tileSheetHeight = table.height;
}

}  // namespace arx
