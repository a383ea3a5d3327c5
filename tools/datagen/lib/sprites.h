#pragma once
// "sprites.png": one row per character look, 16 columns of 48-pixel frames.
// Columns 0-2 face up, 3-5 down, 6-8 left, 9-11 right (two walking frames,
// then the action frame); 12-15 are the dying frames. Row 0 is never drawn.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace arx::datagen {

constexpr int SPRITE_COLUMNS = 16;

struct SpriteRow {
  int row;
  std::string name;
  bool creature;
};

// Every look, in row order from row 1.
const std::vector<SpriteRow>& SpriteCatalogue();
int SpriteRowCount();  // including the unused row 0
// Row of the look named `name`; -1 when there is none.
int SpriteRowOf(const std::string& name);

Image PaintSpriteSheet(uint32_t seed);

}  // namespace arx::datagen
