// Spell and missile effects: motion, drawing, frame advance and impact.
#include <cmath>

#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "render/PreloadGraphics.h"
#include "render/camera.h"
#include "render/world_view_parts.h"

namespace arx::view {

namespace {

constexpr int EFFECT_FRAMES = 8;

// Unit steps per direction: down, up, left, right, then the diagonals
// up-left, up-right, down-left, down-right.
constexpr int STEP_X[8] = {0, 0, -1, 1, -1, 1, -1, 1};
constexpr int STEP_Y[8] = {1, -1, 0, 0, -1, -1, 1, 1};

bool StopsMissiles(int kind) {
  switch (kind) {
    case 1:
    case 2:
    case 7:
    case 8:
    case 9:
    case 11:
      return true;
    default:
      return false;
  }
}

bool HitsSomething(const Effect& e) {
  const int cx = Px(e.pixelX / TILE_SIZE), cy = Px(e.pixelY / TILE_SIZE);
  // One cell beyond the edge is still flight; two cells beyond, it is gone.
  if (cx < -1 || cy < -1 || cx > MAP_SIZE || cy > MAP_SIZE) return true;
  const bool onMap = cx >= 0 && cy >= 0 && cx < MAP_SIZE && cy < MAP_SIZE;
  if (onMap && StopsMissiles(CellKind(cx, cy))) return true;
  for (const Character& c : world.characters)
    if (c.tileX == cx && c.tileY == cy) return true;
  return false;
}

}  // namespace

void MoveAndDrawEffects(Image& dst, int32_t now) {
  const int rows = sheets.effectSheetHeight / TILE_SIZE;
  for (Effect& e : world.effects) {
    if (e.msPerTile > 0 && e.direction >= 0 && e.direction < 8) {
      const float d = static_cast<float>(TILE_SIZE) / static_cast<float>(e.msPerTile) *
                      static_cast<float>(now - e.moveTime);
      e.pixelX += STEP_X[e.direction] * d;
      e.pixelY += STEP_Y[e.direction] * d;
    }
    if (e.row >= 0 && e.row <= rows)
      DrawKeyed(dst, sheets.effectCells.At(e.frame, e.row), WorldToScreenX(Px(e.pixelX)),
                WorldToScreenY(Px(e.pixelY)));
    e.moveTime = now;
  }
}

void AdvanceEffects(int32_t now) {
  auto& list = world.effects;
  for (size_t i = 0; i < list.size();) {
    Effect& e = list[i];
    bool remove = false;
    if (now - e.frameTime > e.duration / EFFECT_FRAMES) {
      ++e.frame;
      e.frameTime = now;
      remove = e.frame >= EFFECT_FRAMES;
    } else if (e.flag != 0) {
      remove = HitsSomething(e);
    }
    if (remove)
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

}  // namespace arx::view
