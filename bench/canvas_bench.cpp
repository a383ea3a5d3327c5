// The canvas's three blits over a full world view (768 x 576) onto the
// 800 x 596 back buffer. Each also reports `x_memcpy`: its time per copy
// divided by the time of a plain memcpy of the same bytes, measured in the
// same run, so the figure holds on any machine.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/canvas.h"

namespace arx {
namespace {

constexpr int W = 768, H = 576;
constexpr size_t BYTES = size_t(W) * H * sizeof(Pixel);

// Sprite-like content: about a third of the pixels are black (see-through).
Image Source() {
  Image img(W, H);
  uint32_t s = 12345;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      s = s * 1664525u + 1013904223u;
      img.at(x, y) = ((s >> 24) % 3 == 0) ? 0 : (s >> 8) & 0xFFFFFF;
    }
  return img;
}

// Thread CPU time, so that other busy processes on the machine do not skew
// the ratios.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds per memcpy of BYTES: the median of several timed batches.
double MemcpySeconds() {
  static const double seconds = [] {
    std::vector<Pixel> a(W * H, 1), b(W * H, 2);
    std::vector<double> runs;
    for (int r = 0; r < 15; ++r) {
      const double t0 = CpuSeconds();
      for (int i = 0; i < 20; ++i) {
        std::memcpy(b.data(), a.data(), BYTES);
        benchmark::ClobberMemory();
      }
      runs.push_back((CpuSeconds() - t0) / 20);
    }
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    return runs[runs.size() / 2];
  }();
  return seconds;
}

template <typename Draw>
void Run(benchmark::State& state, Draw draw) {
  const Image src = Source();
  Image dst(800, 596, Rgb(20, 40, 60));
  MemcpySeconds();
  const double t0 = CpuSeconds();
  for (auto _ : state) {
    draw(dst, src);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  const double per = (CpuSeconds() - t0) / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BYTES));
  state.counters["x_memcpy"] = per / MemcpySeconds();
}

void BM_Memcpy(benchmark::State& state) {
  std::vector<Pixel> a(W * H, 1), b(W * H, 2);
  const double t0 = CpuSeconds();
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), BYTES);
    benchmark::ClobberMemory();
  }
  const double per = (CpuSeconds() - t0) / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BYTES));
  state.counters["x_memcpy"] = per / MemcpySeconds();
}

void BM_Opaque(benchmark::State& state) {
  Run(state, [](Image& d, const Image& s) { DrawOpaque(d, s, 16, 0); });
}

void BM_Keyed(benchmark::State& state) {
  Run(state, [](Image& d, const Image& s) { DrawKeyed(d, s, 16, 0); });
}

void BM_Translucent(benchmark::State& state) {
  Run(state, [](Image& d, const Image& s) { DrawTranslucent(d, s, 16, 0, 128); });
}

// The same view drawn as 48 x 48 tiles, as the world renderer does.
void BM_KeyedTiles(benchmark::State& state) {
  Run(state, [](Image& d, const Image& s) {
    for (int ty = 0; ty < H; ty += 48)
      for (int tx = 0; tx < W; tx += 48) DrawKeyed(d, s, Rect{tx, ty, 48, 48}, 16 + tx, ty);
  });
}

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_Opaque);
BENCHMARK(BM_Keyed);
BENCHMARK(BM_Translucent);
BENCHMARK(BM_KeyedTiles);

}  // namespace
}  // namespace arx

BENCHMARK_MAIN();
