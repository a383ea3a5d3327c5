#pragma once
// Small stand-ins for the clock and fonts, for tests of the client core that
// need exact control over time and text widths.

#include <array>
#include <cstdint>
#include <string_view>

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

// Installs the fakes as the platform and resets the client state; undoes the
// platform on destruction.
class FakeCorePlatform {
 public:
  FakeCorePlatform();
  ~FakeCorePlatform();
  FakeClock clock;
  FakeFonts fonts;

 private:
  Platform saved_;
};

}  // namespace arx::test
