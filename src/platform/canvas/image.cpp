#include <algorithm>
#include <atomic>
#include <cstdint>

#include "platform/canvas.h"

namespace arx {

Image::Image(int width, int height, Pixel fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  if (width_ == 0 || height_ == 0) {
    width_ = height_ = 0;
    return;
  }
  const size_t count = static_cast<size_t>(width_) * height_;
  // Blank large pictures (map layers, the screen) need not be written now:
  // their pages are zero, and stay untouched until drawn on.
  if (fill == 0 && PixelBlockStartsZeroed(count * sizeof(Pixel)))
    pixels_.resize(count);
  else
    pixels_.assign(count, fill);
}

Image::Image(int width, int height, NoFill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  if (width_ == 0 || height_ == 0) {
    width_ = height_ = 0;
    return;
  }
  pixels_.resize(static_cast<size_t>(width_) * height_);
}

Image::Image(Image&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      stamp_(std::exchange(other.stamp_, 0)),
      pixels_(std::move(other.pixels_)) {}

Image& Image::operator=(Image&& other) noexcept {
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  stamp_ = std::exchange(other.stamp_, 0);
  pixels_ = std::move(other.pixels_);
  other.pixels_.clear();
  return *this;
}

uint64_t Image::stamp() const {
  static std::atomic<uint64_t> last{0};
  if (stamp_ == 0) stamp_ = last.fetch_add(1, std::memory_order_relaxed) + 1;
  return stamp_;
}

Image CutImage(const Image& src, Rect part) {
  Image out(part.w, part.h, 0);
  if (out.empty()) return out;
  // Copying the source onto the black image at the negated offset does the
  // clipping on both sides.
  DrawOpaque(out, src, part, 0, 0);
  return out;
}

}  // namespace arx
