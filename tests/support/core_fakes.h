#pragma once
// Small stand-ins for the clock, fonts and sound, for tests that need exact
// control over time and text widths; part of the harness (harness.h).

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace arx::test {

class FakeClock : public Clock {
 public:
  uint32_t now = 0;
  uint32_t Ticks() override { return now; }
  void Sleep(int ms) override { now += static_cast<uint32_t>(ms); }
};

// Widths are the sum of per-character advances (8 pixels unless set).
class FakeFonts : public Fonts {
 public:
  FakeFonts() { advance.fill(8); }
  std::array<int, 256> advance;
  int measurements = 0;

  FontId Load(std::string_view, int, bool) override { return 1; }
  int TextWidth(FontId, std::string_view text) override;
  int LineHeight(FontId) override { return 16; }
  void DrawText(Image&, FontId, int, int, std::string_view, Pixel) override {}
};

// Records which sound slots were played; every slot counts as loaded unless
// it is listed in `missing`.
class RecordingSound : public Sound {
 public:
  std::vector<int> played;
  std::set<int> missing;
  std::map<int, int> volumes;  // the last level set for each slot
  bool Load(int, Pcm) override { return true; }
  void Play(int slot, bool) override { played.push_back(slot); }
  void SetVolume(int slot, int volume) override { volumes[slot] = volume; }
  void Stop(int) override {}
  void Release(int) override {}
  bool IsLoaded(int slot) override { return missing.count(slot) == 0; }
  bool IsPlaying(int) override { return false; }
};

}  // namespace arx::test
