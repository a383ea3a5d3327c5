#pragma once
// Frame-drawing tests: a memory screen and recording fonts installed as the
// platform, and a clean client state and image set before and after.

#include <gtest/gtest.h>

#include "core/ClientGlobals.h"
#include "core/PreloadGraphics.h"
#include "render/assets.h"
#include "support/drawing_fakes.h"

namespace arx::test {

class DrawingTest : public ::testing::Test {
 public:
  void SetUp() override {
    saved_ = Plat();
    ResetClientState();
    Platform p = saved_;
    p.fonts = &fonts;
    p.screen = &screen;
    SetPlatform(p);
  }
  void TearDown() override {
    SetPlatform(saved_);
    ResetClientState();
    images = GameImages{};
    sheets.itemCells.clear();
    sheets.itemSheetHeight = 0;
  }
  Pixel At(int x, int y) const { return screen.frame.at(x, y); }

  RecordingFonts fonts;
  MemoryScreen screen;

 private:
  Platform saved_;
};

}  // namespace arx::test
