// Decoding ahead on worker threads: what a caller takes is what decoding the
// file itself gives, whether the workers got to it first or not, and a file
// that does not decode fails the same way.
#include "common/preload.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_bytes.h"
#include "common/ogg_io.h"
#include "common/png_io.h"
#include "support/work_folder.h"

namespace arx {
namespace {

// Writes the picture and sound files the tests preload. ForgetPreloaded runs after each test so
// that results nobody took are not there when the next one starts.
class PreloadTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = work.path(); }
  void TearDown() override { ForgetPreloaded(); }
  // Saves a w by h picture and returns its path. The tests compare two decodes of the saved file,
  // not this image, so the colours only need to vary with x and y, which makes a shifted or
  // swapped picture show.
  std::string Picture(const std::string& name, int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.at(x, y) = Rgb(x * 7, y * 3, (x ^ y) & 255);
    const std::string path = (folder / name).string();
    EXPECT_TRUE(SavePng(path, img));
    return path;
  }
  // Encodes 4000 samples at 22050 Hz, about 0.18 seconds of a tone near 175 Hz. The peak of 8000
  // stays well inside the int16_t range.
  std::string Sound(const std::string& name) {
    Pcm pcm;
    pcm.channels = 1;
    pcm.rate = 22050;
    for (int i = 0; i < 4000; ++i)
      pcm.samples.push_back(static_cast<int16_t>(8000 * std::sin(i * 0.05)));
    std::string ogg;
    EXPECT_TRUE(EncodeOgg(pcm, ogg));
    const std::string path = (folder / name).string();
    EXPECT_TRUE(WriteFileAtomically(path, ogg));
    return path;
  }
  // Sizes are compared first, because the loops use the bounds of a to read b as well.
  static bool SamePixels(const Image& a, const Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.at(x, y) != b.at(x, y)) return false;
    return true;
  }
  test::WorkFolder work;
  std::filesystem::path folder;
};

TEST_F(PreloadTest, TakesWhatDecodingTheFileGives) {
  std::vector<std::string> pictures;
  // Sizes run from 40 x 30 up to 183 x 107, so no two pictures have the same size and a mix-up
  // between paths cannot pass as equal.
  for (int i = 0; i < 12; ++i)
    pictures.push_back(Picture("p" + std::to_string(i) + ".png", 40 + i * 13, 30 + i * 7));
  const std::string sound = Sound("s.ogg");
  const std::string missing = (folder / "missing.png").string();
  std::string broken = (folder / "broken.png").string();
  ASSERT_TRUE(WriteFileAtomically(broken, "not a picture"));
  std::vector<std::string> all = pictures;
  all.push_back(sound);
  all.push_back(missing);
  all.push_back(broken);
  // Nothing is reported here about the missing and the broken file; their failure has to surface
  // when they are loaded below.
  PreloadFiles(all);

  // Taken in reverse order, so that some are still queued or being decoded.
  for (auto it = pictures.rbegin(); it != pictures.rend(); ++it) {
    Image preloaded, direct;
    ASSERT_TRUE(LoadPngPreloaded(*it, preloaded)) << *it;
    ASSERT_TRUE(LoadPng(*it, direct));
    EXPECT_TRUE(SamePixels(preloaded, direct)) << *it;
  }
  Pcm preloaded, direct;
  ASSERT_TRUE(LoadOggPreloaded(sound, preloaded));
  ASSERT_TRUE(LoadOgg(sound, direct));
  // Both sides decode the same file, so the samples must agree exactly, with no tolerance for what
  // encoding did to the sine.
  EXPECT_EQ(preloaded.samples, direct.samples);

  // One image goes through both failing loads, so a width other than 3 afterwards means at least
  // one of them wrote to it.
  Image untouched(3, 3, Rgb(1, 2, 3));
  EXPECT_FALSE(LoadPngPreloaded(missing, untouched));
  EXPECT_FALSE(LoadPngPreloaded(broken, untouched));
  EXPECT_EQ(untouched.width(), 3) << "a failed load changed the image";
}

TEST_F(PreloadTest, AFileNotPreloadedOrTakenTwiceIsDecodedAgain) {
  const std::string path = Picture("again.png", 20, 10);
  PreloadFiles({path});
  Image first, second, never;
  ASSERT_TRUE(LoadPngPreloaded(path, first));
  // The first load may have used up the preloaded picture; a second one must still succeed and
  // give the same pixels.
  ASSERT_TRUE(LoadPngPreloaded(path, second));
  EXPECT_TRUE(SamePixels(first, second));
  // After this the store is dropped, and the picture loaded next was never named to PreloadFiles,
  // so it has to be read from its file.
  ForgetPreloaded();
  ASSERT_TRUE(LoadPngPreloaded(Picture("never.png", 5, 5), never));
  EXPECT_EQ(never.width(), 5);
}

// Sheets are cut on the workers; what the caller takes is the table cutting
// a direct decode gives, with the sheet's size, whether the sheet was cut
// there, preloaded whole, or not preloaded at all.
TEST_F(PreloadTest, SheetsComeCutLikeADirectDecode) {
  const std::string wide = Picture("wide.png", 200, 100);  // not whole cells
  const std::string tall = Picture("tall.png", 48, 480);
  const std::string plain = Picture("plain.png", 96, 96);
  const std::string later = Picture("later.png", 50, 150);
  const std::string broken = (folder / "broken.png").string();
  ASSERT_TRUE(WriteFileAtomically(broken, "not a picture"));
  // The second list names the sheets to cut. This leaves plain preloaded whole and later not
  // preloaded at all, which gives the loop below its three kinds of source.
  PreloadFiles({wide, tall, plain, broken}, {wide, tall, broken});

  for (const std::string& path : {tall, wide, plain, later}) {
    Image direct;
    ASSERT_TRUE(LoadPng(path, direct));
    CellTable want;
    // The reference table is cut from a direct decode on this thread, without the preloader taking
    // part.
    CutInto(direct, want);
    CellTable got;
    int width = 0, height = 0;
    ASSERT_TRUE(LoadCellsPreloaded(path, got, width, height)) << path;
    EXPECT_EQ(width, direct.width()) << path;
    EXPECT_EQ(height, direct.height()) << path;
    // The table sizes must match before the cells are compared, since the loops index got with the
    // bounds of want.
    ASSERT_EQ(got.columns(), want.columns()) << path;
    ASSERT_EQ(got.rows(), want.rows()) << path;
    for (int x = 0; x < want.columns(); ++x)
      for (int y = 0; y < want.rows(); ++y)
        EXPECT_TRUE(SamePixels(got.At(x, y), want.At(x, y))) << path << " cell " << x << "," << y;
  }

  // Odd starting values for the table, width and height show whether a failed load wrote to them.
  // The broken sheet was queued for cutting, the missing one was never preloaded.
  CellTable untouched;
  untouched.Resize(2, 3);
  int width = 7, height = 9;
  EXPECT_FALSE(LoadCellsPreloaded(broken, untouched, width, height));
  EXPECT_FALSE(LoadCellsPreloaded((folder / "missing.png").string(), untouched, width, height));
  EXPECT_EQ(untouched.columns(), 2);
  EXPECT_EQ(width, 7);
  EXPECT_EQ(height, 9);
}

}  // namespace
}  // namespace arx
