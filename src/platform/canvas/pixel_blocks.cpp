#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>
#include <unordered_map>

#include "platform/canvas.h"

// Fresh memory costs a trap per 4 KiB page the first time it is touched, and on
// a virtual machine each trap is dear (about 11 us a page here, against well
// under 1 us for a huge page made present in one call). Start-up decodes and
// cuts some 30 MB of pictures at once, so their pixels live in huge pages that
// are made present when they are mapped.

namespace arx {

namespace {

// Half a screen and up: whole huge pages of its own, returned when freed.
constexpr size_t LARGE_PIXEL_BLOCK = size_t{1} << 20;
constexpr size_t HUGE_PAGE = size_t{2} << 20;
// Smaller blocks (cells, icons, panels) are cut from shared runs this long.
constexpr size_t RUN_BYTES = 2 * HUGE_PAGE;
constexpr size_t BLOCK_ALIGN = 64;

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

size_t RoundUp(size_t bytes, size_t to) { return (bytes + to - 1) / to * to; }

bool IsSmall(size_t bytes) { return bytes < LARGE_PIXEL_BLOCK; }
// A small block's place in its run; an empty block still holds the free-list link.
size_t SmallSize(size_t bytes) { return RoundUp(std::max<size_t>(bytes, 1), BLOCK_ALIGN); }

// Whole huge pages (where the system offers them), made present at once if
// asked (a kernel without MADV_POPULATE_WRITE leaves them to first touch).
void* MapHugePages(size_t bytes, bool populate) {
  void* area = ::mmap(nullptr, bytes + HUGE_PAGE, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (area == MAP_FAILED) throw std::bad_alloc();
  // Keep the huge-page-aligned middle; give back the ends.
  const auto start = reinterpret_cast<uintptr_t>(area);
  const uintptr_t aligned = RoundUp(start, HUGE_PAGE);
  if (aligned > start) ::munmap(area, aligned - start);
  const uintptr_t end = start + bytes + HUGE_PAGE;
  if (end > aligned + bytes)
    ::munmap(reinterpret_cast<void*>(aligned + bytes), end - aligned - bytes);
  void* block = reinterpret_cast<void*>(aligned);
  ::madvise(block, bytes, MADV_HUGEPAGE);
  if (populate) ::madvise(block, bytes, MADV_POPULATE_WRITE);
  return block;
}

// Blocks under LARGE_PIXEL_BLOCK, cut one after another from runs of huge
// pages. A freed block waits for the next request of the same size: pictures
// come in few sizes (a sheet's cells all share one), so the lists stay short.
class SmallBlocks {
 public:
  void* Take(size_t bytes) {
    const size_t size = SmallSize(bytes);
    std::lock_guard lock(mutex_);
    if (auto found = free_.find(size); found != free_.end() && found->second != nullptr) {
      void* block = found->second;
      found->second = *static_cast<void**>(block);
      return block;
    }
    if (left_ < size) {
      char* run = static_cast<char*>(MapHugePages(RUN_BYTES, true));
      // Whichever run has more room left serves the next blocks.
      if (RUN_BYTES - size > left_) {
        next_ = run + size;
        left_ = RUN_BYTES - size;
      }
      return run;
    }
    void* block = next_;
    next_ += size;
    left_ -= size;
    return block;
  }

  void Give(void* block, size_t bytes) {
    const size_t size = SmallSize(bytes);
    std::lock_guard lock(mutex_);
    void*& head = free_[size];
    *static_cast<void**>(block) = head;
    head = block;
  }

 private:
  std::mutex mutex_;
  char* next_ = nullptr;
  size_t left_ = 0;
  std::unordered_map<size_t, void*> free_;  // size -> first free block, linked through the blocks
};

// Never destroyed: pictures in static storage may be freed after it would be.
SmallBlocks& Small() {
  static SmallBlocks* blocks = new SmallBlocks;
  return *blocks;
}

}  // namespace

void* AllocatePixelBlock(size_t bytes) {
  if (IsSmall(bytes)) return Small().Take(bytes);
  // Left to be faulted in (a few faults a block, in huge pages): a map layer
  // may wait long before it is drawn on.
  return MapHugePages(RoundUp(bytes, HUGE_PAGE), false);
}

bool PixelBlockStartsZeroed(size_t bytes) { return !IsSmall(bytes); }

void FreePixelBlock(void* block, size_t bytes) {
  if (block == nullptr) return;
  if (IsSmall(bytes))
    Small().Give(block, bytes);
  else
    ::munmap(block, RoundUp(bytes, HUGE_PAGE));
}

}  // namespace arx
