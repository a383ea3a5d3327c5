/*
 * Draws parts of the heads-up display (status bars, chat, side bar and map name) from hand-set
 * client records and checks the outcome. Pictures and backings are read as pixels from the memory
 * screen, texts from the list kept by the recording fonts. That list and the frame keep growing or
 * stay painted between draws, so tests that draw again clear them where an old result could be
 * mistaken for a new one. The expected text positions rest on a fixed width of 8 pixels a
 * character.
 */
#include "render/hud.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ClientGlobals.h"
#include "core/PreloadGraphics.h"
#include "render/assets.h"
#include "render/drawing_fixture.h"

namespace arx::test {
namespace {

class HudTest : public DrawingTest {
 public:
  void Chat(std::initializer_list<ChatLine> newestFirst) { ui.chatLog = newestFirst; }
};

constexpr Pixel HP = Rgb(200, 0, 0), BLOOD = Rgb(0, 0, 200), EXP = Rgb(0, 200, 0);

TEST_F(HudTest, BarsShowTheirShareOfNinetyPixelsAndNeverMoreThanThePicture) {
  images.hpImage = Image(90, 10, HP);
  images.mpImage = Image(90, 10, BLOOD);
  images.expImage = Image(90, 10, EXP);
  // The widths are shares of 90 pixels: 10 of 30 gives 30, and 1 of 4 gives 22.5, which rounds to
  // 23. A share above one is held at 90, and a maximum of zero gives an empty bar instead of a
  // division by zero.
  struct Case {
    const char* name;
    int hp, maxHp, blood, maxBlood;
    const char* page;
    int strength, strengthNeeded;
    int hpWidth, bloodWidth, expWidth;
  };
  const Case cases[] = {
      {"half, a third, a quarter", 50, 100, 10, 30, "S", 1, 4, 45, 30, 23},
      {"over-full health stops at the picture", 150, 100, 0, 10, "S", 0, 0, 90, 0, 0},
      {"no maximum hides the bar", 5, 0, 5, 0, "S", 5, 0, 0, 0, 0},
      {"another page shows another attribute", 1, 1, 1, 1, "W", 1, 1, 90, 90, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh frame keeps a wider bar from the previous case out of the count.
    screen.frame = Image(SCREEN_WIDTH, SCREEN_HEIGHT);
    world.hitPoints = c.hp, world.maxHitPoints = c.maxHp;
    world.blood = c.blood, world.maxBlood = c.maxBlood;
    world.strength = c.strength, world.strengthNeeded = c.strengthNeeded;
    ui.statusPage = c.page;
    DrawStatusBox();
    // Measures the unbroken run of one colour from the bar's left edge. It looks up to 120 pixels,
    // beyond the 90 of the picture, so a bar that is too long would be noticed.
    auto width = [&](int y, Pixel colour) {
      int w = 0;
      while (w < 120 && At(707 + w, y) == colour) ++w;
      return w;
    };
    EXPECT_EQ(width(8, HP), c.hpWidth);
    EXPECT_EQ(width(28, BLOOD), c.bloodWidth);
    EXPECT_EQ(width(48, EXP), c.expWidth);
  }
}

TEST_F(HudTest, PlayerLinesSplitAtTheFirstColon) {
  constexpr Pixel NAME = Rgb(220, 130, 60), WORDS = Rgb(255, 148, 127);
  ui.chatDisplayMode = 1;
  prefs.chatLines = 3;
  // The newest line comes first. The \xBF mark makes a line a continuation, drawn in the words
  // colour with no name, and a line without a colon is taken as a name and gets one added.
  Chat({{"Ann: hi: there", 8}, {std::string(1, '\xBF') + "rest of it", 8}, {"Bob", 8}});
  DrawChatBox();
  // Lines climb from the bottom in steps of 15: 559, 544 and 529.
  const int y0 = 596 - 15 - 22, y1 = 596 - 30 - 22, y2 = 596 - 45 - 22;
  const std::vector<DrawnText> expected = {
      {1, y0 - 1, "Ann:", NAME},
      {1 + 4 * 8, y0 - 1, " hi: there", WORDS},
      {1, y1 - 1, "rest of it", WORDS},
      {1, y2 - 1, "Bob:", NAME},
  };
  const auto coloured = fonts.Coloured();
  ASSERT_EQ(coloured.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(coloured[i].x, expected[i].x) << i;
    EXPECT_EQ(coloured[i].y, expected[i].y) << i;
    EXPECT_EQ(coloured[i].text, expected[i].text) << i;
    EXPECT_EQ(coloured[i].colour, expected[i].colour) << i;
  }
  // The continuation marker is not drawn in the shadow either.
  EXPECT_EQ(fonts.drawn[3].text, "rest of it");
  EXPECT_EQ(fonts.drawn[3].x, 2);
}

TEST_F(HudTest, ScrolledChatShowsOnlyTheLinesThatExist) {
  // Index 0 is the newest line. Scrolling by 8 leaves line8 and line9, fewer than the 6 asked for.
  // These lines have colour 11 and are drawn whole, without the colon added to the colour 8 lines
  // above.
  for (int i = 0; i < 10; ++i) ui.chatLog.push_back({"line" + std::to_string(i), 11});
  ui.chatScroll = 8;
  prefs.chatLines = 6;
  ui.chatDisplayMode = 1;
  DrawChatBox();
  auto coloured = fonts.Coloured();
  ASSERT_EQ(coloured.size(), 2u);
  EXPECT_EQ(coloured[0].text, "line8");
  EXPECT_EQ(coloured[0].y, 596 - 15 - 22 - 1);
  EXPECT_EQ(coloured[1].text, "line9");

  fonts.drawn.clear();
  screen.Open(800, 120);
  DrawChatOnlyScreen();
  coloured = fonts.Coloured();
  ASSERT_EQ(coloured.size(), 3u);  // the prompt and two lines
  EXPECT_EQ(coloured[1].text, "line8");
  EXPECT_EQ(coloured[1].y, 120 - 15 - 2);
  EXPECT_EQ(coloured[2].text, "line9");
}

// Lines over the world get a half-dark backing as wide as each line: the text
// reads well, and a creature walking beneath still shows, only darker.
TEST_F(HudTest, ChatLinesDarkenWhatLiesBelowWithoutHidingIt) {
  constexpr Pixel CREATURE = Rgb(200, 160, 80);
  FillBox(screen.frame, Rect{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT}, CREATURE);
  Chat({{"hello", 11}, {"\xBFrest", 8}});  // 5 and 4 drawn characters: 40 and 32 pixels
  prefs.chatLines = 6;
  ui.chatDisplayMode = 1;
  DrawChatBox();
  const int newest = 596 - 15 - 22, older = newest - 15;
  const Pixel dimmed = At(20, newest + 5);
  EXPECT_NE(dimmed, CREATURE) << "no backing behind the text";
  EXPECT_GT(RedOf(dimmed), 0) << "the backing hides what lies below";
  EXPECT_EQ(At(20, older + 5), dimmed);
  EXPECT_EQ(At(39 + 6, newest + 5), dimmed) << "the backing reaches past the shadow";
  EXPECT_EQ(At(100, newest + 5), CREATURE) << "beside the text the world stays as it is";
  // Column 45 lies within the backing of the 40 pixel line but outside that of the 32 pixel one.
  // Counting the marker as a character would make both equally wide and darken this pixel.
  EXPECT_EQ(At(39 + 6, older + 5), CREATURE) << "the marker takes no room";
  EXPECT_EQ(At(20, older - 10), CREATURE) << "above the shown lines";
}

TEST_F(HudTest, ChatLineCountsOutsideTheScreenDrawSanely) {
  for (int i = 0; i < 100; ++i) ui.chatLog.push_back({"x", 11});
  ui.chatDisplayMode = 2;
  for (int lines : {0, -5}) {
    prefs.chatLines = lines;
    DrawChatBox();
    EXPECT_TRUE(fonts.drawn.empty()) << lines;
  }
  prefs.chatLines = 500;
  DrawChatBox();
  // 596 - 22 leaves 574 pixels, and 574 / 15 gives 38 whole lines; a 39th would start above the
  // screen. The log holds 100, so the limit comes from the height.
  EXPECT_EQ(fonts.Coloured().size(), 38u) << "as many as fit above the bottom bar";
  for (const DrawnText& d : fonts.drawn) EXPECT_GE(d.y, 0);
}

TEST_F(HudTest, QuickSlotPicturesShiftLeftWhenThePointerIsOnTheSideBar) {
  constexpr Pixel ITEM = Rgb(1, 2, 3);
  images.statusImage = Image(80, 70);
  images.sidebarImage = Image(32, 400, Rgb(9, 9, 9));
  sheets.itemCells.assign(3, Image());
  sheets.itemCells[2] = Image(48, 48, ITEM);
  sheets.itemSheetHeight = 3 * 48;
  world.inventory[6] = {true, 2, "rope"};
  // The first quick slot names the filled inventory slot 6. The second, -1, names none and is the
  // one probed at the end, 48 pixels further down.
  prefs.quickSlots = {6, -1, 40, 0};

  ui.pointerX = 700;
  DrawSideBar();
  const int y = 70 + 96 + 10;
  EXPECT_EQ(At(768, y), ITEM);  // 800 - 32: only 32 pixels show
  EXPECT_EQ(At(767, y), 0u);

  screen.frame = Image(SCREEN_WIDTH, SCREEN_HEIGHT);
  // Column 780 is on the 32 pixel bar that starts at 768. The picture then moves to 800 - 48 =
  // 752, where its full width shows.
  ui.pointerX = 780;
  DrawSideBar();
  EXPECT_EQ(At(752, y), ITEM);
  EXPECT_EQ(At(751, y), 0u);
  EXPECT_EQ(At(770, 70 + 144 + 10), Rgb(9, 9, 9)) << "an empty slot shows the bar";
}

TEST_F(HudTest, ADamagedMapNameIsClearedWithOneNotice) {
  world.mapHeader.name = std::string(201, 'a');
  DrawMapName();
  // The first call empties the name, so the second finds nothing damaged and adds no further
  // notice.
  DrawMapName();
  EXPECT_EQ(world.mapHeader.name, "");
  ASSERT_EQ(ui.chatLog.size(), 1u);
  EXPECT_EQ(ui.chatLog[0].text, "Map packet incomplete...redownloading.");
  EXPECT_EQ(ui.chatLog[0].colour, 13);

  fonts.drawn.clear();
  world.mapHeader.name = "Harbour";
  world.mapHeader.zone = 2;
  DrawMapName();
  ASSERT_EQ(fonts.drawn.size(), 2u);
  // Seven characters of 8 pixels and a margin of 4 put the text at 740. Entry 0 is its shadow.
  EXPECT_EQ(fonts.drawn[1].x, 800 - 7 * 8 - 4);
  EXPECT_EQ(fonts.drawn[1].colour, Rgb(220, 0, 0));
}

}  // namespace
}  // namespace arx::test
