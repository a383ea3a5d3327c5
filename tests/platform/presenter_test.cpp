// Putting frames on a window: both paths show the canvas's exact pixels (or
// their nearest-neighbour scaling into a window of another size), a frame
// equal to the last one shown is not shown again, and the environment
// variable picks the path. Runs under SDL's dummy video driver, whose window
// surface is plain memory.

#include "platform/sdl/presenter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace arx::sdl {
namespace {

Image Pattern(int w, int h, uint32_t seed) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      img.at(x, y) = (seed >> 8) & 0xFFFFFF;
    }
  return img;
}

// The canvas's own scaler is the reference for the presenter's.
Image ScaledReference(const Image& src, int w, int h) {
  Image out(w, h);
  DrawScaled(out, src, Rect{0, 0, w, h}, false);
  return out;
}

TEST(ScaleRowsNearest, MatchesTheCanvasScalerForChangedRowsOnly) {
  struct Case {
    int sw, sh, dw, dh, fromRow, toRow;
  } cases[] = {
      {800, 596, 400, 300, 0, 596},   // the small window
      {800, 596, 1024, 768, 0, 596},  // maximised
      {800, 596, 400, 300, 37, 38},   // one changed row
      {800, 596, 1024, 768, 100, 250},
      {800, 120, 800, 120, 5, 60},  // same size
      {7, 5, 3, 11, 4, 5},          // odd sizes
  };
  for (const Case& c : cases) {
    const Image src = Pattern(c.sw, c.sh, 7);
    const Image want = ScaledReference(src, c.dw, c.dh);
    Image got(c.dw, c.dh, Rgb(1, 2, 3));
    std::vector<int> columns;
    int first = -1, last = -1;
    ScaleRowsNearest(src, c.fromRow, c.toRow, got.data(), c.dw, c.dh, c.dw, columns, first, last);
    const std::string at = std::to_string(c.sw) + "x" + std::to_string(c.sh) + " to " +
                           std::to_string(c.dw) + "x" + std::to_string(c.dh) + " rows " +
                           std::to_string(c.fromRow) + ".." + std::to_string(c.toRow);
    for (int y = 0; y < c.dh; ++y) {
      const int sy = static_cast<int>(int64_t(y) * c.sh / c.dh);
      const bool inside = sy >= c.fromRow && sy < c.toRow;
      EXPECT_EQ(inside, y >= first && y < last) << at << " row " << y;
      for (int x = 0; x < c.dw; ++x) {
        const Pixel expected = inside ? want.at(x, y) : Rgb(1, 2, 3);
        if (got.at(x, y) != expected) {
          ADD_FAILURE() << at << " pixel " << x << "," << y;
          break;
        }
      }
    }
  }
}

class PresenterOnDummy : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    setenv("ARX_PRESENT", GetParam(), 1);
  }
  void TearDown() override {
    presenter.reset();
    if (window) SDL_DestroyWindow(window);
    unsetenv("ARX_PRESENT");
    SDL_Quit();
  }
  void Open(int w, int h) {
    window = SDL_CreateWindow("t", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);
    presenter = std::make_unique<Presenter>();
    ASSERT_TRUE(presenter->Attach(window, 800, 596));
  }
  // What the window shows, read back the way its path put it there.
  Image Shown() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    Image out(w, h);
    if (presenter->path() == PresentPath::SURFACE) {
      SDL_Surface* s = SDL_GetWindowSurface(window);
      EXPECT_NE(s, nullptr);
      SDL_ConvertPixels(w, h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGB888,
                        out.data(), w * 4);
    } else {
      SDL_RenderReadPixels(SDL_GetRenderer(window), nullptr, SDL_PIXELFORMAT_RGB888, out.data(),
                           w * 4);
    }
    return out;
  }
  static bool Same(const Image& a, const Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if ((a.at(x, y) & 0xFFFFFF) != (b.at(x, y) & 0xFFFFFF)) return false;
    return true;
  }
  SDL_Window* window = nullptr;
  std::unique_ptr<Presenter> presenter;
};

