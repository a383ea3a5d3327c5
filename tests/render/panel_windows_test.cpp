// What the windows over the world show: item, record and text windows and
// the sprite picker, read back from the frame and the recorded texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ClientGlobals.h"
#include "core/PreloadGraphics.h"
#include "lib/item_catalogue.h"
#include "lib/ui_layout.h"
#include "render/assets.h"
#include "render/drawing_fixture.h"
#include "render/panels.h"

namespace arx::test {
namespace {

// Flat, distinct colours let a single pixel tell which picture was drawn at a place.
constexpr Pixel SWORD = Rgb(10, 200, 10), SHIELD = Rgb(10, 10, 200), PANEL = Rgb(40, 40, 40);
constexpr Pixel WHITE = Rgb(255, 255, 255), RED = Rgb(255, 0, 0);

class PanelWindowsTest : public DrawingTest {
 public:
  // The base class runs first because it sets up the platform and the clean client state; the item
  // pictures are added on top of that. Graphic 0 is then the sword and graphic 1 the shield.
  void SetUp() override {
    DrawingTest::SetUp();
    sheets.itemCells = {Image(48, 48, SWORD), Image(48, 48, SHIELD)};
    sheets.itemSheetHeight = 96;
  }
  // The first recorded text that equals `text`, or null.
  const DrawnText* Find(const std::string& text) const {
    // The result points into the recorded list, so it must not be kept across a clear or another
    // draw.
    for (const DrawnText& d : fonts.drawn)
      if (d.text == text) return &d;
    return nullptr;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const DrawnText& d : fonts.drawn) out.push_back(d.text);
    return out;
  }
  // Each entry is a worn place and holds the number of the inventory slot worn there, or -1 for
  // nothing. Index 0 is the player only while no other character was added before.
  void Own(std::array<int8_t, 5> equipped) {
    world.characters.push_back(Character{});
    world.characters.back().equipped = equipped;
    world.playerIndex = 0;
  }
};

TEST_F(PanelWindowsTest, InventoryShowsWornSelectedAndCarriedItems) {
  images.inventoryLeftImage = Image(240, 480, PANEL);
  images.inventoryRightImage = Image(220, 480, PANEL);
  world.inventory[0] = {true, 0, "Short Sword"};
  // Tabs divide the stored name into the name shown, the plague and the radiation.
  world.inventory[5] = {true, 1, "Buckler\t3\t7"};
  Own({0, 9, -1, -1, 5});  // slot 9 is empty
  ui.selectedSlot = 5;
  ui.inventoryOpen = true;
  DrawOpenPanel();

  const int top = 48;
  // Slot 0 worn: its cell red under the sword; slot 5 selected: white under the shield.
  EXPECT_EQ(At(23 + 1, top + 68 + 1), SWORD);
  EXPECT_EQ(At(23 + 48 + 1, top + 68 + 48 + 1), SHIELD);
  // Slot 9 is worn but empty: a red cell with nothing on it.
  EXPECT_EQ(At(23 + 48 + 10, top + 68 + 96 + 10), Rgb(180, 0, 0));
  // Grid lines between the cells.
  EXPECT_EQ(At(23 + 10, top + 116), WHITE);
  // The line between the first two columns is at 23 + 48 = 71; the row line above is at 68 + 48 =
  // 116.
  EXPECT_EQ(At(71, top + 68 + 200), WHITE);
  // Worn places on the right half: [0] and [4]; [1] names an empty slot.
  const int right = 800 - 220;
  EXPECT_EQ(At(right + 18 + 5, top + 131 + 5), SWORD);
  EXPECT_EQ(At(right + 83 + 5, top + 198 + 5), SHIELD);
  // Place 1 refers to slot 9, which holds no item, so the bare panel must show through.
  EXPECT_EQ(At(right + 83 + 5, top + 131 + 5), PANEL);
  // The selected item's name, plague and radiation.
  ASSERT_TRUE(Find("Buckler"));
  EXPECT_EQ(Find("Buckler")->y, top + 20);
  ASSERT_TRUE(Find("Plague: 3"));
  EXPECT_EQ(Find("Plague: 3")->colour, Rgb(0, 255, 0));
  ASSERT_TRUE(Find("Radiation: 7"));
  EXPECT_EQ(Find("Radiation: 7")->x, 121);
}

// The server numbers the places it reports worn items in; the inventory
// draws each number at one spot of its equipment picture, which names the
// spot. Each kind of item must land on the spot named for it.
TEST_F(PanelWindowsTest, EachWornItemShowsInThePlaceNamedForItsKind) {
  // The graphic is used to look up the place in the server's item table. The picture drawn comes
  // from the inventory slot number instead, so the five colours stay apart whatever the graphics
  // are.
  struct Case {
    int graphic;
    const char* item;
    const char* place;
    Pixel colour;
  };
  const Case cases[] = {
      {1, "Short Sword", "Hand", Rgb(10, 200, 10)},
      {5, "Leather Vest", "Body", Rgb(10, 10, 200)},
      {19, "Iron Helmet", "Head", Rgb(200, 10, 10)},
      {6, "Wooden Shield", "Shield", Rgb(200, 200, 10)},
      {22, "Leather Boots", "Feet", Rgb(10, 200, 200)},
  };
  const datagen::Picture* picture = datagen::FindPicture("inventory-right.png");
  ASSERT_NE(picture, nullptr);
  images.inventoryLeftImage = Image(240, 480, PANEL);
  images.inventoryRightImage = Image(picture->width, picture->height, PANEL);
  sheets.itemCells.clear();
  // Starts with nothing worn, so a place that no item claims stays empty.
  std::array<int8_t, 5> worn = {-1, -1, -1, -1, -1};
  for (int8_t slot = 0; slot < 5; ++slot) {
    const Case& c = cases[slot];
    sheets.itemCells.push_back(Image(48, 48, c.colour));
    world.inventory[slot] = {true, slot, c.item};
    const int place = server::ItemInfoOf(c.graphic).place;
    ASSERT_GE(place, 0);
    ASSERT_LT(place, 5);
    // The two checks above keep this index within the array. If two kinds shared a place, the
    // later one would replace the earlier, whose colour would then be missing from its named spot.
    worn[place] = slot;
  }
  sheets.itemSheetHeight = 48 * 5;
  Own(worn);
  ui.inventoryOpen = true;
  DrawOpenPanel();
  const int right = 800 - picture->width, top = 48;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const datagen::Control* spot = nullptr;
    // The label on the equipment picture gives the expected spot on its own, apart from the
    // server's numbers, so the test fails when the two disagree.
    for (const datagen::Control& control : picture->controls)
      if (control.label == c.place) spot = &control;
    ASSERT_NE(spot, nullptr);
    // Adding 24 aims at the middle of a 48 pixel item.
    EXPECT_EQ(At(right + spot->rect.x + 24, top + spot->rect.y + 24), c.colour);
  }
}

