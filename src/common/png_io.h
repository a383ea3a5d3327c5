#pragma once
// PNG pictures to and from canvas images. Any colour type and bit depth is
// normalised to 8-bit RGB. There is no alpha in the game: a pixel that is
// mostly transparent (alpha below 128) becomes pure black, the see-through
// colour of every keyed draw; any other pixel keeps its colour.

#include <cstddef>
#include <string>

#include "platform/canvas.h"

namespace arx {

// Bigger pictures are refused before anything is allocated for their pixels.
constexpr int PNG_MAX_SIDE = 16384;
constexpr long long PNG_MAX_PIXELS = 1LL << 24;
// Files larger than this are not read at all.
constexpr size_t PNG_MAX_FILE_BYTES = 64u << 20;

// False (and `out` untouched) for anything that is not a whole, sane PNG.
bool DecodePng(const void* data, size_t size, Image& out);
bool LoadPng(const std::string& path, Image& out);

// 8-bit RGB, no alpha.
bool EncodePng(const Image& image, std::string& out);
// Replaces the file atomically.
bool SavePng(const std::string& path, const Image& image);

}  // namespace arx
