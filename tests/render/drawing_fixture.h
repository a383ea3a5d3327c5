#pragma once
// Frame-drawing tests: a memory screen and recording fonts installed as the
// platform, and a clean client state before and after.

#include <gtest/gtest.h>

#include <optional>

#include "core/ClientGlobals.h"
#include "core/PreloadGraphics.h"
#include "render/assets.h"
#include "support/drawing_fakes.h"
#include "support/harness.h"

namespace arx::test {

class DrawingTest : public ::testing::Test {
 public:
  void SetUp() override {
    platform_.emplace([this](Platform& p) {
      p.fonts = &fonts;
      p.screen = &screen;
    });
  }
  void TearDown() override { platform_.reset(); }
  Pixel At(int x, int y) const { return screen.frame.at(x, y); }

  RecordingFonts fonts;
  MemoryScreen screen;

 private:
  std::optional<PlatformScope> platform_;
};

}  // namespace arx::test
