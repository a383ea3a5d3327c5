/*
 * Checks the button registry: AddButton stores a rectangle, a group and a click procedure,
 * ClickButtons runs the procedures of the asked group whose rectangle holds the point, and
 * DrawButtonHovers paints highlight pictures by the same test. The registry is shared client
 * state, so the fixtures reset it around each test. Most clicks are observed through the names
 * that the buttons record.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/png_io.h"
#include "core/ClientGlobals.h"
#include "core/GUIHandler.h"
#include "render/button_hovers.h"

namespace arx {
namespace {

class GuiHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetClientState(); }
  // The stored click procedures point back at this fixture, so they must not stay registered once
  // it is gone.
  void TearDown() override { ResetClientState(); }

  // A button whose click appends `name` to `fired`.
  void Add(const std::string& name, int x, int y, int w, int h, int group,
           const std::string& hover = "", int hoverX = 0, int hoverY = 0) {
    AddButton([this, name] { fired.push_back(name); }, x, y, w, h, group, hoverX, hoverY, hover);
  }

  // The list is cleared first, so the result holds just this click's names, in the order they ran.
  std::vector<std::string> Click(int x, int y, int group) {
    fired.clear();
    ClickButtons(x, y, group);
    return fired;
  }

  std::vector<std::string> fired;
};

// Both far edges count as inside: x runs from 10 to 10 + 30 = 40 and y from 20 to 20 + 40 = 60, so
// the button covers 31 by 41 pixels.
TEST_F(GuiHandlerTest, AllFourEdgesAreInside) {
  Add("b", 10, 20, 30, 40, GROUP_MENU);
  struct Case {
    int x, y;
    bool fires;
  };
  const Case cases[] = {
      {10, 20, true},   // top-left corner
      {40, 60, true},   // x + width, y + height
      {40, 20, true},   // right edge
      {10, 60, true},   // bottom edge
      {41, 60, false},  // one past the right edge
      {40, 61, false},  // one past the bottom edge
      {9, 30, false},  {20, 19, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Click(c.x, c.y, GROUP_MENU).size(), c.fires ? 1u : 0u) << c.x << "," << c.y;
  }
}

TEST_F(GuiHandlerTest, TouchingButtonsBothFireOnTheSharedRowInRegistrationOrder) {
  // Registered bottom first, so the order seen proves registration order and
  // not position decides.
  Add("lower", 768, 32, 32, 32, GROUP_SIDEBAR);
  // This one ends on row 0 + 32 = 32, where the lower one starts, so row 32 belongs to both.
  Add("upper", 768, 0, 32, 32, GROUP_SIDEBAR);
  EXPECT_EQ(Click(780, 32, GROUP_SIDEBAR), (std::vector<std::string>{"lower", "upper"}));
  EXPECT_EQ(Click(780, 31, GROUP_SIDEBAR), (std::vector<std::string>{"upper"}));
  EXPECT_EQ(Click(780, 33, GROUP_SIDEBAR), (std::vector<std::string>{"lower"}));
}

TEST_F(GuiHandlerTest, OnlyTheAskedGroupFires) {
  Add("menu", 0, 0, 100, 100, GROUP_MENU);
  Add("trade", 0, 0, 100, 100, GROUP_TRADE);
  Add("menu-again", 50, 50, 10, 10, GROUP_MENU);
  EXPECT_EQ(Click(55, 55, GROUP_MENU), (std::vector<std::string>{"menu", "menu-again"}));
  EXPECT_EQ(Click(55, 55, GROUP_TRADE), (std::vector<std::string>{"trade"}));
  EXPECT_TRUE(Click(55, 55, GROUP_GUILD).empty());
}

// Registering does not merge equal procedures, so one action can serve two groups with different
// rectangles.
TEST_F(GuiHandlerTest, TheSameProcedureTwiceGivesTwoEntries) {
  int calls = 0;
  auto open = [&calls] { ++calls; };
  AddButton(open, 0, 0, 10, 10, GROUP_MENU, 0, 0, "");
  AddButton(open, 768, 0, 10, 10, GROUP_SIDEBAR, 0, 0, "");
  ClickButtons(5, 5, GROUP_MENU);
  ClickButtons(770, 5, GROUP_SIDEBAR);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(RegisteredButtons().size(), 2u);
}

class GuiHandlerHoverTest : public GuiHandlerTest {
 protected:
  static constexpr Pixel BG = Rgb(1, 2, 3);
  static constexpr Pixel RED = Rgb(200, 0, 0);

  void SetUp() override {
    GuiHandlerTest::SetUp();
    // The process id keeps test runs going on at the same time from sharing one file.
    hoverPath = (std::filesystem::temp_directory_path() /
                 ("gui_hover_" + std::to_string(::getpid()) + ".png"))
                    .string();
    Image picture(4, 3, RED);
    picture.at(0, 0) = 0;  // see-through
    ASSERT_TRUE(SavePng(hoverPath, picture));
  }
  void TearDown() override {
    std::filesystem::remove(hoverPath);
    GuiHandlerTest::TearDown();
  }

  std::string hoverPath;
  Image screen{100, 100, BG};
};

TEST_F(GuiHandlerHoverTest, HighlightIsKeyedAtItsOwnPositionWhileInside) {
  // The 4 by 3 picture lands on x 60 to 63 and y 70 to 72, so (63, 72) is its last pixel.
  Add("b", 10, 10, 20, 20, GROUP_INTRO, hoverPath, 60, 70);
  DrawButtonHovers(screen, 30, 30, GROUP_INTRO);  // bottom-right corner
  EXPECT_EQ(screen.at(61, 70), RED);
  EXPECT_EQ(screen.at(63, 72), RED);
  EXPECT_EQ(screen.at(60, 70), BG) << "black pixel is see-through";
  EXPECT_EQ(screen.at(10, 10), BG) << "drawn at the hover position, not the rectangle";

  // A fresh canvas is needed because the first already shows the picture. x 31 is one past the
  // right edge, and the second point is inside the rectangle but asks for another group.
  Image untouched(100, 100, BG);
  DrawButtonHovers(untouched, 31, 30, GROUP_INTRO);
  DrawButtonHovers(untouched, 20, 20, GROUP_LOGON);
  EXPECT_EQ(untouched.at(61, 70), BG);
}

TEST_F(GuiHandlerHoverTest, DecorationHighlightsButNeverFires) {
  AddButton(nullptr, 10, 10, 20, 20, GROUP_INTRO, 0, 0, hoverPath);
  EXPECT_TRUE(Click(15, 15, GROUP_INTRO).empty());
  DrawButtonHovers(screen, 15, 15, GROUP_INTRO);
  // The picture's own corner pixel is see-through, so the one beside it tells whether the
  // highlight was drawn.
  EXPECT_EQ(screen.at(1, 0), RED);
}

TEST_F(GuiHandlerHoverTest, MissingOrEmptyPictureLeavesAWorkingButtonWithoutHighlight) {
  Add("missing", 0, 0, 50, 50, GROUP_LOGON, hoverPath + ".nothere", 0, 0);
  Add("none", 0, 0, 50, 50, GROUP_LOGON, "", 0, 0);
  for (const Button& button : RegisteredButtons()) EXPECT_EQ(HoverImageOf(button), nullptr);
  EXPECT_EQ(Click(5, 5, GROUP_LOGON), (std::vector<std::string>{"missing", "none"}));
  DrawButtonHovers(screen, 5, 5, GROUP_LOGON);
  EXPECT_EQ(screen.at(1, 0), BG);
}

}  // namespace
}  // namespace arx
