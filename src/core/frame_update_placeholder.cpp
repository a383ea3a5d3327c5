// Placeholder until the per-frame movement update is built: drawn positions
// snap to the tile positions, without sliding.
#include "core/ClientGlobals.h"
#include "core/frame_update.h"

namespace arx {

void UpdateFrame() {
  for (auto& c : world.characters) {
    c.pixelX = static_cast<float>(c.tileX * TILE_SIZE);
    c.pixelY = static_cast<float>(c.tileY * TILE_SIZE - 16);
  }
}

}  // namespace arx
