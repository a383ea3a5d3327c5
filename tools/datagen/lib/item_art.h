#pragma once
// "objects.png" (one column; row n is item picture n) and "effects.png"
// (one row per effect, eight animation frames in columns 0-7).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace arx::datagen {

constexpr int EFFECT_FRAMES = 8;

const std::vector<std::string>& ItemCatalogue();    // index = picture number
const std::vector<std::string>& EffectCatalogue();  // index = effect row
int ItemPictureOf(const std::string& name);         // -1 when unknown

Image PaintObjectSheet(uint32_t seed);
Image PaintEffectSheet(uint32_t seed);

}  // namespace arx::datagen
