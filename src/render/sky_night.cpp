// The drifting translucent sky and the night darkening of the composed world.
#include "core/ClientGlobals.h"
#include "render/assets.h"
#include "render/world_view_parts.h"

namespace arx::view {

void DrawSky(Image& dst) {
  if (!prefs.skyOn || world.mapHeader.skyImage.empty() || images.skyLayer.empty()) return;
  const int sx = Px(world.skyOffsetX), sy = Px(world.skyOffsetY);
  const int alpha = world.mapHeader.skyAlpha;
  // The plane is tiled around the offset so the view is covered whichever way
  // the sky drifts.
  for (int ty = -1; ty <= 1; ++ty)
    for (int tx = -1; tx <= 1; ++tx)
      DrawTranslucent(dst, images.skyLayer, sx + tx * VIEW_WIDTH, sy + ty * VIEW_HEIGHT, alpha);
}

void DrawNight(Image& dst) {
  if (!world.nightShown) return;
  DrawTranslucent(dst, images.nightImage, 0, 0, Px(world.nightLevel));
}

}  // namespace arx::view
