// Blits. Every operation first reduces itself to a clipped run of rows, then
// calls one small row loop. The row loops are plain enough for the compiler to
// vectorise; the keyed and translucent ones are also built for AVX2 and picked
// at load time.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/canvas.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// Rows go through the compiler's vector types, N pixels per step, each width
// built for the instruction set whose registers it fills (see the picks below).
using Pixels4 = uint32_t __attribute__((vector_size(16)));
using Pixels8 = uint32_t __attribute__((vector_size(32)));
using Pixels16 = uint32_t __attribute__((vector_size(64)));
using Lanes8 = uint16_t __attribute__((vector_size(16)));
using Lanes16 = uint16_t __attribute__((vector_size(32)));
using Lanes32 = uint16_t __attribute__((vector_size(64)));

// True when none of the n (a multiple of 2) pixels has a colour. Read as plain
// 64-bit words: cheaper than taking a vector register apart.
__attribute__((always_inline)) inline bool AllBlack(const Pixel* s, int n) {
  uint64_t any = 0;
  for (int k = 0; k < n; k += 2) {
    uint64_t q;
    std::memcpy(&q, s + k, sizeof q);
    any |= q;
  }
  return (any & 0x00FFFFFF00FFFFFFull) == 0;
}

template <typename P, int N>
__attribute__((always_inline)) inline void KeyedRowOf(Pixel* __restrict d,
                                                      const Pixel* __restrict s, int n) {
  static_assert(sizeof(P) == 4 * N);
  int k = 0;
  for (; k + N <= n; k += N) {
    // Keyed layers are often mostly black: such runs cost no read or write of
    // the destination.
    if (AllBlack(s + k, N)) continue;
    P sv, dv;
    std::memcpy(&sv, s + k, sizeof sv);
    std::memcpy(&dv, d + k, sizeof dv);
    const P out = (sv & RGB_MASK) != 0 ? sv : dv;
    std::memcpy(d + k, &out, sizeof out);
  }
  for (; k < n; ++k) {
    const Pixel p = s[k];
    if (p & RGB_MASK) d[k] = p;
  }
}

using KeyedRowFn = void (*)(Pixel*, const Pixel*, int);

