#pragma once
// How long a busy server waits after one flush before the next. Every
// connection with output costs one TCP segment per flush, and on a crowded
// server the kernel's work per segment is most of the loop's cost; so the gap
// grows with the number of connections flushed, keeping the segments per
// second within a budget: the cost then follows the activity instead of the
// connection count, at the price of a few tens of milliseconds on crowds.

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace arx::server {

// A flush that served fewer connections than this came from a quiet loop,
// which answers at once.
constexpr size_t BUSY_FLUSH = 32;
// Beyond this a crowd exceeds the budget rather than play a step behind.
constexpr int64_t LONGEST_STRETCHED_GAP_MS = 250;

// Milliseconds until the next flush after one that served `flushed`
// connections: 0 when quiet, else the output tick, stretched so that
// `flushed` sends a tick stay within `sendsPerSecond` (0: no budget), up to
// the longest stretched gap.
inline int64_t FlushGapMs(size_t flushed, int outputTickMs, int sendsPerSecond) {
  if (flushed < BUSY_FLUSH) return 0;
  int64_t gap = outputTickMs;
  if (sendsPerSecond > 0) {
    const int64_t stretched = static_cast<int64_t>(flushed) * 1000 / sendsPerSecond;
    gap = std::max(gap, std::min(stretched, LONGEST_STRETCHED_GAP_MS));
  }
  return gap;
}

}  // namespace arx::server
