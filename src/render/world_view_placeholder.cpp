// Placeholder until the world view is built: presents a black frame and leaves
// the map layers untouched.
#include "platform/platform.h"
#include "render/world_view.h"

namespace arx {

void DrawScreen() {
  Image& frame = Plat().screen->BackBuffer();
  FillBox(frame, {0, 0, frame.width(), frame.height()}, 0);
  Plat().screen->Present();
}

void BuildGroundLayer() {}
void BuildOverlayLayer() {}
void DrawGroundCell(int, int) {}
void RefreshAnimatedCells() {}
void ToggleTilePhase() { world.tilePhase = !world.tilePhase; }
void AddDeathAnimation(const Character&) {}

}  // namespace arx
