// Slides drawn positions toward the tiles, picks walking pictures and keeps the
// sky in place over the ground while the view scrolls.
#include "core/frame_update.h"

#include <cmath>

#include "core/ClientGlobals.h"
#include "platform/platform.h"

namespace arx {

namespace {

// Rounds to the nearest whole pixel, ties to even.
float Whole(float v) { return std::nearbyint(v); }

void ChooseWalkPicture(Character& c) {
  int examined = 0;
  bool firstHalfShowsOne = false;  // walkFrame when the remainder is below 24
  switch (c.direction) {
    case DIR_UP:
      examined = static_cast<int>(Whole(c.pixelY)) + 16;
      firstHalfShowsOne = false;
      break;
    case DIR_DOWN:
      examined = static_cast<int>(Whole(c.pixelY)) + 16;
      firstHalfShowsOne = true;
      break;
    case DIR_LEFT:
      examined = static_cast<int>(Whole(c.pixelX));
      firstHalfShowsOne = false;
      break;
    case DIR_RIGHT:
      examined = static_cast<int>(Whole(c.pixelX));
      firstHalfShowsOne = true;
      break;
    default:
      return;
  }
  // A position above or left of the map would give a negative remainder; take
  // the mathematical one so the pictures keep alternating there too.
  const int remainder = ((examined % TILE_SIZE) + TILE_SIZE) % TILE_SIZE;
  const bool secondHalf = remainder >= TILE_SIZE / 2;
  c.walkFrame = static_cast<int8_t>(secondHalf != firstHalfShowsOne ? 1 : 0);
}

// Moves one coordinate toward its target by `step` (or all the way when the
// step is unbounded) without passing it.
float Approach(float old, float target, float step) {
  if (old < target) return std::fmin(Whole(old + step), target);
  if (old > target) return std::fmax(Whole(old - step), target);
  return old;
}

// Keeps the sky fixed over the ground while the camera holds the own
// character at the view's centre on this axis.
void FollowSky(float& skyOffset, float old, float now, int centre) {
  if (now == old) return;
  if (now < static_cast<float>(centre) || now > static_cast<float>(MAP_PIXEL_LIMIT - centre))
    return;
  skyOffset -= now - old;
}

}  // namespace

void UpdateFrame() {
  Clock& clock = *Plat().clock;
  const auto now = static_cast<int32_t>(clock.Ticks());
  if (session.lastUpdateTime == 0) session.lastUpdateTime = now;
  const int32_t elapsed = now - session.lastUpdateTime;
  if (elapsed > 0) {
    const Character* own = world.player();
    for (Character& c : world.characters) {
      const auto targetX = static_cast<float>(c.tileX * TILE_SIZE);
      const auto targetY = static_cast<float>(c.tileY * TILE_SIZE - 16);
      if (c.pixelX == targetX && c.pixelY == targetY) continue;
      ChooseWalkPicture(c);
      // A being without a usable speed arrives at once rather than never.
      const float step = c.msPerTile > 0
                             ? static_cast<float>(TILE_SIZE) / static_cast<float>(c.msPerTile) *
                                   static_cast<float>(elapsed)
                             : INFINITY;
      const bool isOwn = own != nullptr && own->id == c.id;
      const float oldX = c.pixelX;
      c.pixelX = Approach(oldX, targetX, step);
      if (isOwn) FollowSky(world.skyOffsetX, oldX, c.pixelX, CAMERA_CENTRE_X);
      const float oldY = c.pixelY;
      c.pixelY = Approach(oldY, targetY, step);
      if (isOwn) FollowSky(world.skyOffsetY, oldY, c.pixelY, CAMERA_CENTRE_Y);
    }
  }
  session.lastUpdateTime = static_cast<int32_t>(clock.Ticks());
}

}  // namespace arx
