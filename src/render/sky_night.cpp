// The drifting translucent sky and the night darkening of the composed world.
#include <cmath>

#include "core/ClientGlobals.h"
#include "render/assets.h"
#include "render/world_view_parts.h"

namespace arx::view {

namespace {

constexpr float NIGHT_FULL = 120;
constexpr float NIGHT_STEP = 2;

// Back to 0 once the drift has covered a whole view on this axis.
void Wrap(float& offset, int span) {
  if (offset >= static_cast<float>(span) || offset <= static_cast<float>(-span)) offset = 0;
}

}  // namespace

void DrawSky(Image& dst, int32_t now) {
  if (!prefs.skyOn || world.mapHeader.skyImage.empty()) return;
  const auto elapsed = static_cast<float>(now - world.skyAdvancedAt);
  Wrap(world.skyOffsetX, VIEW_WIDTH);
  world.skyOffsetX += static_cast<float>(world.mapHeader.skyScrollX) / 1000.0f * elapsed;
  Wrap(world.skyOffsetY, VIEW_HEIGHT);
  world.skyOffsetY += static_cast<float>(world.mapHeader.skyScrollY) / 1000.0f * elapsed;
  world.skyAdvancedAt = now;
  if (images.skyLayer.empty()) return;
  const int sx = Px(world.skyOffsetX), sy = Px(world.skyOffsetY);
  const int alpha = world.mapHeader.skyAlpha;
  // The plane is tiled around the offset so the view is covered whichever way
  // the sky drifts.
  for (int ty = -1; ty <= 1; ++ty)
    for (int tx = -1; tx <= 1; ++tx)
      DrawTranslucent(dst, images.skyLayer, sx + tx * VIEW_WIDTH, sy + ty * VIEW_HEIGHT, alpha);
}

void DrawNight(Image& dst) {
  if (!prefs.nightOn) return;
  const MapHeader& h = world.mapHeader;
  const bool night = (world.darkness || h.weather1 != 0) && h.weather2 == 0;
  if (night) {
    if (world.nightLevel < NIGHT_FULL) world.nightLevel += NIGHT_STEP;
  } else if (world.nightLevel > 0) {
    world.nightLevel -= NIGHT_STEP;
  } else {
    return;
  }
  DrawTranslucent(dst, images.nightImage, 0, 0, Px(world.nightLevel));
}

}  // namespace arx::view
