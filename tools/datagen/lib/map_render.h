#pragma once
// Draws a whole map as the client's ground and overlay layers would show it,
// for the review sheet.

#include <cstddef>

#include "common/map_file.h"
#include "platform/canvas.h"

namespace arx::datagen {

// `tiles` is the tile grid: "tiles.png" with the extra sheets stacked below.
Image RenderMap(const MapFile& map, const Image& tiles);

}  // namespace arx::datagen
