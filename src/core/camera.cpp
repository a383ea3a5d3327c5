#include "core/camera.h"

#include <cmath>

#include "core/ClientGlobals.h"

namespace arx {

namespace {

// One axis of the camera. `sign` is +1 for world to screen and -1 for the way
// back; `edgeShift` is how far the view has scrolled at the far edge.
int Transform(int v, bool hasPlayer, float own, int centre, int edgeShift, int sign) {
  if (!hasPlayer || own < static_cast<float>(centre)) return v;
  if (own <= static_cast<float>(MAP_PIXEL_LIMIT - centre))
    return static_cast<int>(std::lround(static_cast<float>(v) - sign * (own - centre)));
  return v - sign * edgeShift;
}

constexpr int EDGE_SHIFT_X = MAP_SIZE * TILE_SIZE - VIEW_WIDTH;   // 240
constexpr int EDGE_SHIFT_Y = MAP_SIZE * TILE_SIZE - VIEW_HEIGHT;  // 432

}  // namespace

int WorldToScreenX(int x) {
  const Character* p = world.player();
  return Transform(x, p != nullptr, p ? p->pixelX : 0, CAMERA_CENTRE_X, EDGE_SHIFT_X, 1);
}

int WorldToScreenY(int y) {
  const Character* p = world.player();
  return Transform(y, p != nullptr, p ? p->pixelY : 0, CAMERA_CENTRE_Y, EDGE_SHIFT_Y, 1);
}

int ScreenToWorldX(int x) {
  const Character* p = world.player();
  return Transform(x, p != nullptr, p ? p->pixelX : 0, CAMERA_CENTRE_X, EDGE_SHIFT_X, -1);
}

int ScreenToWorldY(int y) {
  const Character* p = world.player();
  return Transform(y, p != nullptr, p ? p->pixelY : 0, CAMERA_CENTRE_Y, EDGE_SHIFT_Y, -1);
}

}  // namespace arx
