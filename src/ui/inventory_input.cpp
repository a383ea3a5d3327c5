// The inventory panel: selecting, using (double click), dropping (right
// click) and moving items between slots by dragging, binding the quick slots,
// and dragging an item out of the panel onto the map.
#include <array>

#include "core/ClientGlobals.h"
#include "core/GUIHandler.h"
#include "core/assets.h"
#include "core/chat_log.h"
#include "net/senders.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "ui/ClientInput.h"
#include "ui/game_input.h"
#include "ui/panel_input.h"

namespace arx {

namespace {

// The grid: 4 columns and 8 rows of 48-pixel slots, left edge at 23, top at
// 68 below the panel's top.
constexpr int PANEL_TOP = (VIEW_HEIGHT - (32 / 4 + 2) * TILE_SIZE) / 2;
constexpr int GRID_LEFT = 23;
constexpr int GRID_TOP = PANEL_TOP + 68;
constexpr int GRID_COLUMNS = 4;
constexpr int GRID_ROWS = 8;
constexpr int DOUBLE_CLICK_MS = 500;

bool OverGrid(int x, int y) {
  return StrictlyInside(x, y, GRID_LEFT, GRID_TOP, GRID_LEFT + GRID_COLUMNS * TILE_SIZE,
                        GRID_TOP + GRID_ROWS * TILE_SIZE);
}

int SlotAt(int x, int y) {
  return (y - GRID_TOP) / TILE_SIZE * GRID_COLUMNS + (x - GRID_LEFT) / TILE_SIZE;
}

bool HoldsItem(int32_t slot) {
  return slot >= 0 && slot < INVENTORY_SIZE && world.inventory[slot].present;
}

bool IsEquipped(int32_t slot) {
  const Character* own = world.player();
  if (own == nullptr || slot < 0) return false;
  for (int8_t worn : own->equipped)
    if (worn == slot) return true;
  return false;
}

bool IsDoubleClick(uint32_t now) {
  if (ui.lastClickTime == 0 || ui.lastClickSlot != ui.selectedSlot) return false;
  const int32_t since = static_cast<int32_t>(now - static_cast<uint32_t>(ui.lastClickTime));
  return since >= 0 && since <= DOUBLE_CLICK_MS;
}

// The item dragged from `draggedSlot` is let go over `selectedSlot`.
void EndDragOnGrid() {
  const int32_t target = ui.selectedSlot, source = ui.draggedSlot;
  if (!IsEquipped(target) && !IsEquipped(source)) {
    if (target != source) msg::MoveItem(target, source);
  } else if (target != source) {
    AddChatLine("You cannot move an equipped item.", CHAT_ERROR);
  }
  ui.draggedSlot = -1;
}

void ClickOnGrid(int slot, bool leftReleased, bool rightReleased) {
  const uint32_t now = Plat().clock->Ticks();
  if (leftReleased && IsDoubleClick(now)) {
    if (ui.selectedSlot == slot && HoldsItem(slot)) {
      msg::UseItem(slot);
      PlaySoundEffect(SOUND_USE);
    }
    // A third click starts over rather than using the item again.
    ui.lastClickTime = 0;
    ui.lastClickSlot = -1;
    ui.draggedSlot = -1;
    return;
  }
  if (ui.draggedSlot < 0) {
    if (rightReleased) {
      ui.selectedSlot = slot;
      if (HoldsItem(slot)) msg::DropItem(slot);
    }
  } else {
    EndDragOnGrid();
  }
  if (leftReleased) {
    ui.lastClickTime = static_cast<int32_t>(now);
    ui.lastClickSlot = ui.selectedSlot;
    ui.draggedSlot = -1;
  }
}

// While the left button stays down over the grid, the slot under the
// pointer is selected; the first such pass starts a drag from it.
void HoldOnGrid(int slot) {
  if (ui.draggedSlot < 0) {
    if (world.player() == nullptr) return;
    ui.draggedSlot = slot;
  }
  ui.selectedSlot = slot;
}

bool OutsideLeftHalf(int x, int y) {
  return y < PANEL_TOP || y > PANEL_TOP + images.inventoryLeftImage.height() ||
         x > images.inventoryLeftImage.width();
}

}  // namespace

void InventoryKeyboard() {
  Keyboard& kb = *Plat().keyboard;
  kb.Poll();
  if (kb.Released(KEY_ESCAPE)) {
    ui.inventoryOpen = false;
    return;
  }
  if (!kb.Held(KEY_LEFT_CTRL) && !kb.Held(KEY_RIGHT_CTRL)) {
    GameKeyboardKeys();
    return;
  }
  // Ctrl with a digit binds the slot the pointer is over, so that an item
  // need not be selected first; away from the grid, the selected slot.
  constexpr std::array<int, 4> QUICK_KEYS{KEY_1, KEY_2, KEY_3, KEY_4};
  for (size_t k = 0; k < QUICK_KEYS.size(); ++k) {
    if (kb.Held(QUICK_KEYS[k])) {
      const int px = ui.pointerX, py = ui.pointerY;
      prefs.quickSlots[k] = OverGrid(px, py) ? SlotAt(px, py) : ui.selectedSlot;
      return;
    }
  }
}

void InventoryMouse() {
  const PanelButtons b = ReadPanelPointer();
  const int px = ui.pointerX, py = ui.pointerY;
  if (b.Clicked()) {
    if (OverGrid(px, py))
      ClickOnGrid(SlotAt(px, py), b.LeftReleased(), ui.rightWasDown && !b.right);
    ClickButtons(px, py, GROUP_INVENTORY);
  } else if (b.LeftHeldOn() && OverGrid(px, py)) {
    HoldOnGrid(SlotAt(px, py));
  }
  // Carried out of the panel, the item goes on as a drop onto the map.
  if (ui.draggedSlot >= 0 && OutsideLeftHalf(px, py)) ui.inventoryOpen = false;
  StorePanelButtons(b);
}

}  // namespace arx
