#pragma once
// Every picture file of the data folder, painted in memory.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace arx::datagen {

struct NamedImage {
  std::string file;
  Image image;
};

// The sheets, the interface and hover pictures and the sky picture.
std::vector<NamedImage> PaintAllPictures(uint32_t seed);

}  // namespace arx::datagen
