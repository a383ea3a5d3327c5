/*
 * Maps between a fixed-size picture and the window it is shown in. FitPicture makes the rectangle,
 * and the two point functions take it to convert in opposite directions, WindowToPicture handling
 * each axis through ToPicture. Scaling products are taken in 64 bits before dividing, so large
 * sizes don't overflow.
 */
#include "platform/picture_fit.h"

#include <algorithm>
#include <cstdint>

namespace arx {

namespace {

// One axis of WindowToPicture: clamped to [0, size - 1]; false when clamped.
bool ToPicture(int w, int offset, int shown, int size, int& p) {
  // With no area or no picture there is no scale, so the coordinate is taken one to one and
  // clamped.
  if (shown <= 0 || size <= 0) {
    p = std::clamp(w, 0, std::max(size - 1, 0));
    return p == w;
  }
  const int64_t inside = int64_t(w) - offset;
  if (inside < 0) {
    p = 0;
    return false;
  }
  if (inside >= shown) {
    p = size - 1;
    return false;
  }
  // inside is below shown here, so the quotient stays below size: with 800 pixels shown over 1600,
  // inside 21 gives 10.
  p = static_cast<int>(inside * size / shown);
  return true;
}

}  // namespace

int WholeFactorThatFits(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return 1;
  return std::max(1, std::min(areaWidth / pictureWidth, areaHeight / pictureHeight));
}

PictureRect FitPicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight,
                       PictureFit fit) {
  if (fit == PictureFit::STRETCH || pictureWidth <= 0 || pictureHeight <= 0)
    return {0, 0, windowWidth, windowHeight};
  int w = 0, h = 0;
  if (windowWidth >= pictureWidth && windowHeight >= pictureHeight) {
    const int factor = WholeFactorThatFits(windowWidth, windowHeight, pictureWidth, pictureHeight);
    w = pictureWidth * factor;
    h = pictureHeight * factor;
  } else if (int64_t(windowWidth) * pictureHeight <= int64_t(windowHeight) * pictureWidth) {
    // Width is the tighter limit: 800 x 596 in 640 x 480 gives 640 x 476, placed at y = 2.
    w = windowWidth;
    h = static_cast<int>(int64_t(windowWidth) * pictureHeight / pictureWidth);
  } else {
    h = windowHeight;
    w = static_cast<int>(int64_t(windowHeight) * pictureWidth / pictureHeight);
  }
  return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

bool WindowToPicture(const PictureRect& rect, int pictureWidth, int pictureHeight, int wx, int wy,
                     int& px, int& py) {
  const bool inX = ToPicture(wx, rect.x, rect.width, pictureWidth, px);
  const bool inY = ToPicture(wy, rect.y, rect.height, pictureHeight, py);
  return inX && inY;
}

void PictureToWindow(const PictureRect& rect, int pictureWidth, int pictureHeight, int px, int py,
                     int& wx, int& wy) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || rect.width <= 0 || rect.height <= 0) {
    wx = px;
    wy = py;
    return;
  }
  // Half the shown size is added before dividing to reach the middle: at twice the size, pixel 10
  // covers 20 and 21 and gives 21.
  wx = rect.x + static_cast<int>((int64_t(px) * rect.width + rect.width / 2) / pictureWidth);
  wy = rect.y + static_cast<int>((int64_t(py) * rect.height + rect.height / 2) / pictureHeight);
}

}  // namespace arx
