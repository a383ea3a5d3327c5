#include <gtest/gtest.h>

#include "platform/fonts_ttf.h"

namespace arx {
namespace {

constexpr Pixel BG = Rgb(12, 34, 56);
constexpr Pixel WHITE = Rgb(255, 255, 255);

class Fonts : public ::testing::Test {
 protected:
  TtfFonts fonts;
};

TEST_F(Fonts, MissingFacesAreSubstitutedAndStillLoad) {
  // Neither face ships on Linux; the desktop's substitute is used.
  const FontId main = fonts.Load("Sylfaen", 10, true);
  const FontId chat = fonts.Load("Trebuchet MS", 10, true);
  EXPECT_NE(main, 0);
  EXPECT_NE(chat, 0);
  EXPECT_NE(main, chat);
  EXPECT_FALSE(fonts.FileOf(main).empty());
  EXPECT_GT(fonts.LineHeight(main), 8);
  EXPECT_LT(fonts.LineHeight(main), 30);
}

// The interface's faces are rarely installed on Linux; fontconfig's usual
// substitute is too wide for the layout, so each gets a stand-in of its width
// (installed by scripts/install-deps.sh). A face that is installed is used as is.
TEST_F(Fonts, MissingInterfaceFacesGetStandInsOfTheirWidth) {
  struct Case {
    const char* face;
    bool bold;
    const char* file;
  } cases[] = {
      {"Sylfaen", true, "LiberationSerif-Bold.ttf"},
      {"sylfaen", false, "LiberationSerif-Regular.ttf"},
      {"Trebuchet MS", true, "LiberationSans-Bold.ttf"},
      {"DejaVu Sans", false, "DejaVuSans.ttf"},
      {"DejaVu Sans Condensed", true, "DejaVuSansCondensed-Bold.ttf"},
  };
  for (const Case& c : cases) {
    const std::string file = fonts.FileOf(fonts.Load(c.face, 10, c.bold));
    EXPECT_TRUE(file.ends_with(std::string("/") + c.file)) << c.face << ": " << file;
  }
}

TEST_F(Fonts, OnlyAnUnopenableFontFails) {
  EXPECT_EQ(fonts.Load("DejaVu Sans", 0, false), 0);
  EXPECT_EQ(fonts.TextWidth(0, "abc"), 0);
  EXPECT_EQ(fonts.LineHeight(42), 0);
  Image img(10, 10, BG);
  fonts.DrawText(img, 42, 0, 0, "abc", WHITE);
  EXPECT_EQ(img.at(5, 5), BG);
}

TEST_F(Fonts, WidthsGrowWithTheText) {
  const FontId f = fonts.Load("Sylfaen", 10, true);
  ASSERT_NE(f, 0);
  EXPECT_EQ(fonts.TextWidth(f, ""), 0);
  const int one = fonts.TextWidth(f, "W");
  const int two = fonts.TextWidth(f, "WW");
  EXPECT_GT(one, 0);
  EXPECT_GT(two, one);
  EXPECT_GT(fonts.TextWidth(f, "Hello there"), fonts.TextWidth(f, "Hello"));
  // Bold is wider than regular in the same face.
  const FontId regular = fonts.Load("Sylfaen", 10, false);
  EXPECT_GT(fonts.TextWidth(f, "Hello there"), fonts.TextWidth(regular, "Hello there"));
  // A bigger size is wider.
  const FontId big = fonts.Load("Sylfaen", 20, true);
  EXPECT_GT(fonts.TextWidth(big, "Hello"), fonts.TextWidth(f, "Hello"));
}

TEST_F(Fonts, Latin1TextMeasuresAsSingleCharacters) {
  const FontId f = fonts.Load("Sylfaen", 10, true);
  // "é" is one byte, 0xE9, in Latin-1: as wide as an e with an accent.
  const int accented = fonts.TextWidth(f, "\xE9");
  EXPECT_GT(accented, 0);
  EXPECT_LT(accented, fonts.TextWidth(f, "ee"));
}

TEST_F(Fonts, DrawingLeavesTheBackgroundAndUsesTheColour) {
  const FontId f = fonts.Load("Sylfaen", 10, true);
  ASSERT_NE(f, 0);
  const std::string text = "Arx";
  const int w = fonts.TextWidth(f, text), h = fonts.LineHeight(f);
  Image img(w + 20, h + 20, BG);
  fonts.DrawText(img, f, 10, 10, text, Rgb(255, 0, 0));
  int painted = 0, fullColour = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const Pixel p = img.at(x, y);
      const bool inBox = x >= 10 && x < 10 + w && y >= 10 && y < 10 + h;
      if (!inBox) {
        ASSERT_EQ(p, BG) << "outside the text box at " << x << "," << y;
        continue;
      }
      if (p != BG) ++painted;
      if (p == Rgb(255, 0, 0)) ++fullColour;
      // Every painted pixel lies between the background and the colour.
      EXPECT_GE(RedOf(p), RedOf(BG));
      EXPECT_LE(GreenOf(p), GreenOf(BG));
    }
  EXPECT_GT(painted, 10);
  EXPECT_GT(fullColour, 5);
  // The corners of the text box keep the background.
  EXPECT_EQ(img.at(10, 10), BG);
}

// White on black gives the coverage itself; every placement (aligned or not,
// cut at the left edge) must then blend each pixel exactly by the rounding
// rule, over a background whose channels all differ.
TEST_F(Fonts, EdgesBlendByTheRoundingRuleWherever) {
  const FontId f = fonts.Load("DejaVu Sans", 13, false);
  ASSERT_NE(f, 0);
  const std::string text = "Wavy glyphs, 0123 @%&";
  const int w = fonts.TextWidth(f, text), h = fonts.LineHeight(f);
  Image coverage(w, h, 0);
  fonts.DrawText(coverage, f, 0, 0, text, WHITE);
  auto background = [](int x, int y) { return Rgb(x * 7 + y, 255 - x * 3, (x ^ y) * 5); };
  for (Pixel colour : {Rgb(255, 255, 0), Rgb(13, 200, 91), Rgb(0, 0, 0)})
    for (int at : {0, 1, 2, 3, -1, -6}) {
      Image img(w + 8, h, 0);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < img.width(); ++x) img.at(x, y) = background(x, y);
      fonts.DrawText(img, f, at, 0, text, colour);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < img.width(); ++x) {
          const Pixel bg = background(x, y);
          const int tx = x - at;
          const int a = tx >= 0 && tx < w ? BlueOf(coverage.at(tx, y)) : 0;
          auto mix = [&](int c, int p) { return (c * a + p * (255 - a) + 127) / 255; };
          const Pixel want =
              a == 0 ? bg
                     : Rgb(mix(RedOf(colour), RedOf(bg)), mix(GreenOf(colour), GreenOf(bg)),
                           mix(BlueOf(colour), BlueOf(bg)));
          ASSERT_EQ(img.at(x, y), want) << "at " << at << " pixel " << x << "," << y;
        }
    }
}

