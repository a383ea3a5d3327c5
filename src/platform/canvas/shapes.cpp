/*
 * Paints solid boxes, a darkening wash, lines and circles straight into an image's pixels, clipped
 * to its bounds, so a shape may lie partly or wholly outside. Boxes are clipped once and then
 * filled row by row; lines and circles work out points or row spans and leave clipping to two
 * small helpers.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/canvas.h"

namespace arx {

namespace {

void Plot(Image& dst, int x, int y, Pixel colour) {
  if (x >= 0 && y >= 0 && x < dst.width() && y < dst.height()) dst.at(x, y) = colour;
}

// Both ends are included, hence the + 1 on the fill's end; an x1 beyond x2 draws nothing.
void HorizontalSpan(Image& dst, int x1, int x2, int y, Pixel colour) {
  if (y < 0 || y >= dst.height()) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, dst.width() - 1);
  if (x1 > x2) return;
  std::fill(dst.row(y) + x1, dst.row(y) + x2 + 1, colour);
}

}  // namespace

void FillBox(Image& dst, Rect box, Pixel colour) {
  const int x0 = std::max(box.x, 0), x1 = std::min(box.x + box.w, dst.width());
  const int y0 = std::max(box.y, 0), y1 = std::min(box.y + box.h, dst.height());
  // A negative width would become a huge byte count below. An empty height needs no test, as the
  // loops then do not run.
  if (x0 >= x1) return;
  // Black (and grey) boxes are byte fills, which the C library does fastest.
  const auto byte = static_cast<uint8_t>(colour);
  if (colour == byte * 0x01010101u) {
    const size_t bytes = static_cast<size_t>(x1 - x0) * sizeof(Pixel);
    for (int y = y0; y < y1; ++y) std::memset(dst.row(y) + x0, byte, bytes);
    return;
  }
  for (int y = y0; y < y1; ++y) std::fill(dst.row(y) + x0, dst.row(y) + x1, colour);
}

void DarkenBox(Image& dst, Rect box, int keep) {
  const int x0 = std::max(box.x, 0), x1 = std::min(box.x + box.w, dst.width());
  const int y0 = std::max(box.y, 0), y1 = std::min(box.y + box.h, dst.height());
  // keep counts in 256ths: 256 leaves the colour as it is, 0 gives black, and 128 turns a channel
  // of 200 into 200 * 128 >> 8 = 100.
  const auto k = static_cast<uint32_t>(std::clamp(keep, 0, 256));
  for (int y = y0; y < y1; ++y) {
    Pixel* row = dst.row(y);
    // Red and blue scale together: their products cannot reach each other.
    for (int x = x0; x < x1; ++x) {
      const Pixel p = row[x];
      row[x] = (((p & 0xFF00FFu) * k >> 8) & 0xFF00FFu) | (((p & 0x00FF00u) * k >> 8) & 0x00FF00u);
    }
  }
}

// Bresenham, both end points included, each point clipped on its own (lines
// are short: chat underlines and gesture strokes).
void DrawLine(Image& dst, int x1, int y1, int x2, int y2, Pixel colour) {
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  if (y1 == y2) {
    HorizontalSpan(dst, std::min(x1, x2), std::max(x1, x2), y1, colour);
    return;
  }
  // dy is held negative, so err balances both axes. From (0,0) to (3,1) it starts at 2 and the
  // points are (0,0), (1,0), (2,1), (3,1).
  int err = dx + dy;
  for (;;) {
    Plot(dst, x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

// Filled: every pixel whose centre lies within the radius. Outline: the
// midpoint circle.
void DrawCircle(Image& dst, int cx, int cy, int radius, Pixel colour, bool filled) {
  if (radius < 0) return;
  if (filled) {
    // For radius 2 the rows from -2 to 2 get half widths 0, 1, 2, 1, 0.
    const int r2 = radius * radius;
    for (int dy = -radius; dy <= radius; ++dy) {
      int half = 0;
      while ((half + 1) * (half + 1) + dy * dy <= r2) ++half;
      HorizontalSpan(dst, cx - half, cx + half, cy + dy, colour);
    }
    return;
  }
  // Walks one eighth of the circle, from y = 0 until y passes x; the eight plots mirror it.
  int x = radius, y = 0, err = 1 - radius;
  while (x >= y) {
    Plot(dst, cx + x, cy + y, colour);
    Plot(dst, cx - x, cy + y, colour);
    Plot(dst, cx + x, cy - y, colour);
    Plot(dst, cx - x, cy - y, colour);
    Plot(dst, cx + y, cy + x, colour);
    Plot(dst, cx - y, cy + x, colour);
    Plot(dst, cx + y, cy - x, colour);
    Plot(dst, cx - y, cy - x, colour);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

}  // namespace arx
