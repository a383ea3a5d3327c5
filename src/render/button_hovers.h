#pragma once
// The highlight of the registered buttons under the pointer.

#include <cstdint>

#include "platform/canvas.h"

namespace arx {

// Colour-keyed highlights of the group's buttons under the point, each at its
// own hover position. The first form draws into the back buffer.
void DrawButtonHovers(int32_t px, int32_t py, int32_t group);
void DrawButtonHovers(Image& dst, int32_t px, int32_t py, int32_t group);

}  // namespace arx
