// Ground items, dying characters and characters of the composed world.
#include <algorithm>
#include <cmath>

#include "core/ClientGlobals.h"
#include "core/PreloadGraphics.h"
#include "core/camera.h"
#include "platform/platform.h"
#include "render/world_view.h"
#include "render/world_view_parts.h"

namespace arx {

namespace {

constexpr int DEATH_LAST_COLUMN = 15;

// First column of each facing's group of three pictures: up, down, left, right.
int ColumnBase(int direction) {
  // The -1 for an unknown direction is a signal to skip the character, never a column to draw.
  switch (direction) {
    case DIR_DOWN:
      return 3;
    case DIR_UP:
      return 0;
    case DIR_LEFT:
      return 6;
    case DIR_RIGHT:
      return 9;
    default:
      return -1;
  }
}

}  // namespace

namespace view {

// Rounds to the nearest pixel with halves away from zero, so 2.5 gives 3 and -2.5 gives -3. A
// plain cast would cut towards zero instead.
int Px(float v) { return static_cast<int>(std::lround(v)); }

void DrawGroundItems(Image& dst) {
  // The last entry is never drawn.
  for (int i = 0; i < GROUND_ITEM_COUNT - 1; ++i) {
    const GroundItem& g = world.groundItems[i];
    if (!g.present) continue;
    DrawKeyed(dst, sheets.Item(g.picture), WorldToScreenX(g.x * TILE_SIZE),
              WorldToScreenY(g.y * TILE_SIZE));
  }
}

void DrawDeathAnimations(Image& dst) {
  if (sheets.spriteSheetWidth / TILE_SIZE < DEATH_LAST_COLUMN) return;
  for (const DeathAnimation& d : world.deathAnimations) {
    // A frame number past the last column holds the final picture: frame 17 still draws column 15.
    DrawKeyed(dst, sheets.spriteCells.At(std::min(d.frame, DEATH_LAST_COLUMN), d.sprite),
              WorldToScreenX(Px(d.pixelX)), WorldToScreenY(Px(d.pixelY)));
  }
}

// Characters are drawn in list order, so where two overlap the later one covers the earlier.
void DrawCharacters(Image& dst) {
  const int rows = sheets.spriteSheetHeight / TILE_SIZE;
  for (const Character& c : world.characters) {
    if (c.sprite < 1 || c.sprite > rows) continue;
    const int base = ColumnBase(c.direction);
    if (base < 0) continue;
    // Attacking overrides the walk frame with the third picture of the group: facing left gives 6
    // + 2 = 8, while walk frame 1 gives 7. A walk frame above 2 would run into the next facing's
    // pictures.
    const int column = base + (c.attacking ? 2 : c.walkFrame);
    DrawKeyed(dst, sheets.spriteCells.At(column, c.sprite), WorldToScreenX(Px(c.pixelX)),
              WorldToScreenY(Px(c.pixelY)));
  }
}

}  // namespace view
}  // namespace arx
