#include "common/png_io.h"

#include <png.h>

#include <bit>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/file_bytes.h"

namespace arx {
namespace {

static_assert(std::endian::native == std::endian::little,
              "rows are decoded as B, G, R, X bytes, which is a Pixel only on little-endian");

struct MemorySource {
  const png_byte* data;
  size_t size;
  size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
  auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
  if (length > source->size - source->pos) png_error(png, "file ends early");
  std::memcpy(out, source->data + source->pos, length);
  source->pos += length;
}

// libpng's error path: back to the setjmp in DecodeInto, never past it.
[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// Every object with a destructor lives in the caller, so the long jump out of
// libpng skips none.
bool DecodeInto(png_structp png, png_infop info, MemorySource& source, Image& image,
                std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &source, ReadFromMemory);
  png_set_user_limits(png, PNG_MAX_SIDE, PNG_MAX_SIDE);
  // The chunks' CRCs, which libpng checks, already cover the compressed data;
  // zlib's own checksum of it adds only time.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  const long long width = png_get_image_width(png, info);
  const long long height = png_get_image_height(png, info);
  if (width <= 0 || height <= 0 || width > PNG_MAX_SIDE || height > PNG_MAX_SIDE ||
      width * height > PNG_MAX_PIXELS)
    return false;

  // Normalise everything to 8-bit B, G, R and then alpha or a zero filler.
  const int colourType = png_get_color_type(png, info);
  const bool hasAlpha =
      (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_set_expand(png);
  png_set_strip_16(png);
  if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  png_set_bgr(png);
  if (!hasAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) return false;

  // png_read_image writes every byte of every row.
  image = Image(static_cast<int>(width), static_cast<int>(height), NO_FILL);
  rows.resize(static_cast<size_t>(height));
  for (int y = 0; y < image.height(); ++y) rows[y] = reinterpret_cast<png_bytep>(image.row(y));
  png_read_image(png, rows.data());

  if (hasAlpha) {
    for (int y = 0; y < image.height(); ++y) {
      Pixel* row = image.row(y);
      for (int x = 0; x < image.width(); ++x) row[x] = (row[x] >> 24) < 128 ? 0 : row[x] & 0xFFFFFF;
    }
  }
  return true;
}

void WriteToString(png_structp png, png_bytep data, size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}
void FlushNothing(png_structp) {}

// Rows go out unfiltered: the game's flat-coloured pictures compress as well
// or better so, and decode about twice as fast as with libpng's own choice of
// filter per row (mostly Paeth, the dearest to undo).
bool EncodeInto(png_structp png, png_infop info, const Image& image, std::string& encoded,
                std::vector<png_byte>& row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &encoded, WriteToString, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
               static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  row.resize(static_cast<size_t>(image.width()) * 3);
  for (int y = 0; y < image.height(); ++y) {
    const Pixel* pixels = image.row(y);
    png_byte* p = row.data();
    for (int x = 0; x < image.width(); ++x) {
      *p++ = static_cast<png_byte>(RedOf(pixels[x]));
      *p++ = static_cast<png_byte>(GreenOf(pixels[x]));
      *p++ = static_cast<png_byte>(BlueOf(pixels[x]));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

bool DecodePng(const void* data, size_t size, Image& out) {
  if (data == nullptr || size < 8 || png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) != 0)
    return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  MemorySource source{static_cast<const png_byte*>(data), size, 0};
  Image image;
  std::vector<png_bytep> rows;
  const bool ok = DecodeInto(png, info, source, image, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (ok) out = std::move(image);
  return ok;
}

bool LoadPng(const std::string& path, Image& out) {
  std::string bytes;
  if (!ReadFileBytes(path, PNG_MAX_FILE_BYTES, bytes)) return false;
  return DecodePng(bytes.data(), bytes.size(), out);
}

bool EncodePng(const Image& image, std::string& out) {
  if (image.empty()) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  std::string encoded;
  std::vector<png_byte> row;
  const bool ok = info && EncodeInto(png, info, image, encoded, row);
  png_destroy_write_struct(&png, &info);
  if (!ok) return false;
  out = std::move(encoded);
  return true;
}

bool SavePng(const std::string& path, const Image& image) {
  std::string bytes;
  return EncodePng(image, bytes) && WriteFileAtomically(path, bytes);
}

}  // namespace arx
