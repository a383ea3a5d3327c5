/*
 * Checks PNG encoding and decoding in memory and on disk. Images drawn here go through the encoder
 * and back, while files written by libpng directly give the decoder other formats that it must
 * turn into plain RGB. The damaged, cut and oversized files are made from one good encoded
 * picture, so a refusal can be traced to the single change made to it. Decodes that must fail are
 * given an output image with known contents, which has to come back as it was.
 */
#include "common/png_io.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "support/work_folder.h"

namespace arx {
namespace {

// A PNG written by libpng itself in the given format, from 8-bit samples.
std::string PngOf(int width, int height, png_uint_32 format, const std::vector<png_byte>& samples,
                  const std::vector<png_byte>& colourMap = {}, int mapEntries = 0) {
  // The braces zero the whole struct, as libpng's simplified API requires before the version is
  // set.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = format;
  image.colormap_entries = mapEntries;
  png_alloc_size_t size = 0;
  const void* map = colourMap.empty() ? nullptr : colourMap.data();
  // With a null buffer this call only works out the size needed; the second call does the writing.
  // A row stride of 0 means tightly packed rows.
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, samples.data(), 0, map));
  std::string bytes(size, '\0');
  EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, samples.data(), 0, map));
  // The second call stores the number of bytes it wrote in size, and the string is brought to
  // exactly that length.
  bytes.resize(size);
  return bytes;
}

// EXPECT is used because ASSERT needs a function returning void, so after a failed decode the
// caller goes on with whatever the image holds.
Image Decoded(const std::string& bytes) {
  Image image;
  EXPECT_TRUE(DecodePng(bytes.data(), bytes.size(), image));
  return image;
}

TEST(PngIo, EncodeThenDecodeKeepsEveryPixel) {
  // Unequal sides reveal a swap of x and y. The channels reach 36 * 7 = 252, 4 * 50 = 200 and 36 *
  // 4 = 144, so they fit in a byte.
  Image original(37, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 37; ++x) original.at(x, y) = Rgb(x * 7, y * 50, (x * y) & 255);
  std::string bytes;
  ASSERT_TRUE(EncodePng(original, bytes));
  const Image back = Decoded(bytes);
  ASSERT_EQ(back.width(), 37);
  ASSERT_EQ(back.height(), 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 37; ++x) ASSERT_EQ(back.at(x, y), original.at(x, y)) << x << "," << y;
}

TEST(PngIo, ColourTypesAreNormalisedToRgb) {
  struct Case {
    const char* what;
    std::string png;
    // One pixel per column of a one-row image. Alpha 127 must give 0, while 128 and 200 keep their
    // colour unscaled.
    std::vector<Pixel> expected;
  } cases[] = {
      {"grey",
       PngOf(3, 1, PNG_FORMAT_GRAY, {0, 128, 255}),
       {Rgb(0, 0, 0), Rgb(128, 128, 128), Rgb(255, 255, 255)}},
      // Mostly transparent pixels turn black, the see-through colour.
      {"rgba",
       PngOf(4, 1, PNG_FORMAT_RGBA, {10, 20, 30, 255, 10, 20, 30, 0, 200, 1, 2, 127, 9, 8, 7, 128}),
       {Rgb(10, 20, 30), 0, 0, Rgb(9, 8, 7)}},
      {"grey+alpha", PngOf(2, 1, PNG_FORMAT_GA, {90, 255, 90, 0}), {Rgb(90, 90, 90), 0}},
      {"palette",
       PngOf(3, 1, PNG_FORMAT_RGB_COLORMAP, {2, 0, 1}, {1, 2, 3, 40, 50, 60, 250, 0, 5}, 3),
       {Rgb(250, 0, 5), Rgb(1, 2, 3), Rgb(40, 50, 60)}},
      // A palette with a transparent entry, as drawn sheets often have.
      {"palette+alpha",
       PngOf(3, 1, PNG_FORMAT_RGBA_COLORMAP, {0, 1, 2}, {9, 9, 9, 0, 40, 50, 60, 255, 7, 7, 7, 200},
             3),
       {0, Rgb(40, 50, 60), Rgb(7, 7, 7)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Image image = Decoded(c.png);
    ASSERT_EQ(image.width(), static_cast<int>(c.expected.size()));
    for (int x = 0; x < image.width(); ++x) EXPECT_EQ(image.at(x, 0), c.expected[x]) << x;
  }
}

// Rewrites the IHDR size fields and fixes the chunk's CRC, so only the size
// check can refuse the file.
std::string WithClaimedSize(std::string png, uint32_t width, uint32_t height) {
  // Stores v with the most significant byte first, as PNG does: 258 becomes 0, 0, 1, 2.
  auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>(v >> (24 - 8 * i));
  };
  // Signature (8 bytes), chunk length (4) and type (4) come first, so the 13 data bytes start at
  // 16 and the CRC at 29.
  put(16, width);
  put(20, height);
  const auto* type = reinterpret_cast<const Bytef*>(png.data() + 12);
  // The CRC covers the 4 type bytes and the 13 data bytes, hence 17 from offset 12, and must be
  // computed after both sizes are in place.
  put(29, static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), type, 17)));
  return png;
}