TEST_F(PanelWindowsTest, ItemNamesWithoutNumbersShowNoPlagueOrRadiation) {
  // A value of zero is left out like a missing one, so the name with 0 and 4 shows no plague.
  // Radiation then starts at 26, not at the 121 it has beside a plague text. A radiationX of 0
  // means that there is no position to check.
  struct Case {
    const char* name;
    std::vector<std::string> texts;
    int radiationX;
  };
  const Case cases[] = {
      {"Short Sword", {"Short Sword"}, 0},
      {"Relic\t0\t4", {"Relic", "Radiation: 4"}, 26},
      {"Relic\t2", {"Relic", "Plague: 2"}, 0},
  };
  world.inventory[0] = {true, 0, ""};
  ui.selectedSlot = 0;
  ui.inventoryOpen = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fonts.drawn.clear();
    world.inventory[0].name = c.name;
    DrawOpenPanel();
    EXPECT_EQ(Texts(), c.texts);
    if (c.radiationX) EXPECT_EQ(fonts.drawn.back().x, c.radiationX);
  }
}

TEST_F(PanelWindowsTest, TradeRowsWithoutANameAreSkipped) {
  images.tradeImage = Image(440, 500, PANEL);
  world.tradeOffers.resize(9);
  // Entry 0 is never listed even though it has a name. Offer n belongs to row n - 1, so offer 3 is
  // drawn in the third row.
  world.tradeOffers[0] = {1, "hidden entry", 1, 1};
  world.tradeOffers[1] = {0, "Short Sword", 30, 12};
  world.tradeOffers[3] = {1, "Buckler", 45, 20};
  ui.tradeOpen = true;
  DrawOpenPanel();
  // The panel is centred: (800 - 440) / 2 = 180, and (619 - 500) / 2 drops the half and gives 59.
  const int x = 180, y = (619 - 500) / 2;
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Short Sword", "Cost: 30 - Sell Value: 12",
                                               "Buckler", "Cost: 45 - Sell Value: 20"}));
  EXPECT_EQ(Find("Buckler")->y, y + 57 * 2 + 9 + 6);
  EXPECT_EQ(At(x + 7, y + 9), SWORD);
  // The unnamed offer 2 leaves its row as bare panel, and offer 3 does not move up to fill it.
  EXPECT_EQ(At(x + 7, y + 57 + 9), PANEL);
  EXPECT_EQ(At(x + 7, y + 114 + 9), SHIELD);
}