TEST_P(PresenterOnDummy, TheEnvironmentPicksThePath) {
  Open(800, 596);
  const PresentPath want =
      std::string(GetParam()) == "texture" ? PresentPath::TEXTURE : PresentPath::SURFACE;
  EXPECT_EQ(presenter->path(), want);
  EXPECT_EQ(ChoosePresentPath(), want);
}

TEST_P(PresenterOnDummy, ShowsExactPixelsAndSkipsUnchangedFrames) {
  Open(800, 596);
  Image frame = Pattern(800, 596, 1);
  presenter->Present(frame);
  EXPECT_EQ(presenter->framesShown(), 1);
  EXPECT_TRUE(Same(Shown(), frame));

  presenter->Present(frame);
  EXPECT_EQ(presenter->framesShown(), 1) << "an unchanged frame was shown again";

  // One pixel in the middle changes: only that shows, and all of it does.
  frame.at(400, 300) = Rgb(255, 0, 255);
  presenter->Present(frame);
  EXPECT_EQ(presenter->framesShown(), 2);
  EXPECT_TRUE(Same(Shown(), frame));

  presenter->Invalidate();
  presenter->Present(frame);
  EXPECT_EQ(presenter->framesShown(), 3) << "an exposed window was not redrawn";
}

TEST_P(PresenterOnDummy, ScalesIntoTheSmallWindowByNearestNeighbour) {
  Open(400, 300);
  Image frame = Pattern(800, 596, 2);
  presenter->Present(frame);
  EXPECT_TRUE(Same(Shown(), ScaledReference(frame, 400, 300)));
  // A change of the lower rows only reaches the window scaled too.
  FillBox(frame, Rect{100, 500, 300, 40}, Rgb(9, 200, 9));
  presenter->Present(frame);
  EXPECT_EQ(presenter->framesShown(), 2);
  EXPECT_TRUE(Same(Shown(), ScaledReference(frame, 400, 300)));
  // The window grows: the whole frame is scaled again.
  SDL_SetWindowSize(window, 1000, 700);
  presenter->Present(frame);
  EXPECT_EQ(presenter->framesShown(), 3);
  EXPECT_TRUE(Same(Shown(), ScaledReference(frame, 1000, 700)));
}

// Fullscreen: the frame by a whole factor, centred, and black around it,
// also after a change of a few rows and after the screen grows.
TEST_P(PresenterOnDummy, FullscreenCentresTheFrameByAWholeFactorOnBlack) {
  Open(1000, 700);
  Image frame = Pattern(800, 596, 3);
  // First stretched over the whole window, so the border has to be painted.
  presenter->Present(frame);
  presenter->SetFit(PictureFit::WHOLE_FACTOR);
  auto check = [&](int w, int h, PictureRect place, const char* when) {
    const Image shown = Shown();
    ASSERT_EQ(shown.width(), w) << when;
    const Image want = ScaledReference(frame, place.width, place.height);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool inside =
            x >= place.x && x < place.x + place.width && y >= place.y && y < place.y + place.height;
        const Pixel expected = inside ? want.at(x - place.x, y - place.y) : 0;
        wrong += (shown.at(x, y) & 0xFFFFFF) != (expected & 0xFFFFFF);
      }
    EXPECT_EQ(wrong, 0) << when;
  };
  presenter->Present(frame);
  check(1000, 700, {100, 52, 800, 596}, "1x");
  FillBox(frame, Rect{0, 580, 800, 16}, Rgb(9, 200, 9));
  presenter->Present(frame);
  check(1000, 700, {100, 52, 800, 596}, "1x, the lowest rows changed");
  SDL_SetWindowSize(window, 1700, 1300);
  presenter->Present(frame);
  check(1700, 1300, {50, 54, 1600, 1192}, "2x");
  FillBox(frame, Rect{10, 10, 30, 30}, Rgb(200, 9, 9));
  presenter->Present(frame);
  check(1700, 1300, {50, 54, 1600, 1192}, "2x, the top rows changed");
}

INSTANTIATE_TEST_SUITE_P(BothPaths, PresenterOnDummy, ::testing::Values("surface", "texture"));

}  // namespace
}  // namespace arx::sdl