TEST(PngIo, HostileFilesAreRefusedWithoutTouchingTheOutput) {
  Image source(16, 16, Rgb(1, 2, 3));
  std::string good;
  ASSERT_TRUE(EncodePng(source, good));
  std::string flipped = good;
  flipped[flipped.size() / 2] ^= 0x55;

  // The last two rows separate the two size limits: one side just over PNG_MAX_SIDE, then both
  // sides exactly at it, which leaves the pixel count as the reason to refuse.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not a png", "GIF89a and then some"},
      {"signature only", good.substr(0, 8)},
      {"cut in the pixel data", good.substr(0, good.size() - 20)},
      {"damaged pixel data", flipped},
      {"too wide", WithClaimedSize(good, PNG_MAX_SIDE + 1, 1)},
      {"too many pixels", WithClaimedSize(good, PNG_MAX_SIDE, PNG_MAX_SIDE)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image out(2, 2, Rgb(9, 9, 9));
    EXPECT_FALSE(DecodePng(c.bytes.data(), c.bytes.size(), out));
    EXPECT_EQ(out.width(), 2);
    EXPECT_EQ(out.at(1, 1), Rgb(9, 9, 9));
  }
  // A cut file is refused, except that a missing end marker after complete
  // pixel data is forgiven; then the picture must be whole.
  for (size_t length = 0; length < good.size(); ++length) {
    Image out;
    if (DecodePng(good.data(), length, out)) {
      // The end chunk is 12 bytes long: length, type and CRC without data. Anything shorter has
      // also lost bytes from before it.
      ASSERT_GE(length, good.size() - 12) << length;
      ASSERT_EQ(out.width(), 16);
      ASSERT_EQ(out.at(15, 15), Rgb(1, 2, 3));
    }
  }
}

TEST(PngIo, FilesOnDisk) {
  const test::WorkFolder work;
  const auto& folder = work.path();
  const std::string path = (folder / "shot.png").string();
  Image image(3, 2, Rgb(200, 100, 50));
  ASSERT_TRUE(SavePng(path, image));
  // No temporary file is left beside it, and others may read it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            1);
  // The mask leaves out special bits such as set-user-ID; 0644 is read and write for the owner,
  // read for everyone else.
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0644));
  Image loaded;
  ASSERT_TRUE(LoadPng(path, loaded));
  EXPECT_EQ(loaded.at(2, 1), Rgb(200, 100, 50));
  EXPECT_FALSE(LoadPng((folder / "missing.png").string(), loaded));
}

}  // namespace
}  // namespace arx
