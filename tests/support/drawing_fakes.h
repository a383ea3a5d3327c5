#pragma once
// A screen that keeps its frame in memory and fonts that record what is
// written where, for tests of what a frame shows.

#include <string>
#include <string_view>
#include <vector>

#include "core/ClientGlobals.h"
#include "support/core_fakes.h"

namespace arx::test {

struct DrawnText {
  int x, y;
  std::string text;
  Pixel colour;
};

// Every character is 8 pixels wide; texts are recorded, not drawn.
class RecordingFonts : public FakeFonts {
 public:
  std::vector<DrawnText> drawn;
  void DrawText(Image&, FontId, int x, int y, std::string_view text, Pixel colour) override {
    drawn.push_back({x, y, std::string(text), colour});
  }
  // The coloured (non-shadow) texts.
  std::vector<DrawnText> Coloured() const {
    std::vector<DrawnText> out;
    for (const DrawnText& d : drawn)
      if (d.colour != 0) out.push_back(d);
    return out;
  }
};

class MemoryScreen : public Screen {
 public:
  Image frame{SCREEN_WIDTH, SCREEN_HEIGHT};
  bool Open(int w, int h) override {
    frame = Image(w, h);
    return true;
  }
  Image& BackBuffer() override { return frame; }
  void Present() override {}
};

}  // namespace arx::test