TEST_F(Fonts, DrawingClipsAtEveryEdge) {
  const FontId f = fonts.Load("DejaVu Sans", 12, false);
  Image img(20, 8, BG);
  fonts.DrawText(img, f, -5, -5, "Clipped text", WHITE);
  fonts.DrawText(img, f, 15, 4, "Clipped text", WHITE);
  fonts.DrawText(img, f, 100, 100, "Outside", WHITE);
  fonts.DrawText(img, f, 0, 0, "", WHITE);
  SUCCEED();  // no out-of-bounds access (checked under the sanitizers)
}

TEST_F(Fonts, TextDrawnEveryFrameIsRenderedOnce) {
  const FontId f = fonts.Load("Sylfaen", 10, true);
  Image img(200, 40, BG);
  const int before = fonts.RenderCount();
  for (int frame = 0; frame < 5; ++frame) {
    fonts.DrawText(img, f, 0, 0, "Health 100", Rgb(255, 255, 255));
    fonts.DrawText(img, f, 0, 20, "Health 100", Rgb(200, 0, 0));  // colour is not a new render
  }
  EXPECT_EQ(fonts.RenderCount() - before, 1);
  // A cached text measures the same as an uncached one.
  const FontId other = fonts.Load("Sylfaen", 10, true);
  EXPECT_EQ(fonts.TextWidth(f, "Health 100"), fonts.TextWidth(other, "Health 100"));
}

TEST_F(Fonts, TheCacheIsBounded) {
  const FontId f = fonts.Load("Sylfaen", 10, true);
  Image img(100, 20, BG);
  const size_t n = TtfFonts::CACHE_PER_FONT + 10;
  for (size_t i = 0; i < n; ++i) fonts.DrawText(img, f, 0, 0, std::to_string(i), WHITE);
  const int rendered = fonts.RenderCount();
  // The most recent texts are still cached; the first ones were dropped.
  fonts.DrawText(img, f, 0, 0, std::to_string(n - 1), WHITE);
  EXPECT_EQ(fonts.RenderCount(), rendered);
  fonts.DrawText(img, f, 0, 0, "0", WHITE);
  EXPECT_EQ(fonts.RenderCount(), rendered + 1);
}

}  // namespace
}  // namespace arx
