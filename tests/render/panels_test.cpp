#include "render/panels.h"

#include <gtest/gtest.h>

#include "core/ClientGlobals.h"
#include "render/assets.h"
#include "render/drawing_fixture.h"

namespace arx::test {
namespace {

constexpr Pixel ROW = Rgb(60, 60, 60), PAD = Rgb(30, 30, 90), MENU = Rgb(90, 10, 10);
constexpr Pixel RED = Rgb(255, 0, 0), GUIDE = Rgb(0, 0, 120);

class PanelsTest : public DrawingTest {
 public:
  void SetUp() override {
    DrawingTest::SetUp();
    images.skillMenuImage = Image(100, 20, ROW);
    images.skillDrawImage = Image(200, 240, PAD);
    images.menuImage = Image(50, 80, MENU);
    world.skills = {{"Fire Bolt", 1, "0,0|30,0|60,0|"}, {"Heal", 2, "0,60|0,30|0,0|"}};
  }
};

TEST_F(PanelsTest, SkillMenuStacksRowsUpwardsAndMarksTheChosenSkill) {
  ui.skillMenuOpen = true;
  prefs.lastSkill = "Heal";
  ui.pointerX = 400, ui.pointerY = 300;  // not over the rows
  DrawOpenPanel();
  // First skill lowest, right above the bar; the second on top of it.
  EXPECT_EQ(At(51, 556), ROW);
  EXPECT_EQ(At(150, 575), ROW);
  EXPECT_EQ(At(51, 536), ROW);
  EXPECT_EQ(At(51, 535), 0u);
  EXPECT_EQ(At(50, 556), 0u);
  ASSERT_EQ(fonts.drawn.size(), 2u);
  EXPECT_EQ(fonts.drawn[0].text, "Fire Bolt");
  EXPECT_EQ(fonts.drawn[0].x, 55);
  EXPECT_EQ(fonts.drawn[0].y, 554);
  EXPECT_EQ(fonts.drawn[0].colour, Rgb(140, 155, 100));
  EXPECT_EQ(fonts.drawn[1].text, "Heal");
  EXPECT_EQ(fonts.drawn[1].y, 534);
  EXPECT_EQ(fonts.drawn[1].colour, Rgb(235, 0, 0));
  // No pad without hovering.
  EXPECT_EQ(At(700, 500), 0u);
}

TEST_F(PanelsTest, HoveringASkillRowShowsItsPatternOnThePad) {
  ui.skillMenuOpen = true;
  struct Case {
    int y;
    int firstX, firstY, lastX, lastY;  // where the pattern's ends land
  };
  // Pad at (568, 336); a pattern starts at its centre, 120 below its top.
  const Case cases[] = {
      {575, 668, 456, 728, 456},  // bottom row: Fire Bolt, to the right
      {556, 668, 456, 728, 456},
      {555, 668, 456, 668, 396},  // upper row: Heal, upwards
      {536, 668, 456, 668, 396},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    screen.frame = Image(SCREEN_WIDTH, SCREEN_HEIGHT);
    ui.pointerX = 120, ui.pointerY = c.y;
    DrawOpenPanel();
    EXPECT_EQ(At(568, 336), PAD);
    EXPECT_EQ(At(767, 575), PAD);
    EXPECT_EQ(At(c.firstX, c.firstY), RED);
    EXPECT_EQ(At(c.lastX, c.lastY), RED);
  }
  screen.frame = Image(SCREEN_WIDTH, SCREEN_HEIGHT);
  ui.pointerY = 535;  // above the rows
  DrawOpenPanel();
  EXPECT_EQ(At(568, 336), 0u);
}

TEST_F(PanelsTest, GesturePadShowsTheChosenPatternUnderTheStroke) {
  prefs.lastSkill = "fire BOLT";  // any letter case
  ui.gesture = "100,100|130,100|";
  DrawOpenPanel();
  // Pad centred on the view: (284, 168) to (483, 407).
  EXPECT_EQ(At(284, 168), PAD);
  EXPECT_EQ(At(483, 407), PAD);
  EXPECT_EQ(At(283, 168), 0u);
  // The guide starts at the pad's centre, 120 below its top, and runs right.
  EXPECT_EQ(At(384, 288), GUIDE);
  EXPECT_EQ(At(444, 288), GUIDE);
  // The stroke is drawn where the mouse drew it.
  EXPECT_EQ(At(115, 100), RED);
}

TEST_F(PanelsTest, OnlyTheFirstOpenWindowIsDrawn) {
  ui.gesture = "100,100|130,100|";
  ui.menuOpen = true;
  DrawOpenPanel();
  EXPECT_EQ(At(0, 496), MENU);
  EXPECT_EQ(At(0, 495), 0u);
  EXPECT_EQ(At(115, 100), 0u) << "the pad waits while a window is open";

  screen.frame = Image(SCREEN_WIDTH, SCREEN_HEIGHT);
  ui.skillMenuOpen = true;
  DrawOpenPanel();
  EXPECT_EQ(At(51, 556), ROW);
  EXPECT_EQ(At(0, 496), 0u) << "the skill menu comes before the menu bar";

  screen.frame = Image(SCREEN_WIDTH, SCREEN_HEIGHT);
  ui.optionsOpen = true;
  DrawOpenPanel();
  EXPECT_EQ(At(51, 556), 0u) << "an earlier window hides the skill menu";
}

}  // namespace
}  // namespace arx::test
