#pragma once
// Cutting the image sheets into 48 by 48 cells (common/cell_table.h), once at
// start-up.

#include <string>
#include <vector>

#include "common/cell_table.h"
#include "platform/canvas.h"

namespace arx {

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
bool LoadTileSheet(const std::string& path);  // then LoadExtraTileSheets
bool LoadSpriteSheet(const std::string& path);
bool LoadItemSheet(const std::string& path);
bool LoadEffectSheet(const std::string& path);

// Appends "<stem>1.png", "<stem>2.png", ... (up to 500) below the tiles until
// the first number that does not load. Only the columns of tiles.png are kept.
void LoadExtraTileSheets(const std::string& stem = "../data/tiles");

}  // namespace arx
