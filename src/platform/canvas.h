#pragma once
// Software 2D canvas: 32-bit pixels in memory and every drawing operation the
// client uses. Identical in the real window and in tests, so frames can be
// compared pixel by pixel. No SDL here: the canvas is also used by the
// sample-world generator.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace arx {

// 0x00RRGGBB. Pure black (0) is the see-through colour of every keyed draw.
using Pixel = uint32_t;

constexpr Pixel Rgb(int r, int g, int b) {
  return (static_cast<Pixel>(r & 255) << 16) | (static_cast<Pixel>(g & 255) << 8) |
         static_cast<Pixel>(b & 255);
}
constexpr int RedOf(Pixel p) { return (p >> 16) & 255; }
constexpr int GreenOf(Pixel p) { return (p >> 8) & 255; }
constexpr int BlueOf(Pixel p) { return p & 255; }

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Pixel storage of a picture, in huge pages made present when they are mapped
// (where the system offers them): touching fresh memory costs a trap per page,
// which at start-up (every picture decoded and cut at once) adds up. Blocks
// under 1 MiB share runs of pages and, once freed, serve the next block of
// their size.
void* AllocatePixelBlock(size_t bytes);
void FreePixelBlock(void* block, size_t bytes);
// True when a new block of this size is fresh memory from the system, which
// comes zeroed.
bool PixelBlockStartsZeroed(size_t bytes);

// Storage whose new elements are left as they are: a decoder that writes
// every pixel need not have them zeroed first.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  using std::allocator<T>::allocator;
  T* allocate(size_t n) { return static_cast<T*>(AllocatePixelBlock(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { FreePixelBlock(p, n * sizeof(T)); }
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// Asks Image for pixels that the caller overwrites in full.
struct NoFill {};
constexpr NoFill NO_FILL{};

class Image {
 public:
  Image() = default;
  Image(int width, int height, Pixel fill = 0);
  Image(int width, int height, NoFill);
  Image(const Image&) = default;
  Image& operator=(const Image&) = default;
  Image(Image&& other) noexcept;
  Image& operator=(Image&& other) noexcept;

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  Pixel* row(int y) {
    stamp_ = 0;
    return pixels_.data() + static_cast<size_t>(y) * width_;
  }
  const Pixel* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  Pixel& at(int x, int y) { return row(y)[x]; }
  Pixel at(int x, int y) const { return row(y)[x]; }
  Pixel* data() {
    stamp_ = 0;
    return pixels_.data();
  }
  const Pixel* data() const { return pixels_.data(); }
  // Names the pixels as they are now, so that what is worked out from them can
  // be kept until they change: any writable access gives the next call a new
  // number. A copy shares the number, as it shares the pixels.
  uint64_t stamp() const;

 private:
  int width_ = 0, height_ = 0;
  mutable uint64_t stamp_ = 0;  // 0: not named since the last writable access
  std::vector<Pixel, UninitialisedAllocator<Pixel>> pixels_;
};

// All draws clip against the destination (and the source rectangle against the
// source); nothing outside either image is read or written.
void DrawOpaque(Image& dst, const Image& src, int x, int y);
void DrawOpaque(Image& dst, const Image& src, Rect from, int x, int y);
// Colour-keyed: pure black source pixels are skipped.
void DrawKeyed(Image& dst, const Image& src, int x, int y);
void DrawKeyed(Image& dst, const Image& src, Rect from, int x, int y);

// Where a large, mostly see-through picture has colour: per row, the runs of
// columns that hold any, so that drawing it keyed reads only those. Found
// again whenever the picture's pixels changed since the last draw.
class KeyedRuns {
 private:
  friend void DrawKeyed(Image&, const Image&, KeyedRuns&, Rect, int, int);
  void Prepare(const Image& src);
  struct Run {
    int from, to;  // columns [from, to)
  };
  std::vector<int> rowStart_;  // the first run of each row; one more at the end
  std::vector<Run> runs_;
  uint64_t sourceStamp_ = 0;
};
// Draws exactly what DrawKeyed draws with the same picture.
void DrawKeyed(Image& dst, const Image& src, KeyedRuns& runs, Rect from, int x, int y);
// Translucent: intensity clamped to 1..255; non-black source pixels become
// src * i / 256 + dst * (256 - i) / 256 per channel, capped at 255; black skipped.
void DrawTranslucent(Image& dst, const Image& src, int x, int y, int intensity);
void DrawTranslucent(Image& dst, const Image& src, Rect from, int x, int y, int intensity);

// A picture made ready to be drawn translucently at one intensity: each
// channel already multiplied by it, so that a draw only has the destination's
// share left to work out. Draws exactly what DrawTranslucent draws with the
// same picture and intensity.
class TranslucentPicture {
 public:
  // Works the prepared pixels out again only when the picture's pixels or the
  // intensity (clamped as DrawTranslucent clamps it) changed since the last
  // call; the storage is reused while the size stays.
  void Prepare(const Image& src, int intensity);
  int width() const { return pixels_.width(); }
  int height() const { return pixels_.height(); }

 private:
  friend void DrawTranslucent(Image&, const TranslucentPicture&, Rect, int, int);
  Image pixels_;  // s * i / 256 per channel; top byte set where s had a colour
  uint64_t sourceStamp_ = 0;
  uint32_t intensity_ = 0;
};
void DrawTranslucent(Image& dst, const TranslucentPicture& src, Rect from, int x, int y);

// Nearest-neighbour scaling of the whole source into `to`.
void DrawScaled(Image& dst, const Image& src, Rect to, bool keyed);

void FillBox(Image& dst, Rect box, Pixel colour);
// Scales every channel inside the box by keep / 256 (0..256): what lies below
// stays visible, only darker.
void DarkenBox(Image& dst, Rect box, int keep);
void DrawLine(Image& dst, int x1, int y1, int x2, int y2, Pixel colour);
void DrawCircle(Image& dst, int cx, int cy, int radius, Pixel colour, bool filled);

// A copy of part of an image; parts outside the source come back black.
Image CutImage(const Image& src, Rect part);

}  // namespace arx
