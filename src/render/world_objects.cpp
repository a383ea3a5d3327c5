// Ground items, dying characters and characters of the composed world.
#include <algorithm>
#include <cmath>

#include "core/ClientGlobals.h"
#include "platform/platform.h"
#include "render/PreloadGraphics.h"
#include "render/camera.h"
#include "render/world_view.h"
#include "render/world_view_parts.h"

namespace arx {

namespace {

constexpr int DEATH_FIRST_COLUMN = 12;
constexpr int DEATH_LAST_COLUMN = 15;
constexpr int DEATH_STEPS = 50;
constexpr int DEATH_STEP_MS = 70;

// First column of each facing's group of three pictures: up, down, left, right.
int ColumnBase(int direction) {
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

void AddDeathAnimation(const Character& c) {
  DeathAnimation d;
  d.frame = DEATH_FIRST_COLUMN;
  d.sprite = c.sprite;
  d.time = static_cast<int32_t>(Plat().clock->Ticks());
  d.pixelX = c.pixelX;
  d.pixelY = c.pixelY;
  d.direction = c.direction;
  world.deathAnimations.push_back(d);
}

namespace view {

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

void DrawDeathAnimations(Image& dst, int32_t now) {
  if (sheets.spriteSheetWidth / TILE_SIZE < DEATH_LAST_COLUMN) return;
  auto& list = world.deathAnimations;
  for (size_t i = 0; i < list.size();) {
    DeathAnimation& d = list[i];
    DrawKeyed(dst, sheets.spriteCells.At(std::min(d.frame, DEATH_LAST_COLUMN), d.sprite),
              WorldToScreenX(Px(d.pixelX)), WorldToScreenY(Px(d.pixelY)));
    if (now - d.time >= DEATH_STEP_MS) {
      ++d.frame;
      d.time = now;
      if (d.frame >= DEATH_STEPS) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
    }
    ++i;
  }
}

void DrawCharacters(Image& dst) {
  const int rows = sheets.spriteSheetHeight / TILE_SIZE;
  for (const Character& c : world.characters) {
    if (c.sprite < 1 || c.sprite > rows) continue;
    const int base = ColumnBase(c.direction);
    if (base < 0) continue;
    const int column = base + (c.attacking ? 2 : c.walkFrame);
    DrawKeyed(dst, sheets.spriteCells.At(column, c.sprite), WorldToScreenX(Px(c.pixelX)),
              WorldToScreenY(Px(c.pixelY)));
  }
}

}  // namespace view
}  // namespace arx
