#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>

#include "platform/canvas.h"

namespace arx {

namespace {
// Half a screen and up; cells, sprites and small pictures stay with the heap,
// where rounding up to a huge page would waste more than it saves.
constexpr size_t LARGE_PIXEL_BLOCK = size_t{1} << 20;
constexpr size_t HUGE_PAGE = size_t{2} << 20;

size_t RoundUp(size_t bytes, size_t to) { return (bytes + to - 1) / to * to; }
}  // namespace

void* AllocatePixelBlock(size_t bytes) {
  if (bytes < LARGE_PIXEL_BLOCK) return ::operator new(bytes);
  // Whole huge pages where the system offers them: fresh memory costs a trap
  // per page on first touch, and on virtual machines each trap is dear.
  const size_t mapped = RoundUp(bytes, HUGE_PAGE);
  void* area = ::mmap(nullptr, mapped + HUGE_PAGE, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (area == MAP_FAILED) throw std::bad_alloc();
  // Keep the huge-page-aligned middle; give back the ends.
  const auto start = reinterpret_cast<uintptr_t>(area);
  const uintptr_t aligned = RoundUp(start, HUGE_PAGE);
  if (aligned > start) ::munmap(area, aligned - start);
  const uintptr_t end = start + mapped + HUGE_PAGE;
  if (end > aligned + mapped)
    ::munmap(reinterpret_cast<void*>(aligned + mapped), end - aligned - mapped);
  void* block = reinterpret_cast<void*>(aligned);
  ::madvise(block, mapped, MADV_HUGEPAGE);
  return block;
}

void FreePixelBlock(void* block, size_t bytes) {
  if (block == nullptr) return;
  if (bytes < LARGE_PIXEL_BLOCK)
    ::operator delete(block);
  else
    ::munmap(block, RoundUp(bytes, HUGE_PAGE));
}

Image::Image(int width, int height, Pixel fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  if (width_ == 0 || height_ == 0) {
    width_ = height_ = 0;
    return;
  }
  pixels_.assign(static_cast<size_t>(width_) * height_, fill);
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
