// Where the picture lies in a window and which picture pixel the pointer is
// on: windowed at 1x and 2x, -small's half size, and fullscreen on screens
// of several sizes, with points on the picture's edges, on the black border
// and outside the window.
#include "platform/picture_fit.h"

#include <gtest/gtest.h>

#include <string>

#include "common/geometry.h"

namespace arx {
namespace {

constexpr int W = SCREEN_WIDTH, H = SCREEN_HEIGHT;

std::string Name(PictureFit fit, int w, int h) {
  return std::string(fit == PictureFit::STRETCH ? "window " : "fullscreen ") + std::to_string(w) +
         "x" + std::to_string(h);
}

TEST(PictureFit, PlacesThePictureByTheLargestWholeFactorThatFits) {
  struct Case {
    PictureFit fit;
    int w, h;
    PictureRect want;
  } cases[] = {
      {PictureFit::STRETCH, 800, 596, {0, 0, 800, 596}},
      {PictureFit::STRETCH, 1600, 1192, {0, 0, 1600, 1192}},
      {PictureFit::STRETCH, 400, 300, {0, 0, 400, 300}},       // -small
      {PictureFit::WHOLE_FACTOR, 800, 596, {0, 0, 800, 596}},  // exactly one screen
      {PictureFit::WHOLE_FACTOR, 1920, 1080, {560, 242, 800, 596}},
      {PictureFit::WHOLE_FACTOR, 1600, 1191, {400, 297, 800, 596}},  // one row short of 2x
      {PictureFit::WHOLE_FACTOR, 2560, 1440, {480, 124, 1600, 1192}},
      {PictureFit::WHOLE_FACTOR, 3840, 2160, {720, 186, 2400, 1788}},
      {PictureFit::WHOLE_FACTOR, 640, 480, {0, 2, 640, 476}},  // smaller: shrunk, shape kept
      {PictureFit::WHOLE_FACTOR, 800, 400, {132, 0, 536, 400}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitPicture(c.w, c.h, W, H, c.fit), c.want) << Name(c.fit, c.w, c.h);
}

TEST(PictureFit, MapsWindowPointsToPicturePixels) {
  struct Case {
    PictureFit fit;
    int w, h;     // the window
    int wx, wy;   // a point in it
    int px, py;   // the picture pixel
    bool inside;  // false: on the border or outside, clamped
  } cases[] = {
      // 1x: one to one; the window's edge is the picture's.
      {PictureFit::STRETCH, 800, 596, 0, 0, 0, 0, true},
      {PictureFit::STRETCH, 800, 596, 799, 595, 799, 595, true},
      {PictureFit::STRETCH, 800, 596, 800, 596, 799, 595, false},
      {PictureFit::STRETCH, 800, 596, -3, 10, 0, 10, false},
      // 2x: both window pixels of a picture pixel land on it.
      {PictureFit::STRETCH, 1600, 1192, 1, 1, 0, 0, true},
      {PictureFit::STRETCH, 1600, 1192, 2, 3, 1, 1, true},
      {PictureFit::STRETCH, 1600, 1192, 801, 600, 400, 300, true},
      {PictureFit::STRETCH, 1600, 1192, 1599, 1191, 799, 595, true},
      // -small: every window pixel stands for two columns (and about two rows).
      {PictureFit::STRETCH, 400, 300, 1, 1, 2, 1, true},
      {PictureFit::STRETCH, 400, 300, 200, 150, 400, 298, true},
      {PictureFit::STRETCH, 400, 300, 399, 299, 798, 594, true},
      // Fullscreen on 1920 x 1080: 1x, centred.
      {PictureFit::WHOLE_FACTOR, 1920, 1080, 560, 242, 0, 0, true},
      {PictureFit::WHOLE_FACTOR, 1920, 1080, 1359, 837, 799, 595, true},
      {PictureFit::WHOLE_FACTOR, 1920, 1080, 559, 242, 0, 0, false},       // left border
      {PictureFit::WHOLE_FACTOR, 1920, 1080, 1360, 500, 799, 258, false},  // right border
      {PictureFit::WHOLE_FACTOR, 1920, 1080, 900, 10, 340, 0, false},      // top border
      {PictureFit::WHOLE_FACTOR, 1920, 1080, 0, 1079, 0, 595, false},      // a corner
      // Fullscreen on 2560 x 1440: 2x.
      {PictureFit::WHOLE_FACTOR, 2560, 1440, 480, 124, 0, 0, true},
      {PictureFit::WHOLE_FACTOR, 2560, 1440, 481, 125, 0, 0, true},
      {PictureFit::WHOLE_FACTOR, 2560, 1440, 482, 126, 1, 1, true},
      {PictureFit::WHOLE_FACTOR, 2560, 1440, 2079, 1315, 799, 595, true},
      {PictureFit::WHOLE_FACTOR, 2560, 1440, 2080, 1315, 799, 595, false},
      {PictureFit::WHOLE_FACTOR, 2560, 1440, 1000, 1316, 260, 595, false},
      {PictureFit::WHOLE_FACTOR, 2560, 1440, 5000, -5000, 799, 0, false},  // far outside
      // Fullscreen on 3840 x 2160: 3x.
      {PictureFit::WHOLE_FACTOR, 3840, 2160, 722, 188, 0, 0, true},
      {PictureFit::WHOLE_FACTOR, 3840, 2160, 723, 189, 1, 1, true},
      {PictureFit::WHOLE_FACTOR, 3840, 2160, 3119, 1973, 799, 595, true},
  };
  for (const Case& c : cases) {
    const PictureRect rect = FitPicture(c.w, c.h, W, H, c.fit);
    int px = -1, py = -1;
    const bool inside = WindowToPicture(rect, W, H, c.wx, c.wy, px, py);
    const std::string at =
        Name(c.fit, c.w, c.h) + " at " + std::to_string(c.wx) + "," + std::to_string(c.wy);
    EXPECT_EQ(inside, c.inside) << at;
    EXPECT_EQ(px, c.px) << at;
    EXPECT_EQ(py, c.py) << at;
  }
}

// Placing the pointer on a pixel (the game warps it) and reading it back
// gives that pixel at every whole factor, for every pixel of the picture.
TEST(PictureFit, PlacingThePointerReadsBackTheSamePixel) {
  struct Case {
    PictureFit fit;
    int w, h;
  } cases[] = {{PictureFit::STRETCH, 800, 596},
               {PictureFit::STRETCH, 1600, 1192},
               {PictureFit::WHOLE_FACTOR, 1920, 1080},
               {PictureFit::WHOLE_FACTOR, 2560, 1440},
               {PictureFit::WHOLE_FACTOR, 3840, 2160}};
  for (const Case& c : cases) {
    const PictureRect rect = FitPicture(c.w, c.h, W, H, c.fit);
    int wrong = 0;
    for (int py = 0; py < H; ++py)
      for (int px = 0; px < W; ++px) {
        int wx = 0, wy = 0, bx = -1, by = -1;
        PictureToWindow(rect, W, H, px, py, wx, wy);
        if (!WindowToPicture(rect, W, H, wx, wy, bx, by) || bx != px || by != py) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << Name(c.fit, c.w, c.h);
  }
}

}  // namespace
}  // namespace arx
