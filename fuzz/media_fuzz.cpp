// Hostile picture and sound files: decoding either refuses them or yields a
// picture or sound within the size limits, and never crashes.
#include <cstdint>
#include <cstdlib>

#include "common/ogg_io.h"
#include "common/png_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  arx::Image image;
  if (arx::DecodePng(data, size, image)) {
    if (image.empty() || image.width() > arx::PNG_MAX_SIDE || image.height() > arx::PNG_MAX_SIDE)
      std::abort();
  }
  arx::Pcm pcm;
  if (arx::DecodeOgg(data, size, pcm)) {
    if (pcm.samples.size() > arx::OGG_MAX_SAMPLES || pcm.samples.size() % pcm.channels != 0)
      std::abort();
  }
  return 0;
}