void KeyedRowPlain(Pixel* __restrict d, const Pixel* __restrict s, int n) {
  KeyedRowOf<Pixels4, 4>(d, s, n);
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void KeyedRowAvx2(Pixel* __restrict d, const Pixel* __restrict s,
                                                  int n) {
  KeyedRowOf<Pixels8, 8>(d, s, n);
}

// With masked stores the destination is never read: each run of 16 source
// pixels writes exactly its coloured ones, and the row's end is a shorter mask.
__attribute__((target("avx512f"))) void KeyedRowAvx512(Pixel* __restrict d,
                                                       const Pixel* __restrict s, int n) {
  const __m512i rgb = _mm512_set1_epi32(static_cast<int>(RGB_MASK));
  int k = 0;
  for (; k + 16 <= n; k += 16) {
    const __m512i v = _mm512_loadu_si512(s + k);
    const __mmask16 coloured = _mm512_test_epi32_mask(v, rgb);
    if (coloured) _mm512_mask_storeu_epi32(d + k, coloured, v);
  }
  if (k < n) {
    const auto rest = static_cast<__mmask16>((1u << (n - k)) - 1);
    const __m512i v = _mm512_maskz_loadu_epi32(rest, s + k);
    const __mmask16 coloured = _mm512_mask_test_epi32_mask(rest, v, rgb);
    if (coloured) _mm512_mask_storeu_epi32(d + k, coloured, v);
  }
}
#endif

KeyedRowFn PickKeyedRow() {
#if defined(__x86_64__)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f")) return KeyedRowAvx512;
  if (__builtin_cpu_supports("avx2")) return KeyedRowAvx2;
#endif
  return KeyedRowPlain;
}

const KeyedRowFn KeyedRow = PickKeyedRow();

// Per channel: s * i / 256 + d * (256 - i) / 256, each product divided on its
// own as the formula is written. The pixels are taken as 16-bit lanes holding
// two channels each: the low channel is multiplied in place and shifted down,
// the high one shifted down, multiplied and masked back up (255 * 255 fits a
// lane). The two terms sum to at most 255 per channel, so nothing carries into
// the next channel and no cap is needed. N pixels per step.
// (The vector types are spelt out per width: a vector_size that depends on a
// template parameter is silently dropped.)
// Vectors go in and out by reference: passed by value they would need the
// wider registers' calling convention, which the compiler warns about.
template <typename P, typename U, int N>
__attribute__((always_inline)) inline void Scale(P& v, uint16_t factor) {
  static_assert(sizeof(P) == 4 * N && sizeof(U) == 4 * N);
  const U lanes = __builtin_bit_cast(U, v);
  const U scaled = (((lanes & 0xFF) * factor) >> 8) | (((lanes >> 8) * factor) & 0xFF00);
  v = __builtin_bit_cast(P, scaled) & RGB_MASK;
}

Pixel ScaledPixel(Pixel p, uint32_t factor) {
  Pixel out = 0;
  for (int shift = 0; shift < 24; shift += 8) out |= (((p >> shift) & 255) * factor >> 8) << shift;
  return out;
}

template <typename P, typename U, int N>
__attribute__((always_inline)) inline void TranslucentRowOf(Pixel* __restrict d,
                                                            const Pixel* __restrict s, int n,
                                                            uint32_t i) {
  const auto vi = static_cast<uint16_t>(i), vj = static_cast<uint16_t>(256 - i);
  int k = 0;
  for (; k + N <= n; k += N) {
    P sv, dv;
    std::memcpy(&sv, s + k, sizeof sv);
    std::memcpy(&dv, d + k, sizeof dv);
    P ss = sv, ds = dv;
    Scale<P, U, N>(ss, vi);
    Scale<P, U, N>(ds, vj);
    const P out = (sv & RGB_MASK) != 0 ? ss + ds : dv;
    std::memcpy(d + k, &out, sizeof out);
  }
  for (; k < n; ++k) {
    const uint32_t sp = s[k], dp = d[k];
    if (sp & RGB_MASK) d[k] = ScaledPixel(sp, i) + ScaledPixel(dp, 256 - i);
  }
}

// The same blend from a prepared picture: its pixels hold s * i / 256 already
// and a top byte that says whether s had a colour.
constexpr Pixel COLOURED = 0xFF000000;

template <typename P, typename U, int N>
__attribute__((always_inline)) inline void PreparedRowOf(Pixel* __restrict d,
                                                         const Pixel* __restrict s, int n,
                                                         uint32_t i) {
  const auto vj = static_cast<uint16_t>(256 - i);
  int k = 0;
  for (; k + N <= n; k += N) {
    P sv, dv;
    std::memcpy(&sv, s + k, sizeof sv);
    std::memcpy(&dv, d + k, sizeof dv);
    P ds = dv;
    Scale<P, U, N>(ds, vj);
    const P out = (sv & COLOURED) != 0 ? (sv & RGB_MASK) + ds : dv;
    std::memcpy(d + k, &out, sizeof out);
  }
  for (; k < n; ++k) {
    const uint32_t sp = s[k];
    if (sp & COLOURED) d[k] = (sp & RGB_MASK) + ScaledPixel(d[k], 256 - i);
  }
}

// Fills a prepared picture's row from the source row.
template <typename P, typename U, int N>
__attribute__((always_inline)) inline void PrepareRowOf(Pixel* __restrict d,
                                                        const Pixel* __restrict s, int n,
                                                        uint32_t i) {
  const auto vi = static_cast<uint16_t>(i);
  const P coloured = P{} + COLOURED, none = P{};
  int k = 0;
  for (; k + N <= n; k += N) {
    P sv;
    std::memcpy(&sv, s + k, sizeof sv);
    P ss = sv;
    Scale<P, U, N>(ss, vi);
    const P out = ss | ((sv & RGB_MASK) != 0 ? coloured : none);
    std::memcpy(d + k, &out, sizeof out);
  }
  for (; k < n; ++k) d[k] = (s[k] & RGB_MASK) ? ScaledPixel(s[k], i) | COLOURED : 0;
}

using TranslucentRowFn = void (*)(Pixel*, const Pixel*, int, uint32_t);

struct TranslucentRows {
  TranslucentRowFn plain, prepare, prepared;
};

// The widest vectors the processor has: each width is built for its own
// instruction set, and a vector wider than the registers would be split badly.
void TranslucentRowPlain(Pixel* __restrict d, const Pixel* __restrict s, int n, uint32_t i) {
  TranslucentRowOf<Pixels4, Lanes8, 4>(d, s, n, i);
}
void PrepareRowPlain(Pixel* __restrict d, const Pixel* __restrict s, int n, uint32_t i) {
  PrepareRowOf<Pixels4, Lanes8, 4>(d, s, n, i);
}
void PreparedRowPlain(Pixel* __restrict d, const Pixel* __restrict s, int n, uint32_t i) {
  PreparedRowOf<Pixels4, Lanes8, 4>(d, s, n, i);
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void TranslucentRowAvx2(Pixel* __restrict d,
                                                        const Pixel* __restrict s, int n,
                                                        uint32_t i) {
  TranslucentRowOf<Pixels8, Lanes16, 8>(d, s, n, i);
}
__attribute__((target("avx2"))) void PrepareRowAvx2(Pixel* __restrict d, const Pixel* __restrict s,
                                                    int n, uint32_t i) {
  PrepareRowOf<Pixels8, Lanes16, 8>(d, s, n, i);
}
__attribute__((target("avx2"))) void PreparedRowAvx2(Pixel* __restrict d, const Pixel* __restrict s,
                                                     int n, uint32_t i) {
  PreparedRowOf<Pixels8, Lanes16, 8>(d, s, n, i);
}

__attribute__((target("avx512bw,avx512vl"))) void TranslucentRowAvx512(Pixel* __restrict d,
                                                                       const Pixel* __restrict s,
                                                                       int n, uint32_t i) {
  TranslucentRowOf<Pixels16, Lanes32, 16>(d, s, n, i);
}
__attribute__((target("avx512bw,avx512vl"))) void PrepareRowAvx512(Pixel* __restrict d,
                                                                   const Pixel* __restrict s, int n,
                                                                   uint32_t i) {
  PrepareRowOf<Pixels16, Lanes32, 16>(d, s, n, i);
}
__attribute__((target("avx512bw,avx512vl"))) void PreparedRowAvx512(Pixel* __restrict d,
                                                                    const Pixel* __restrict s,
                                                                    int n, uint32_t i) {
  PreparedRowOf<Pixels16, Lanes32, 16>(d, s, n, i);
}
#endif

TranslucentRows PickTranslucentRows() {
#if defined(__x86_64__)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl"))
    return {TranslucentRowAvx512, PrepareRowAvx512, PreparedRowAvx512};
  if (__builtin_cpu_supports("avx2")) return {TranslucentRowAvx2, PrepareRowAvx2, PreparedRowAvx2};
#endif
  return {TranslucentRowPlain, PrepareRowPlain, PreparedRowPlain};
}

const TranslucentRows TRANSLUCENT_ROWS = PickTranslucentRows();

uint32_t ClampedIntensity(int intensity) {
  return static_cast<uint32_t>(std::clamp(intensity, 1, 255));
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

void KeyedRuns::Prepare(const Image& src) {
  if (src.stamp() == sourceStamp_) return;
  // Looked at a block of pixels at a time; black gaps shorter than two blocks
  // stay inside a run, where the row loop skips them about as fast.
  constexpr int BLOCK = 16;
  constexpr int GAP = 2 * BLOCK;
  rowStart_.assign(1, 0);
  runs_.clear();
  for (int y = 0; y < src.height(); ++y) {
    const Pixel* row = src.row(y);
    const int rowFirstRun = static_cast<int>(runs_.size());
    for (int x = 0; x < src.width(); x += BLOCK) {
      const int end = std::min(x + BLOCK, src.width());
      Pixel any = 0;
      for (int k = x; k < end; ++k) any |= row[k];
      if ((any & RGB_MASK) == 0) continue;
      if (static_cast<int>(runs_.size()) > rowFirstRun && x - runs_.back().to < GAP)
        runs_.back().to = end;
      else
        runs_.push_back(Run{x, end});
    }
    rowStart_.push_back(static_cast<int>(runs_.size()));
  }
  sourceStamp_ = src.stamp();
}

void DrawKeyed(Image& dst, const Image& src, KeyedRuns& runs, Rect from, int x, int y) {
  runs.Prepare(src);
  Span s;
  if (!Clip(dst, src, from, x, y, s)) return;
  for (int r = 0; r < s.h; ++r) {
    const int sy = s.sy + r;
    Pixel* const d = dst.row(s.dy + r) + s.dx;
    const Pixel* const row = src.row(sy);
    for (int k = runs.rowStart_[sy]; k < runs.rowStart_[sy + 1]; ++k) {
      const int a = std::max(runs.runs_[k].from, s.sx);
      const int b = std::min(runs.runs_[k].to, s.sx + s.w);
      if (a < b) KeyedRow(d + (a - s.sx), row + a, b - a);
    }
  }
}

void DrawTranslucent(Image& dst, const Image& src, int x, int y, int intensity) {
  DrawTranslucent(dst, src, Whole(src), x, y, intensity);
}

void DrawTranslucent(Image& dst, const Image& src, Rect from, int x, int y, int intensity) {
  Span s;
  if (!Clip(dst, src, from, x, y, s)) return;
  const uint32_t i = ClampedIntensity(intensity);
  for (int r = 0; r < s.h; ++r)
    TRANSLUCENT_ROWS.plain(dst.row(s.dy + r) + s.dx, src.row(s.sy + r) + s.sx, s.w, i);
}

void TranslucentPicture::Prepare(const Image& src, int intensity) {
  const uint32_t i = ClampedIntensity(intensity);
  if (src.stamp() == sourceStamp_ && i == intensity_) return;
  if (pixels_.width() != src.width() || pixels_.height() != src.height())
    pixels_ = Image(src.width(), src.height(), NO_FILL);
  for (int r = 0; r < src.height(); ++r)
    TRANSLUCENT_ROWS.prepare(pixels_.row(r), src.row(r), src.width(), i);
  sourceStamp_ = src.stamp();
  intensity_ = i;
}

void DrawTranslucent(Image& dst, const TranslucentPicture& src, Rect from, int x, int y) {
  Span s;
  if (!Clip(dst, src.pixels_, from, x, y, s)) return;
  for (int r = 0; r < s.h; ++r)
    TRANSLUCENT_ROWS.prepared(dst.row(s.dy + r) + s.dx, src.pixels_.row(s.sy + r) + s.sx, s.w,
                              src.intensity_);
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
