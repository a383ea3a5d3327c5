// The drifting translucent sky and the night darkening of the composed world.
#include "core/ClientGlobals.h"
#include "render/assets.h"
#include "render/world_view_parts.h"

namespace arx::view {

namespace {

// The part of src at (x, y) that falls in the band: the rows above it are
// cut from the source, so the rest lands where the whole picture would put it.
void DrawTranslucentRows(Image& dst, const TranslucentPicture& src, int x, int y, Rows rows) {
  DrawTranslucent(dst, src, Rect{0, rows.top - y, src.width(), rows.bottom - rows.top}, x,
                  rows.top);
}

}  // namespace

void DrawSky(Image& dst, Rows rows) {
  if (!prefs.skyOn || world.mapHeader.skyImage.empty() || images.skyLayer.empty()) return;
  const int sx = Px(world.skyOffsetX), sy = Px(world.skyOffsetY);
  drawState.sky.Prepare(images.skyLayer, world.mapHeader.skyAlpha);
  // The plane is tiled around the offset so the view is covered whichever way
  // the sky drifts.
  for (int ty = -1; ty <= 1; ++ty)
    for (int tx = -1; tx <= 1; ++tx)
      DrawTranslucentRows(dst, drawState.sky, sx + tx * VIEW_WIDTH, sy + ty * VIEW_HEIGHT, rows);
}

void DrawNight(Image& dst, Rows rows) {
  if (!world.nightShown) return;
  drawState.night.Prepare(images.nightImage, Px(world.nightLevel));
  DrawTranslucentRows(dst, drawState.night, 0, 0, rows);
}

}  // namespace arx::view