TEST_F(PanelWindowsTest, PlayerDescriptionsWrapWithinThePanel) {
  // 8 pixels a character: 25 characters pass 194 pixels. Lines are 17 pixels
  // apart and four fit above the equipment row.
  struct Case {
    // A line breaks after the last space that fits and keeps that space, hence the trailing blanks
    // in the expected lines. 24 characters take 192 pixels and fit.
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"short words", {"short words"}},
      {"a frail but dangerous scholar of blood", {"a frail but dangerous ", "scholar of blood"}},
      {"Warrior. A hardy fighter who trusts steel over spells. Has completed 3 quests.",
       {"Warrior. A hardy ", "fighter who trusts ", "steel over spells. Has ",
        "completed 3 quests."}},
      {std::string(40, 'x'), {std::string(24, 'x'), std::string(16, 'x')}},  // no space: cut
      {"Mage. A scholar of blood magic, frail but dangerous. Has completed 12 quests. Away.",
       {"Mage. A scholar of ", "blood magic, frail but ", "dangerous. Has ",
        "completed 12 quests. "}},  // what does not fit is left out
  };
  images.playerInfoImage = Image(264, 356, PANEL);
  ui.playerInfoOpen = true;
  world.playerInfoName = "Bob";
  const int x = 800 - 264, y = 571 - 356;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    fonts.drawn.clear();
    world.playerInfoText = c.text;
    DrawOpenPanel();
    std::vector<std::string> lines;
    for (const DrawnText& d : fonts.drawn) {
      // Red picks out the description from the other texts of the panel.
      if (d.colour != RED) continue;
      EXPECT_EQ(d.x, x + 31);
      // The number of lines collected so far is the index of this one, so the first is expected at
      // y + 173 and the second 17 pixels lower.
      EXPECT_EQ(d.y, y + 173 + 17 * static_cast<int>(lines.size()));
      lines.push_back(d.text);
    }
    EXPECT_EQ(lines, c.lines);
    ASSERT_TRUE(Find("Guild: Not in a guild."));
    EXPECT_EQ(Find("Bob")->x, x + 28);
  }
  EXPECT_EQ(world.playerInfoGuild, "") << "drawing leaves the record as the server sent it";
}

TEST_F(PanelWindowsTest, QuestLogListsNineFromTheTopAndWrapsTheChosenText) {
  images.questsImage = Image(560, 440, PANEL);
  for (int i = 1; i <= 30; ++i)
    world.quests.push_back({"Quest " + std::to_string(i), "text " + std::to_string(i)});
  world.quests[27].text =
      "Take the gold key back to the keeper of the forgotten old crypt-vaultrooms";
  // The top counts from 0 while the shown numbers count from 1, so 25 starts the list at quest 26.
  // Five quests remain, fewer than the nine rows.
  ui.questTop = 25;
  // The chosen quest is found by its title, not by its row. Its text was set at index 27 above.
  ui.selectedQuest = "Quest 28";
  ui.questLogOpen = true;
  DrawOpenPanel();
  const int x = 120, y = (573 - 440) / 2;
  std::vector<std::string> listed;
  for (const DrawnText& d : fonts.drawn)
    if (d.y >= y + 261) listed.push_back(d.text);
  EXPECT_EQ(listed, (std::vector<std::string>{"26. Quest 26", "27. Quest 27", "28. Quest 28",
                                              "29. Quest 29", "30. Quest 30"}));
  EXPECT_EQ(Find("28. Quest 28")->colour, Rgb(240, 0, 0));
  // Rows are 18 pixels apart, and quest 28 is the third one shown: 2 * 18 = 36.
  EXPECT_EQ(Find("28. Quest 28")->y, y + 261 + 36);
  // 520 pixels hold 65 characters: the text breaks after the hyphen.
  ASSERT_TRUE(Find("Take the gold key back to the keeper of the forgotten old crypt-"));
  EXPECT_EQ(Find("Take the gold key back to the keeper of the forgotten old crypt-")->x, x + 24);
  ASSERT_TRUE(Find("vaultrooms"));
  EXPECT_EQ(Find("vaultrooms")->y, y + 60 + 18);

  fonts.drawn.clear();
  // The scroll position and the chosen title still refer to quests that are gone; the notice must
  // be the one text drawn.
  world.quests.clear();
  DrawOpenPanel();
  EXPECT_EQ(Texts(), std::vector<std::string>{"You currently have no quests."});
}

TEST_F(PanelWindowsTest, WrappedWordsWithoutABreakAreCut) {
  // Five characters fill the 40 pixels exactly, so a line that just reaches the limit still fits.
  DrawWrappedText(0, 0, "abcdefghij", 40, 10, WHITE);  // 5 characters a line
  EXPECT_EQ(Texts(), (std::vector<std::string>{"abcde", "fghij"}));
}

