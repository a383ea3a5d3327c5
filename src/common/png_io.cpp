#include "common/png_io.h"

#include <png.h>

#include <vector>

#include "common/file_bytes.h"

namespace arx {
namespace {

// The simplified libpng interface keeps its setjmp error path inside libpng:
// every failure, including a hostile file, comes back as a zero result.
struct PngReader {
  png_image image{};
  PngReader() { image.version = PNG_IMAGE_VERSION; }
  ~PngReader() { png_image_free(&image); }
};

}  // namespace

bool DecodePng(const void* data, size_t size, Image& out) {
  if (data == nullptr || size == 0) return false;
  PngReader reader;
  if (!png_image_begin_read_from_memory(&reader.image, data, size)) return false;
  const long long width = reader.image.width;
  const long long height = reader.image.height;
  if (width <= 0 || height <= 0 || width > PNG_MAX_SIDE || height > PNG_MAX_SIDE ||
      width * height > PNG_MAX_PIXELS)
    return false;
  reader.image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> rgba(PNG_IMAGE_SIZE(reader.image));
  if (!png_image_finish_read(&reader.image, nullptr, rgba.data(), 0, nullptr)) return false;

  Image decoded(static_cast<int>(width), static_cast<int>(height));
  const png_byte* p = rgba.data();
  for (int y = 0; y < decoded.height(); ++y) {
    Pixel* row = decoded.row(y);
    for (int x = 0; x < decoded.width(); ++x, p += 4)
      row[x] = p[3] < 128 ? 0 : Rgb(p[0], p[1], p[2]);
  }
  out = std::move(decoded);
  return true;
}

bool LoadPng(const std::string& path, Image& out) {
  std::string bytes;
  if (!ReadFileBytes(path, PNG_MAX_FILE_BYTES, bytes)) return false;
  return DecodePng(bytes.data(), bytes.size(), out);
}

bool EncodePng(const Image& image, std::string& out) {
  if (image.empty()) return false;
  std::vector<png_byte> rgb(static_cast<size_t>(image.width()) * image.height() * 3);
  png_byte* p = rgb.data();
  for (int y = 0; y < image.height(); ++y) {
    const Pixel* row = image.row(y);
    for (int x = 0; x < image.width(); ++x) {
      *p++ = static_cast<png_byte>(RedOf(row[x]));
      *p++ = static_cast<png_byte>(GreenOf(row[x]));
      *p++ = static_cast<png_byte>(BlueOf(row[x]));
    }
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width());
  png.height = static_cast<png_uint_32>(image.height());
  png.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // First pass measures, second writes.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
    png_image_free(&png);
    return false;
  }
  std::string encoded(size, '\0');
  const bool ok =
      png_image_write_to_memory(&png, encoded.data(), &size, 0, rgb.data(), 0, nullptr) != 0;
  png_image_free(&png);
  if (!ok) return false;
  encoded.resize(size);
  out = std::move(encoded);
  return true;
}

bool SavePng(const std::string& path, const Image& image) {
  std::string bytes;
  return EncodePng(image, bytes) && WriteFileAtomically(path, bytes);
}

}  // namespace arx
