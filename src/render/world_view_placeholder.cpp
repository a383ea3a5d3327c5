// Placeholder until the world view is built: presents a black frame.
#include "platform/platform.h"
#include "render/world_view.h"

namespace arx {

void DrawScreen() {
  Image& frame = Plat().screen->BackBuffer();
  FillBox(frame, {0, 0, frame.width(), frame.height()}, 0);
  Plat().screen->Present();
}

}  // namespace arx
