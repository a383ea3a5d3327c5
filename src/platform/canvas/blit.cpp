// Blits. Every operation first reduces itself to a clipped run of rows, then
// calls one small row loop. The row loops are plain enough for the compiler to
// vectorise; the keyed and translucent ones are also built for AVX2 and picked
// at load time.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/canvas.h"

// The row loops below are meant to be vectorised; -O2 alone does not do it.
#pragma GCC optimize("tree-vectorize", "vect-cost-model=dynamic")

namespace arx {

namespace {

constexpr Pixel RGB_MASK = 0x00FFFFFF;

// A source block of w x h pixels at (sx, sy) in the source, landing at (dx, dy)
// in the destination, after clipping against both images.
struct Span {
  int sx, sy, dx, dy, w, h;
};

bool Clip(const Image& dst, const Image& src, Rect from, int x, int y, Span& out) {
  // Clip the source rectangle against the source; what is cut off moves the
  // destination with it, so the visible part lands where it would have.
  if (from.x < 0) {
    x -= from.x;
    from.w += from.x;
    from.x = 0;
  }
  if (from.y < 0) {
    y -= from.y;
    from.h += from.y;
    from.y = 0;
  }
  from.w = std::min(from.w, src.width() - from.x);
  from.h = std::min(from.h, src.height() - from.y);
  // Then against the destination.
  if (x < 0) {
    from.x -= x;
    from.w += x;
    x = 0;
  }
  if (y < 0) {
    from.y -= y;
    from.h += y;
    y = 0;
  }
  from.w = std::min(from.w, dst.width() - x);
  from.h = std::min(from.h, dst.height() - y);
  if (from.w <= 0 || from.h <= 0) return false;
  out = Span{from.x, from.y, x, y, from.w, from.h};
  return true;
}

Rect Whole(const Image& img) { return Rect{0, 0, img.width(), img.height()}; }

__attribute__((target_clones("avx2", "default"))) void KeyedRow(Pixel* __restrict d,
                                                                 const Pixel* __restrict s,
                                                                 int n) {
  for (int i = 0; i < n; ++i) {
    Pixel p = s[i];
    d[i] = (p & RGB_MASK) ? p : d[i];
  }
}

// Per channel: s * i / 256 + d * (256 - i) / 256, each product divided on its
// own as the formula is written. Red and blue share one 32-bit multiply (each
// product is below 65536 so they cannot overlap), green gets its own. The sum of
// the two terms is at most 255 per channel, so no carry crosses channels.
__attribute__((target_clones("avx2", "default"))) void TranslucentRow(Pixel* __restrict d,
                                                                       const Pixel* __restrict s,
                                                                       int n, uint32_t i) {
  const uint32_t j = 256 - i;
  for (int k = 0; k < n; ++k) {
    const uint32_t sp = s[k], dp = d[k];
    const uint32_t rb = ((((sp & 0xFF00FF) * i) >> 8) & 0xFF00FF) +
                        ((((dp & 0xFF00FF) * j) >> 8) & 0xFF00FF);
    const uint32_t g = (((sp & 0x00FF00) * i) >> 8 & 0x00FF00) +
                       (((dp & 0x00FF00) * j) >> 8 & 0x00FF00);
    d[k] = (sp & RGB_MASK) ? (rb | g) : dp;
  }
}

}  // namespace

void DrawOpaque(Image& dst, const Image& src, Rect from, int x, int y) {
  Span s;
  if (!Clip(dst, src, from, x, y, s)) return;
  const size_t bytes = static_cast<size_t>(s.w) * sizeof(Pixel);
  for (int r = 0; r < s.h; ++r)
    std::memcpy(dst.row(s.dy + r) + s.dx, src.row(s.sy + r) + s.sx, bytes);
}

void DrawOpaque(Image& dst, const Image& src, int x, int y) {
  DrawOpaque(dst, src, Whole(src), x, y);
}

void DrawKeyed(Image& dst, const Image& src, Rect from, int x, int y) {
  Span s;
  if (!Clip(dst, src, from, x, y, s)) return;
  for (int r = 0; r < s.h; ++r) KeyedRow(dst.row(s.dy + r) + s.dx, src.row(s.sy + r) + s.sx, s.w);
}

void DrawKeyed(Image& dst, const Image& src, int x, int y) {
  DrawKeyed(dst, src, Whole(src), x, y);
}

void DrawTranslucent(Image& dst, const Image& src, int x, int y, int intensity) {
  Span s;
  if (!Clip(dst, src, Whole(src), x, y, s)) return;
  const uint32_t i = static_cast<uint32_t>(std::clamp(intensity, 1, 255));
  for (int r = 0; r < s.h; ++r)
    TranslucentRow(dst.row(s.dy + r) + s.dx, src.row(s.sy + r) + s.sx, s.w, i);
}

void DrawScaled(Image& dst, const Image& src, Rect to, bool keyed) {
  if (to.w <= 0 || to.h <= 0 || src.empty()) return;
  const int x0 = std::max(to.x, 0), x1 = std::min(to.x + to.w, dst.width());
  const int y0 = std::max(to.y, 0), y1 = std::min(to.y + to.h, dst.height());
  if (x0 >= x1 || y0 >= y1) return;
  for (int y = y0; y < y1; ++y) {
    const int sy = static_cast<int>(int64_t(y - to.y) * src.height() / to.h);
    const Pixel* s = src.row(sy);
    Pixel* d = dst.row(y);
    for (int x = x0; x < x1; ++x) {
      const Pixel p = s[int64_t(x - to.x) * src.width() / to.w];
      if (!keyed || (p & RGB_MASK)) d[x] = p;
    }
  }
}

}  // namespace arx
