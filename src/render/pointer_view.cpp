// The drop marker under a dragged item and the mouse pointer, drawn last.
#include <cstdlib>

#include "common/cell_kinds.h"
#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/PreloadGraphics.h"
#include "core/camera.h"
#include "render/assets.h"
#include "render/world_view_parts.h"

namespace arx::view {

namespace {

constexpr Pixel MARKER = Rgb(255, 0, 0);
constexpr int LAST_DRAGGABLE_SLOT = 31;

// Null means no slot in the draggable range 0 to 31. A returned slot may still be empty, so
// callers check present themselves.
const InventorySlot* DraggedItem() {
  if (ui.draggedSlot < 0 || ui.draggedSlot > LAST_DRAGGABLE_SLOT) return nullptr;
  return &world.inventory[ui.draggedSlot];
}

// Floor division, so a pointer left of or above the map is not taken for
// cell 0.
int CellOf(int worldPixel) {
  // With 48-pixel tiles, -1 and -48 both give cell -1 and -49 gives -2, where plain division would
  // turn -1 into 0.
  return worldPixel >= 0 ? worldPixel / TILE_SIZE : -((-worldPixel + TILE_SIZE - 1) / TILE_SIZE);
}

}  // namespace

void DrawDropMarker(Image& dst) {
  const InventorySlot* slot = DraggedItem();
  const Character* own = world.player();
  if (slot == nullptr || !slot->present || ui.inventoryOpen || own == nullptr) return;
  const int cx = CellOf(ScreenToWorldX(ui.pointerX)), cy = CellOf(ScreenToWorldY(ui.pointerY));
  const int dx = std::abs(cx - own->tileX), dy = std::abs(cy - own->tileY);
  const bool ownCell = dx == 0 && dy == 0;
  const bool beside = dx + dy == 1;
  // The character's own cell is accepted whatever its kind. Of the others only the four sharing an
  // edge count, since a diagonal gives dx + dy == 2, and those must not refuse drops.
  if (!ownCell && !(beside && !RefusesDrop(CellKind(cx, cy)))) return;
  const int x = WorldToScreenX(cx * TILE_SIZE), y = WorldToScreenY(cy * TILE_SIZE);
  // Offset of the tile's last pixel, which keeps the outline inside the cell.
  const int e = TILE_SIZE - 1;
  DrawLine(dst, x, y, x + e, y, MARKER);
  DrawLine(dst, x, y + e, x + e, y + e, MARKER);
  DrawLine(dst, x, y, x, y + e, MARKER);
  DrawLine(dst, x + e, y, x + e, y + e, MARKER);
}

void DrawPointer(Image& dst) {
  const InventorySlot* slot = DraggedItem();
  // While the dragged slot is also the selected one in the open inventory, the ordinary cursor is
  // kept instead of the item picture.
  const bool pickedInPanel = ui.draggedSlot == ui.selectedSlot && ui.inventoryOpen;
  if (slot != nullptr && !pickedInPanel) {
    if (!slot->present) return;
    // Half of a 48-pixel cell, so the item is centred on the pointer, while the cursor image has
    // its top left corner there.
    DrawKeyed(dst, sheets.Item(slot->picture), ui.pointerX - 24, ui.pointerY - 24);
    return;
  }
  DrawKeyed(dst, images.cursorImage, ui.pointerX, ui.pointerY);
}

}  // namespace arx::view
