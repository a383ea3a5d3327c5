/*
 * Draws the hover picture of each registered button that is in the given group, has such a picture
 * and contains the point; the shorter form targets the back buffer.
 */
#include "render/button_hovers.h"

#include "core/GUIHandler.h"
#include "platform/platform.h"

namespace arx {

void DrawButtonHovers(Image& dst, int32_t px, int32_t py, int32_t group) {
  for (const Button& button : RegisteredButtons()) {
    const Image* hover = HoverImageOf(button);
    if (button.group != group || hover == nullptr || !ButtonContains(button, px, py)) continue;
    DrawKeyed(dst, *hover, button.hoverX, button.hoverY);
  }
}

void DrawButtonHovers(int32_t px, int32_t py, int32_t group) {
  DrawButtonHovers(Plat().screen->BackBuffer(), px, py, group);
}

}  // namespace arx