TEST_F(PanelWindowsTest, TextViewerShowsTwentyFieldsFromItsTop) {
  images.infoBarTopImage = Image(300, 30, PANEL);
  images.infoBarMidImage = Image(300, 16, PANEL);
  images.infoBarBottomImage = Image(300, 20, PANEL);
  // \x02 divides the fields. A hex escape also takes in any hex digits that follow it, so a field
  // starting with a letter from A to F would need its own string literal.
  ui.viewerText = "- Guilds -\x02Red Hand\x02Night Owls";
  ui.textViewerOpen = true;
  DrawOpenPanel();
  // Twenty texts are drawn even for three fields, the rest of them empty.
  ASSERT_EQ(fonts.drawn.size(), 20u);
  EXPECT_EQ(fonts.drawn[0].text, "- Guilds -");
  EXPECT_EQ(fonts.drawn[0].colour, RED);
  EXPECT_EQ(fonts.drawn[0].y, 30 + 16 + 2);
  EXPECT_EQ(fonts.drawn[2].text, "Night Owls");
  EXPECT_EQ(fonts.drawn[2].colour, Rgb(240, 240, 240));
  EXPECT_EQ(fonts.drawn[3].text, "");

  fonts.drawn.clear();
  // The top counts from 1, so 2 starts at the second field. That field repeats the earlier title's
  // words but is grey: red goes by the field's position, not by its text.
  ui.viewerTop = 2;  // scrolled: the title is no longer line 1
  ui.viewerText = "Title\x02- Guilds -";
  DrawOpenPanel();
  EXPECT_EQ(fonts.drawn[0].text, "- Guilds -");
  EXPECT_EQ(fonts.drawn[0].colour, Rgb(240, 240, 240));
}

TEST_F(PanelWindowsTest, PasswordPromptShowsStarsOnly) {
  ui.passwordPromptOpen = true;
  ui.passwordTyped = "s3cret";
  DrawOpenPanel();
  // Six typed characters become six stars, and the underscore after them marks where typing goes
  // on.
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Enter your new password and press enter (ESC to cancel): ", "******_"}));
  fonts.drawn.clear();
  // A first password already entered is what switches the prompt to asking again; the typed text
  // has not changed.
  ui.passwordFirst = "fingerprint";
  DrawOpenPanel();
  EXPECT_EQ(fonts.drawn[0].text, "Re-Enter your new password and press enter (ESC to cancel): ");
  EXPECT_EQ(At(200, 200), Rgb(180, 0, 0));
  // Black two pixels in from the corner shows that the red is a thin frame around a dark box.
  EXPECT_EQ(At(202, 202), 0u);
}

TEST_F(PanelWindowsTest, SpritePickerTurnsEverySecondAndOutlinesTheHoveredLook) {
  FakeClock clock;
  // Copying the current platform keeps the fixture's fonts and screen and swaps the clock alone.
  Platform p = Plat();
  p.clock = &clock;
  SetPlatform(p);
  // Look 1 faces up in column 0 and down in column 3.
  sheets.spriteCells.Resize(12, 2);
  // The three filled facings have different colours, so a turn is seen as a change of the pixel at
  // the first look's corner.
  sheets.spriteCells.Cell(0, 1) = Image(48, 48, Rgb(1, 1, 1));
  sheets.spriteCells.Cell(3, 1) = Image(48, 48, Rgb(3, 3, 3));
  sheets.spriteCells.Cell(6, 1) = Image(48, 48, Rgb(6, 6, 6));
  // Each call draws on an empty frame, so the pixel returned belongs to this moment and not to an
  // earlier facing.
  auto shownFacing = [&](uint32_t now) {
    clock.now = now;
    screen.frame = Image(SCREEN_WIDTH, SCREEN_HEIGHT);
    DrawSpritePicker();
    return At(48, 144);
  };
  const Pixel first = shownFacing(5000);  // more than a second since the start
  // The turn at 5000 becomes the new starting point. 6000 - 5000 is exactly 1000 and must be
  // exceeded, which happens at 6001.
  EXPECT_EQ(shownFacing(6000), first) << "exactly a second is not yet a turn";
  EXPECT_NE(shownFacing(6001), first);

  // Looks start at x = 48 and are 48 wide, so 149 falls on the third one, whose left edge is at
  // 144. The two red corners checked below mark its full 48 pixel outline.
  ui.pointerX = 48 + 48 * 2 + 5, ui.pointerY = 150;
  DrawSpritePicker();
  EXPECT_EQ(At(48 + 96, 144), RED);
  EXPECT_EQ(At(48 + 96 + 47, 144 + 47), RED);
  screen.frame = Image(SCREEN_WIDTH, SCREEN_HEIGHT);
  // This is where a thirteenth look would be, at 48 + 576 = 624. The row ends after twelve, so
  // nothing may be outlined there.
  ui.pointerX = 48 + 48 * 12 + 5;  // right of the twelfth look
  DrawSpritePicker();
  EXPECT_NE(At(48 + 48 * 12, 144), RED);
}

}  // namespace
}  // namespace arx::test
