// Spell and missile effects as drawn.
#include "core/ClientGlobals.h"
#include "core/PreloadGraphics.h"
#include "core/camera.h"
#include "render/world_view_parts.h"

namespace arx::view {

// Drawn in list order, so a later effect covers an earlier one where they overlap. Positions are
// kept in world pixels and become screen positions only here.
void DrawEffects(Image& dst) {
  const int rows = sheets.effectSheetHeight / TILE_SIZE;
  for (const Effect& e : world.effects) {
    if (e.row >= 0 && e.row <= rows)
      DrawKeyed(dst, sheets.effectCells.At(e.frame, e.row), WorldToScreenX(Px(e.pixelX)),
                WorldToScreenY(Px(e.pixelY)));
  }
}

}  // namespace arx::view
