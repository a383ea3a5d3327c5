#pragma once
// Paints the interface pictures of the layout table.

#include <cstddef>
#include <cstdint>

#include "platform/canvas.h"
#include "ui_layout.h"

namespace arx::datagen {

// `lit` paints every button as it looks under the pointer.
Image PaintInterfacePicture(const Picture& picture, uint32_t seed, bool lit = false);
Image PaintHoverPicture(const HoverPicture& hover, uint32_t seed);
// The drifting cloud picture of the sky map (keyed: black is clear sky).
Image PaintSkyPicture(uint32_t seed);

}  // namespace arx::datagen
