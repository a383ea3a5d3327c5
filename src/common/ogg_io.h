#pragma once
// Ogg Vorbis sounds to 16-bit interleaved PCM for the sound slots, and back.

#include <cstddef>
#include <string>

#include "platform/platform.h"  // Pcm

namespace arx {

// About nine minutes of 48 HZ stereo; a stream that decodes to more is
// refused, so a hostile file cannot exhaust memory.
constexpr size_t OGG_MAX_SAMPLES = 48u << 20;
constexpr size_t OGG_MAX_FILE_BYTES = 64u << 20;

// Mono or stereo only. False (and `out` untouched) for anything that is not a
// whole, decodable Vorbis stream within the limits.
bool DecodeOgg(const void* data, size_t size, Pcm& out);
bool LoadOgg(const std::string& path, Pcm& out);

// Variable bit rate at `quality` (-0.1 .. 1.0); for the sample world and tests.
bool EncodeOgg(const Pcm& pcm, std::string& out, float quality = 0.4f);

}  // namespace arx
