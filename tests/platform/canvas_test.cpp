#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace arx {
namespace {

constexpr Pixel BG = Rgb(10, 20, 30);
constexpr Pixel RED = Rgb(255, 0, 0);

// A source whose pixel at (x, y) is Rgb(x + 1, y + 1, 7): each pixel says
// where it came from and none is black.
Image Numbered(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.at(x, y) = Rgb(x + 1, y + 1, 7);
  return img;
}

// Checks that dst equals BG everywhere except on the expected landing
// rectangle, where it holds the source pixel (sx0 + i, sy0 + j).
void ExpectLanded(const Image& dst, Rect land, int sx0, int sy0) {
  for (int y = 0; y < dst.height(); ++y)
    for (int x = 0; x < dst.width(); ++x) {
      const bool inside = x >= land.x && x < land.x + land.w && y >= land.y && y < land.y + land.h;
      const Pixel want = inside ? Rgb(sx0 + (x - land.x) + 1, sy0 + (y - land.y) + 1, 7) : BG;
      ASSERT_EQ(dst.at(x, y), want) << "at " << x << "," << y;
    }
}

TEST(Image, StartsFilledAndEmptySizesAreEmpty) {
  Image img(3, 2, RED);
  EXPECT_EQ(img.width(), 3);
  EXPECT_EQ(img.at(2, 1), RED);
  EXPECT_TRUE(Image(0, 5).empty());
  EXPECT_TRUE(Image(-3, 5).empty());
  EXPECT_TRUE(Image().empty());
}

// Pictures of every size class (heap, whole huge pages, a page and a bit)
// hold their fill at both ends, copy and move whole, and give their storage
// back without touching their neighbours'.
TEST(Image, LargePicturesKeepEveryPixelThroughCopiesAndMoves) {
  const int sizes[][2] = {{48, 48}, {256, 256}, {512, 256}, {512, 512}, {513, 1024}, {1008, 1008}};
  std::vector<Image> kept;
  for (const auto& [w, h] : sizes) {
    for (Pixel fill : {Pixel{0}, RED}) {
      Image img(w, h, fill);
      EXPECT_EQ(img.at(0, 0), fill) << w << "x" << h;
      EXPECT_EQ(img.at(w - 1, h - 1), fill) << w << "x" << h;
      img.at(w - 1, h - 1) = BG;
      Image copy = img;
      Image moved = std::move(img);
      EXPECT_EQ(copy.at(w - 1, h - 1), BG);
      EXPECT_EQ(moved.at(w - 1, h - 1), BG);
      EXPECT_EQ(moved.at(w / 2, h / 2), fill);
      kept.push_back(std::move(copy));
    }
    Image blank(w, h, NO_FILL);
    blank.at(w - 1, h - 1) = RED;
    EXPECT_EQ(blank.at(w - 1, h - 1), RED);
  }
  // The survivors are intact after their neighbours went.
  for (const Image& img : kept) EXPECT_EQ(img.at(img.width() - 1, img.height() - 1), BG);
}

// Freed storage serves later pictures: a blank picture is blank whatever
// its storage held before, and no picture shares storage with a live one,
// also when two threads make and drop pictures at once (as the decoding
// workers and the main thread do at start).
TEST(Image, StorageGoesBackAndComesOutBlank) {
  const int sizes[][2] = {{48, 48}, {48, 48}, {7, 3}, {300, 300}, {800, 596}, {1008, 1008}};
  for (const auto& [w, h] : sizes) {
    { Image used(w, h, RED); }
    const Image blank(w, h);
    ASSERT_EQ(blank.at(0, 0), 0u) << w << "x" << h;
    ASSERT_EQ(blank.at(w / 2, h / 2), 0u) << w << "x" << h;
    ASSERT_EQ(blank.at(w - 1, h - 1), 0u) << w << "x" << h;
  }

  auto churn = [](Pixel base, std::vector<Image>& kept) {
    std::vector<Image> dropped;
    for (int i = 0; i < 600; ++i) {
      const int w = 48 + (i % 3) * 16;  // three sizes, interleaved
      Image img(w, 48, base + static_cast<Pixel>(i));
      if (i % 2)
        dropped.push_back(std::move(img));
      else
        kept.push_back(std::move(img));
      if (dropped.size() > 20) dropped.clear();
    }
  };
  std::vector<Image> first, second;
  std::thread other([&] { churn(Rgb(0, 100, 0), second); });
  churn(Rgb(100, 0, 0), first);
  other.join();
  for (const auto& [kept, base] :
       {std::pair{&first, Rgb(100, 0, 0)}, std::pair{&second, Rgb(0, 100, 0)}})
    for (size_t k = 0; k < kept->size(); ++k) {
      const Image& img = (*kept)[k];
      const Pixel want = base + static_cast<Pixel>(2 * k);
      ASSERT_EQ(img.at(0, 0), want) << k;
      ASSERT_EQ(img.at(img.width() - 1, img.height() - 1), want) << k;
    }
}

struct ClipCase {
  const char* name;
  int x, y;
  Rect land;  // where the 4x3 source lands in the 10x8 destination
  int sx0, sy0;
};

class BlitClipping : public ::testing::TestWithParam<ClipCase> {};

TEST_P(BlitClipping, OpaqueAndKeyedLandOnlyTheVisiblePart) {
  const ClipCase& c = GetParam();
  const Image src = Numbered(4, 3);
  KeyedRuns runs;
  for (int way = 0; way < 3; ++way) {
    Image dst(10, 8, BG);
    if (way == 0)
      DrawOpaque(dst, src, c.x, c.y);
    else if (way == 1)
      DrawKeyed(dst, src, c.x, c.y);
    else
      DrawKeyed(dst, src, runs, Rect{0, 0, 4, 3}, c.x, c.y);
    ExpectLanded(dst, c.land, c.sx0, c.sy0);
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, BlitClipping,
                         ::testing::Values(ClipCase{"inside", 2, 3, {2, 3, 4, 3}, 0, 0},
                                           ClipCase{"left", -1, 2, {0, 2, 3, 3}, 1, 0},
                                           ClipCase{"right", 8, 2, {8, 2, 2, 3}, 0, 0},
                                           ClipCase{"top", 3, -2, {3, 0, 4, 1}, 0, 2},
                                           ClipCase{"bottom", 3, 6, {3, 6, 4, 2}, 0, 0},
                                           ClipCase{"top_left_corner", -3, -2, {0, 0, 1, 1}, 3, 2},
                                           ClipCase{
                                               "bottom_right_corner", 9, 7, {9, 7, 1, 1}, 0, 0},
                                           ClipCase{"fully_left", -4, 2, {0, 0, 0, 0}, 0, 0},
                                           ClipCase{"fully_right", 10, 2, {0, 0, 0, 0}, 0, 0},
                                           ClipCase{"fully_above", 2, -3, {0, 0, 0, 0}, 0, 0},
                                           ClipCase{"fully_below", 2, 8, {0, 0, 0, 0}, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Blit, SourceRectangleIsClippedAgainstTheSource) {
  const Image src = Numbered(4, 3);
  // Part of the rectangle hangs off the source's top left: the visible part
  // lands where it would have, shifted by what was cut.
  Image dst(10, 8, BG);
  DrawOpaque(dst, src, Rect{-2, -1, 4, 3}, 5, 4);
  ExpectLanded(dst, Rect{7, 5, 2, 2}, 0, 0);
  // Part hangs off the bottom right.
  Image dst2(10, 8, BG);
  DrawKeyed(dst2, src, Rect{2, 1, 5, 5}, 1, 1);
  ExpectLanded(dst2, Rect{1, 1, 2, 2}, 2, 1);
  // Entirely outside the source: nothing.
  Image dst3(10, 8, BG);
  DrawOpaque(dst3, src, Rect{4, 0, 2, 2}, 0, 0);
  ExpectLanded(dst3, Rect{}, 0, 0);
}

TEST(Blit, KeyedSkipsPureBlackOnly) {
  Image src(3, 1);
  src.at(0, 0) = 0;
  src.at(1, 0) = Rgb(0, 0, 1);
  src.at(2, 0) = Rgb(1, 0, 0);
  Image dst(3, 1, BG);
  DrawKeyed(dst, src, 0, 0);
  EXPECT_EQ(dst.at(0, 0), BG);
  EXPECT_EQ(dst.at(1, 0), Rgb(0, 0, 1));
  EXPECT_EQ(dst.at(2, 0), Rgb(1, 0, 0));
  Image opaque(3, 1, BG);
  DrawOpaque(opaque, src, 0, 0);
  EXPECT_EQ(opaque.at(0, 0), Pixel{0});
}

TEST(Blit, KeyedLongRowsMatchThePlainRule) {
  // Long enough for the vector path, with a tail; long black runs (skipped
  // whole) start and end at odd places, and black with a top byte is still black.
  Image src(203, 2), dst(203, 2), want(203, 2);
  for (int x = 0; x < 203; ++x)
    for (int y = 0; y < 2; ++y) {
      const bool black = x % 3 == 0 || (x + 5) / 37 % 2 == 0;
      src.at(x, y) = black ? (x % 2 ? 0xFF000000u : 0u) : Rgb(x, y, 9);
      dst.at(x, y) = Rgb(1, 2, x);
      want.at(x, y) = black ? dst.at(x, y) : src.at(x, y);
    }
  DrawKeyed(dst, src, 0, 0);
  for (int x = 0; x < 203; ++x) ASSERT_EQ(dst.at(x, 1), want.at(x, 1)) << x;
}

// A large picture drawn through its runs of colour must land exactly as the
// plain keyed draw, wherever it is cut and placed, and again after its pixels
// change (runs kept from before would miss new colour or keep old).
TEST(Blit, KeyedThroughRunsMatchesThePlainDraw) {
  Image src(203, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 203; ++x) {
      // Rows of nothing, lone pixels, gaps just under and over a few blocks,
      // colour in the last column, black with a top byte.
      const bool coloured = (y % 5 == 1 && (x == 3 || x == 202)) ||
                            (y % 5 == 2 && x >= 20 && x < 200 && (x / 29) % 2 == 0) ||
                            (y % 5 == 3 && (x == 17 || x == 50 || x == 130 || x == 161));
      src.at(x, y) = coloured ? Rgb(x, y, 200) : (x % 7 == 0 ? 0xFF000000u : 0u);
    }
  struct Case {
    Rect from;
    int x, y;
  };
  const Case cases[] = {{{0, 0, 203, 40}, 0, 0},     {{10, 3, 150, 30}, 5, 2},
                        {{-8, -4, 100, 20}, 12, 7},  {{40, 0, 203, 40}, -30, -3},
                        {{131, 8, 72, 12}, 100, 20}, {{0, 0, 203, 40}, 190, 45}};
  KeyedRuns runs;
  for (int round = 0; round < 2; ++round) {
    if (round == 1) {
      src.at(100, 0) = Rgb(9, 9, 9);  // a row that had nothing
      src.at(3, 1) = 0;               // a run that is now black
      src.at(201, 22) = Rgb(1, 0, 0);
    }
    for (const Case& c : cases) {
      Image want(220, 60, BG), got(220, 60, BG);
      DrawKeyed(want, src, c.from, c.x, c.y);
      DrawKeyed(got, src, runs, c.from, c.x, c.y);
      for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 220; ++x)
          ASSERT_EQ(got.at(x, y), want.at(x, y)) << "round " << round << ", from " << c.from.x
                                                 << "," << c.from.y << " at " << x << "," << y;
    }
  }
}

int Blend(int s, int d, int i) { return std::min(255, s * i / 256 + d * (256 - i) / 256); }

struct TranslucentCase {
  Pixel src, dst;
  int intensity;
  Pixel want;
};

class Translucent : public ::testing::TestWithParam<TranslucentCase> {};

TEST_P(Translucent, FollowsTheFormula) {
  const auto& c = GetParam();
  // Several pixels wide so the vector path and its tail both run.
  Image src(37, 1, c.src), dst(37, 1, c.dst);
  DrawTranslucent(dst, src, 0, 0, c.intensity);
  for (int x = 0; x < 37; ++x) ASSERT_EQ(dst.at(x, 0), c.want) << x;
}

INSTANTIATE_TEST_SUITE_P(
    Formula, Translucent,
    ::testing::Values(
        // Half: 200*128/256 + 100*128/256 = 100 + 50.
        TranslucentCase{Rgb(200, 0, 255), Rgb(100, 255, 1), 128, Rgb(150, 127, 127)},
        // Each term is divided on its own: white over white at 128 is 127 + 127.
        TranslucentCase{Rgb(255, 255, 255), Rgb(255, 255, 255), 128, Rgb(254, 254, 254)},
        // The largest sum the formula can make stays within 255 (the cap).
        TranslucentCase{Rgb(255, 255, 255), Rgb(255, 255, 255), 255, Rgb(254, 254, 254)},
        // Intensity clamped up to 1: 255*1/256 = 0, 100*255/256 = 99.
        TranslucentCase{Rgb(255, 255, 255), Rgb(100, 100, 100), 0, Rgb(99, 99, 99)},
        TranslucentCase{Rgb(255, 255, 255), Rgb(100, 100, 100), -50, Rgb(99, 99, 99)},
        // Intensity clamped down to 255: 200*255/256 = 199, 40*1/256 = 0.
        TranslucentCase{Rgb(200, 200, 200), Rgb(40, 40, 40), 1000, Rgb(199, 199, 199)},
        // Black source pixels are skipped.
        TranslucentCase{0, Rgb(9, 8, 7), 200, Rgb(9, 8, 7)}));

TEST(Translucent, MatchesTheFormulaOverManyValues) {
  for (int i : {1, 2, 64, 127, 128, 129, 200, 254, 255}) {
    Image src(256, 1), dst(256, 1);
    for (int x = 0; x < 256; ++x) {
      src.at(x, 0) = Rgb(x, 255 - x, (x * 7) & 255) | 1;  // never black
      dst.at(x, 0) = Rgb((x * 13) & 255, x, 255 - x);
    }
    const Image before = dst;
    DrawTranslucent(dst, src, 0, 0, i);
    for (int x = 0; x < 256; ++x) {
      const Pixel s = src.at(x, 0), d = before.at(x, 0);
      const Pixel want = Rgb(Blend(RedOf(s), RedOf(d), i), Blend(GreenOf(s), GreenOf(d), i),
                             Blend(BlueOf(s), BlueOf(d), i));
      ASSERT_EQ(dst.at(x, 0), want) << "x " << x << " i " << i;
    }
  }
}

TEST(Translucent, ClipsLikeTheOtherBlits) {
  const Image src(4, 4, Rgb(200, 200, 200));
  Image dst(6, 6, 0);
  DrawTranslucent(dst, src, 4, -2, 128);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool inside = x >= 4 && y < 2;
      EXPECT_EQ(dst.at(x, y), inside ? Rgb(100, 100, 100) : 0u) << x << "," << y;
    }
}

// Drawing a picture band by band through the source-rectangle form must give
// exactly the whole draw, wherever the picture lands and whatever its width.
struct BandCase {
  const char* name;
  int w, h, x, y, intensity, bandRows;
};

class TranslucentBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(TranslucentBands, MatchTheWholeDrawPixelForPixel) {
  const BandCase& c = GetParam();
  Image src(c.w, c.h), whole(40, 30);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) src.at(x, y) = (x + y) % 5 == 0 ? 0 : Rgb(x * 9, y * 7, x ^ y);
  for (int y = 0; y < whole.height(); ++y)
    for (int x = 0; x < whole.width(); ++x) whole.at(x, y) = Rgb(x * 5, 255 - y * 3, x * y);
  Image banded = whole;
  DrawTranslucent(whole, src, c.x, c.y, c.intensity);
  for (int top = 0; top < banded.height(); top += c.bandRows)
    DrawTranslucent(banded, src, Rect{0, top - c.y, c.w, c.bandRows}, c.x, top, c.intensity);
  for (int y = 0; y < whole.height(); ++y)
    for (int x = 0; x < whole.width(); ++x)
      ASSERT_EQ(banded.at(x, y), whole.at(x, y)) << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Edges, TranslucentBands,
                         ::testing::Values(BandCase{"inside", 21, 13, 5, 4, 128, 4},
                                           BandCase{"odd_width_one_row_bands", 37, 9, 1, 2, 77, 1},
                                           BandCase{"off_top_left", 23, 17, -7, -5, 200, 3},
                                           BandCase{"off_bottom_right", 19, 19, 30, 20, 90, 7},
                                           BandCase{"covers_all", 47, 33, -3, -2, 255, 5},
                                           BandCase{"faintest", 17, 31, 2, -9, 0, 16},
                                           BandCase{"band_taller_than_picture", 9, 5, 4, 11, 64,
                                                    64},
                                           BandCase{"wholly_outside", 8, 8, 3, 40, 128, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// A prepared picture must draw exactly what the plain translucent draw draws.
// The source mixes black (skipped, also with a top byte), near-black (its
// share rounds to nothing at low intensities yet it is still blended) and
// bright pixels; the destination is never black.
Image BlendSource(int w, int h, int seed) {
  const Pixel kinds[] = {0, Rgb(0, 0, 1), 0xFF000000u, Rgb(1, 1, 1), Rgb(255, 255, 255)};
  Image src(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      src.at(x, y) = (x + y + seed) % 3 == 0 ? kinds[(x * 7 + y + seed) % 5]
                                             : Rgb(x * 11 + seed, y * 5, x ^ y);
  return src;
}

Image BlendTarget(int w, int h) {
  Image dst(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) dst.at(x, y) = Rgb(x * 5 + 1, 255 - y * 3, x * y) | 0x01000000u;
  return dst;
}

void ExpectPreparedMatchesPlain(const Image& src, const TranslucentPicture& picture, Rect from,
                                int x, int y, int intensity) {
  Image want = BlendTarget(41, 29), got = want;
  DrawTranslucent(want, src, from, x, y, intensity);
  DrawTranslucent(got, picture, from, x, y);
  for (int row = 0; row < want.height(); ++row)
    for (int col = 0; col < want.width(); ++col)
      ASSERT_EQ(got.at(col, row), want.at(col, row))
          << "at " << col << "," << row << " intensity " << intensity;
}

TEST(TranslucentPicture, DrawsWhatThePlainBlendDraws) {
  struct Case {
    const char* name;
    int w, h;
    Rect from;
    int x, y, intensity;
  };
  const Case cases[] = {
      {"odd width inside, faintest", 37, 9, {0, 0, 37, 9}, 1, 2, 1},
      {"sky strength", 33, 21, {0, 0, 33, 21}, 3, 4, 90},
      {"strongest", 41, 29, {0, 0, 41, 29}, 0, 0, 255},
      {"clamped below", 17, 5, {0, 0, 17, 5}, 2, 2, -20},
      {"clamped above", 17, 5, {0, 0, 17, 5}, 2, 2, 999},
      {"off the top left", 23, 17, {0, 0, 23, 17}, -7, -5, 128},
      {"off the bottom right", 19, 19, {0, 0, 19, 19}, 30, 20, 77},
      {"part of the source, one row", 50, 12, {13, 5, 29, 1}, 4, 28, 200},
      {"source rectangle past its edges", 15, 15, {-4, -3, 40, 40}, 6, 1, 90},
      {"one pixel wide", 1, 29, {0, 0, 1, 29}, 40, 0, 90},
      {"wholly outside", 8, 8, {0, 0, 8, 8}, 3, 40, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Image src = BlendSource(c.w, c.h, c.w);
    TranslucentPicture picture;
    picture.Prepare(src, c.intensity);
    ExpectPreparedMatchesPlain(src, picture, c.from, c.x, c.y, c.intensity);
  }
}

TEST(TranslucentPicture, FollowsChangesOfThePictureAndTheIntensity) {
  Image src = BlendSource(41, 29, 0);
  const Rect whole{0, 0, 41, 29};
  TranslucentPicture picture;
  picture.Prepare(src, 90);
  ExpectPreparedMatchesPlain(src, picture, whole, 0, 0, 90);

  src.at(5, 5) = src.at(5, 5) ? 0 : Rgb(200, 100, 50);  // a pixel written in place
  src.row(7)[3] = Rgb(9, 9, 9);
  picture.Prepare(src, 90);
  ExpectPreparedMatchesPlain(src, picture, whole, 0, 0, 90);

  picture.Prepare(src, 91);
  ExpectPreparedMatchesPlain(src, picture, whole, 0, 0, 91);

  // Another picture of the same size copied over it reuses its storage.
  const Image other = BlendSource(41, 29, 1);
  src = other;
  picture.Prepare(src, 91);
  ExpectPreparedMatchesPlain(src, picture, whole, 0, 0, 91);

  src = BlendSource(13, 40, 2);  // another size
  picture.Prepare(src, 91);
  ExpectPreparedMatchesPlain(src, picture, whole, 0, 0, 91);

  Image moved = std::move(src);
  picture.Prepare(src, 91);  // NOLINT(bugprone-use-after-move): a moved-from picture is empty
  ExpectPreparedMatchesPlain(src, picture, whole, 0, 0, 91);
  picture.Prepare(moved, 91);
  ExpectPreparedMatchesPlain(moved, picture, whole, 0, 0, 91);
}

TEST(Scaled, NearestNeighbourUpAndDown) {
  Image src(2, 2);
  src.at(0, 0) = Rgb(1, 0, 0);
  src.at(1, 0) = Rgb(2, 0, 0);
  src.at(0, 1) = Rgb(3, 0, 0);
  src.at(1, 1) = 0;
  Image dst(6, 6, BG);
  DrawScaled(dst, src, Rect{1, 1, 4, 4}, false);
  EXPECT_EQ(dst.at(0, 0), BG);
  EXPECT_EQ(dst.at(1, 1), Rgb(1, 0, 0));
  EXPECT_EQ(dst.at(2, 2), Rgb(1, 0, 0));
  EXPECT_EQ(dst.at(3, 1), Rgb(2, 0, 0));
  EXPECT_EQ(dst.at(4, 2), Rgb(2, 0, 0));
  EXPECT_EQ(dst.at(1, 4), Rgb(3, 0, 0));
  EXPECT_EQ(dst.at(4, 4), Pixel{0});
  EXPECT_EQ(dst.at(5, 5), BG);

  Image keyed(6, 6, BG);
  DrawScaled(keyed, src, Rect{1, 1, 4, 4}, true);
  EXPECT_EQ(keyed.at(4, 4), BG);
  EXPECT_EQ(keyed.at(1, 1), Rgb(1, 0, 0));

  const Image big = Numbered(8, 8);
  Image small(2, 2, BG);
  DrawScaled(small, big, Rect{0, 0, 2, 2}, false);
  EXPECT_EQ(small.at(0, 0), Rgb(1, 1, 7));
  EXPECT_EQ(small.at(1, 1), Rgb(5, 5, 7));
}

TEST(Scaled, ClipsAtTheDestinationEdges) {
  const Image src = Numbered(4, 4);
  Image dst(4, 4, BG);
  DrawScaled(dst, src, Rect{-4, -4, 8, 8}, false);  // twice the size, centred on 0,0
  EXPECT_EQ(dst.at(0, 0), Rgb(3, 3, 7));
  EXPECT_EQ(dst.at(3, 3), Rgb(4, 4, 7));
  Image untouched(4, 4, BG);
  DrawScaled(untouched, src, Rect{1, 1, 0, 3}, false);
  DrawScaled(untouched, src, Rect{5, 0, 3, 3}, false);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(untouched.at(x, y), BG);
}

TEST(Shapes, FillBoxClips) {
  // Black and grey take the byte-fill path; the last one has equal bytes only
  // in its colour, not in the unused top byte.
  for (Pixel colour : {RED, Pixel{0}, Rgb(7, 7, 7), Rgb(7, 7, 7) | 0x07000000u}) {
    Image dst(5, 4, BG);
    FillBox(dst, Rect{3, -1, 5, 3}, colour);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x)
        EXPECT_EQ(dst.at(x, y), (x >= 3 && y < 2) ? colour : BG) << colour;
  }
  Image dst(5, 4, BG);
  FillBox(dst, Rect{0, 0, 0, 4}, 0);
  FillBox(dst, Rect{0, 0, -2, -2}, 0);
  EXPECT_EQ(dst.at(0, 0), BG);
}

TEST(Shapes, LinesIncludeBothEndsAndClip) {
  Image dst(8, 8, BG);
  DrawLine(dst, 1, 1, 5, 1, RED);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.at(x, 1), (x >= 1 && x <= 5) ? RED : BG);
  DrawLine(dst, 6, 7, 6, 3, RED);
  for (int y = 0; y < 8; ++y) EXPECT_EQ(dst.at(6, y), y >= 3 ? RED : BG);
  Image diag(8, 8, BG);
  DrawLine(diag, -2, -2, 20, 20, RED);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(diag.at(i, i), RED);
  EXPECT_EQ(diag.at(1, 0), BG);
  Image off(8, 8, BG);
  DrawLine(off, -5, 3, -1, 3, RED);
  DrawLine(off, 0, 100, 7, 100, RED);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(off.at(x, y), BG);
}

TEST(Shapes, CirclesFilledAndOutlined) {
  Image filled(11, 11, BG);
  DrawCircle(filled, 5, 5, 4, RED, true);
  EXPECT_EQ(filled.at(5, 5), RED);
  EXPECT_EQ(filled.at(1, 5), RED);
  EXPECT_EQ(filled.at(9, 5), RED);
  EXPECT_EQ(filled.at(5, 1), RED);
  EXPECT_EQ(filled.at(0, 5), BG);
  EXPECT_EQ(filled.at(2, 2), BG);  // the corner of the bounding box is outside
  EXPECT_EQ(filled.at(3, 3), RED);

  Image ring(11, 11, BG);
  DrawCircle(ring, 5, 5, 4, RED, false);
  EXPECT_EQ(ring.at(5, 5), BG);
  EXPECT_EQ(ring.at(9, 5), RED);
  EXPECT_EQ(ring.at(5, 1), RED);
  EXPECT_EQ(ring.at(1, 5), RED);

  Image edge(4, 4, BG);
  DrawCircle(edge, 0, 0, 4, RED, true);  // clipped, no stray writes
  DrawCircle(edge, -10, -10, 2, RED, false);
  EXPECT_EQ(edge.at(0, 0), RED);
  EXPECT_EQ(edge.at(3, 3), BG);
}

TEST(Cut, OutsideComesBackBlack) {
  const Image src = Numbered(4, 3);
  const Image part = CutImage(src, Rect{2, 1, 4, 3});
  ASSERT_EQ(part.width(), 4);
  ASSERT_EQ(part.height(), 3);
  EXPECT_EQ(part.at(0, 0), Rgb(3, 2, 7));
  EXPECT_EQ(part.at(1, 1), Rgb(4, 3, 7));
  EXPECT_EQ(part.at(2, 0), Pixel{0});
  EXPECT_EQ(part.at(0, 2), Pixel{0});
  const Image before = CutImage(src, Rect{-1, -1, 2, 2});
  EXPECT_EQ(before.at(0, 0), Pixel{0});
  EXPECT_EQ(before.at(1, 1), Rgb(1, 1, 7));
  EXPECT_TRUE(CutImage(src, Rect{0, 0, 0, 3}).empty());
}

}  // namespace
}  // namespace arx
