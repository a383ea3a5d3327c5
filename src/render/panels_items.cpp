// The windows that show items: the trade offers and the inventory with its
// item details and what the character wears.
#include <cstdio>
#include <string_view>

#include "common/framing.h"
#include "core/PreloadGraphics.h"
#include "render/assets.h"
#include "render/panels_parts.h"

namespace arx {

namespace {

constexpr Pixel OFFER_TEXT = Rgb(200, 200, 200);
constexpr Pixel WORN_CELL = Rgb(180, 0, 0);
constexpr Pixel WHITE = Rgb(255, 255, 255);
constexpr Pixel PLAGUE = Rgb(0, 255, 0);
constexpr Pixel RADIATION = Rgb(255, 0, 0);
constexpr int TRADE_ROWS = 8;
constexpr int TRADE_ROW_HEIGHT = 57;
constexpr int INVENTORY_TOP = (VIEW_HEIGHT - 480) / 2;
constexpr int GRID_LEFT = 23;
constexpr int GRID_TOP = INVENTORY_TOP + 68;
constexpr int GRID_COLUMNS = 4, GRID_ROWS = 8;

// The item's picture cell, or an empty image that draws nothing.
const Image& ItemCell(int32_t picture) { return sheets.Item(picture); }

const InventorySlot* Slot(int32_t slot) {
  if (slot < 0 || slot >= INVENTORY_SIZE || !world.inventory[slot].present) return nullptr;
  return &world.inventory[slot];
}

// The selected item's name, and its plague and radiation when the name
// carries them after TAB characters.
void DrawItemDetails() {
  const InventorySlot* item = Slot(ui.selectedSlot);
  if (!item) return;
  const std::string_view text = item->name;
  const size_t tab = text.find('\t');
  const std::string_view name = text.substr(0, tab);
  int32_t plague = 0, radiation = 0;
  if (tab != std::string_view::npos) {
    const std::string_view rest = text.substr(tab + 1);
    const size_t second = rest.find('\t');
    plague = ParseNumber(rest.substr(0, second));
    if (second != std::string_view::npos) radiation = ParseNumber(rest.substr(second + 1));
  }
  char line[48];
  panel::Text(26, INVENTORY_TOP + 20, name, WHITE);
  if (plague != 0) {
    std::snprintf(line, sizeof line, "Plague: %d", plague);
    panel::Text(26, INVENTORY_TOP + 36, line, PLAGUE);
  }
  if (radiation != 0) {
    std::snprintf(line, sizeof line, "Radiation: %d", radiation);
    panel::Text(plague != 0 ? 121 : 26, INVENTORY_TOP + 36, line, RADIATION);
  }
}

bool Worn(int32_t slot) {
  const Character* own = world.player();
  if (!own) return false;
  for (int8_t equipped : own->equipped)
    if (equipped == slot) return true;
  return false;
}

void DrawGrid() {
  Image& frame = panel::Target();
  for (int row = 0; row < GRID_ROWS; ++row) {
    for (int column = 0; column < GRID_COLUMNS; ++column) {
      const int slot = row * GRID_COLUMNS + column;
      const int x = GRID_LEFT + 48 * column, y = GRID_TOP + 48 * row;
      if (Worn(slot)) FillBox(frame, Rect{x, y, 48, 48}, WORN_CELL);
      if (slot == ui.selectedSlot) FillBox(frame, Rect{x, y, 48, 48}, WHITE);
      if (const InventorySlot* item = Slot(slot)) DrawKeyed(frame, ItemCell(item->picture), x, y);
    }
  }
  for (int row = 0; row < GRID_ROWS - 1; ++row) {
    const int y = GRID_TOP + 48 + 48 * row;
    DrawLine(frame, GRID_LEFT, y, GRID_LEFT + 48 * GRID_COLUMNS - 1, y, WHITE);
  }
  for (int column = 0; column < GRID_COLUMNS - 1; ++column) {
    const int x = GRID_LEFT + 48 + 48 * column;
    DrawLine(frame, x, GRID_TOP, x, GRID_TOP + 48 * GRID_ROWS - 1, WHITE);
  }
}

// What the character wears, on the figure of the right half.
void DrawWorn(int right) {
  const Character* own = world.player();
  if (!own) return;
  struct Place {
    int index, x, y;
  };
  // The five places around the figure, drawn in this order.
  constexpr Place PLACES[] = {{0, 18, 131}, {1, 83, 131}, {2, 83, 66}, {4, 83, 198}, {3, 149, 131}};
  for (const Place& place : PLACES) {
    // An equipped byte naming an empty slot shows nothing rather than a
    // picture left over from an item that is gone.
    if (const InventorySlot* item = Slot(own->equipped[place.index]))
      DrawKeyed(panel::Target(), ItemCell(item->picture), right + place.x, INVENTORY_TOP + place.y);
  }
}

}  // namespace

void DrawTradePanel() {
  const Image& picture = images.tradeImage;
  const int x = panel::CentredX(picture.width()), y = (619 - picture.height()) / 2;
  DrawKeyed(panel::Target(), picture, x, y);
  char price[64];
  for (int i = 0; i < TRADE_ROWS; ++i) {
    const size_t entry = static_cast<size_t>(i) + 1;
    if (entry >= world.tradeOffers.size()) break;
    const TradeOffer& offer = world.tradeOffers[entry];
    if (offer.name.empty()) continue;
    const int row = y + TRADE_ROW_HEIGHT * i + 9;
    DrawKeyed(panel::Target(), ItemCell(offer.picture), x + 7, row);
    panel::Text(x + 56, row + 6, offer.name, OFFER_TEXT);
    std::snprintf(price, sizeof price, "Cost: %d - Sell Value: %d", offer.cost, offer.sellValue);
    panel::Text(x + 56, row + 24, price, OFFER_TEXT);
  }
}

void DrawInventoryPanel() {
  Image& frame = panel::Target();
  DrawKeyed(frame, images.inventoryLeftImage, 0, INVENTORY_TOP);
  const int right = SCREEN_WIDTH - images.inventoryRightImage.width();
  DrawKeyed(frame, images.inventoryRightImage, right, INVENTORY_TOP);
  DrawItemDetails();
  DrawGrid();
  DrawWorn(right);
}

}  // namespace arx
