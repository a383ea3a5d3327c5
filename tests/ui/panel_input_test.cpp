/*
 * Feeds keys and clicks to the panels' handlers and checks which panel closes and what is sent. A
 * panel closes on the release of Escape, and its buttons fire on the pass where the mouse button
 * is let go, so a click takes two passes. Calling a handler directly leaves out the choice between
 * several open panels, which RunInputChain makes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main.h"
#include "panel_fixture.h"
#include "platform/input_state.h"
#include "platform/keys.h"
#include "ui/ClientInput.h"

namespace arx::test {
namespace {

using Msgs = std::vector<std::string>;

TEST_F(PanelTest, OnlyTheFirstOpenPanelHearsTheInputUntilItCloses) {
  ui.viewerText = "Who is online";
  ui.textViewerOpen = true;
  ui.inventoryOpen = true;
  keys.released.insert(KEY_ESCAPE);
  RunInputChain();
  EXPECT_FALSE(ui.textViewerOpen);
  EXPECT_TRUE(ui.inventoryOpen) << "the inventory did not see that Escape";
  keys.released.insert(KEY_ESCAPE);
  RunInputChain();
  EXPECT_FALSE(ui.inventoryOpen);
}

TEST_F(PanelTest, EscapeClosesEachPanelAndOtherKeysReachTheGameWhereTheyShould) {
  struct Case {
    const char* name;
    // A pointer to the panel's open flag lets one loop open and check each of them through
    // ui.*c.flag.
    bool InterfaceState::*flag;
    Handler keyboard;
    bool passesKeysOn;
  };
  const Case cases[] = {
      {"options", &InterfaceState::optionsOpen, OptionsKeyboard, true},
      {"player information", &InterfaceState::playerInfoOpen, PlayerInfoKeyboard, true},
      {"guild", &InterfaceState::guildPanelOpen, GuildPanelKeyboard, true},
      {"quest log", &InterfaceState::questLogOpen, QuestLogKeyboard, true},
      {"inventory", &InterfaceState::inventoryOpen, InventoryKeyboard, true},
      {"text viewer", &InterfaceState::textViewerOpen, TextViewerKeyboard, true},
      {"trade", &InterfaceState::tradeOpen, TradeKeyboard, false},
      {"sprite picker", &InterfaceState::spritePickerOpen, SpritePickerKeyboard, false},
      {"password prompt", &InterfaceState::passwordPromptOpen, PasswordPromptKeyboard, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // The character gives a key that is passed on something to move.
    Own(3, 3);
    ui.*c.flag = true;
    keys.held = {KEY_RIGHT};
    c.keyboard();
    EXPECT_EQ(Sent(), c.passesKeysOn ? Msgs{"MOVE 3"} : Msgs{});
    // The arrow is let go before Escape, so the closing pass tests Escape alone.
    keys.held.clear();
    EXPECT_TRUE(ui.*c.flag);
    ReleaseKey(c.keyboard, KEY_ESCAPE);
    EXPECT_FALSE(ui.*c.flag);
  }
}

// The real devices' rules: a key pressed and let go between two passes reads
// as held for one refresh only.
class TapKeyboard : public Keyboard {
 public:
  KeyState state;
  void Poll() override { state.Poll(); }
  bool Held(int code) override { return state.Held(code); }
  bool Released(int code) override { return state.Released(code); }
};

TEST_F(PanelTest, AKeyTappedBetweenPassesStillReachesTheGame) {
  TapKeyboard tapped;
  // Only the keyboard is replaced; the rest of the platform stays the fixture's.
  Platform p = Plat();
  p.keyboard = &tapped;
  SetPlatform(p);
  Own(3, 3);
  ui.optionsOpen = true;
  tapped.state.Press(KEY_RIGHT);
  tapped.state.Release(KEY_RIGHT);
  // The tap is over before the first refresh, so the handler may refresh only once before the game
  // reads the key: a second refresh would lose it.
  OptionsKeyboard();
  EXPECT_EQ(Sent(), Msgs{"MOVE 3"});
}

TEST_F(PanelTest, PanelButtonsFireOnAClickOfEitherButton) {
  world.playerInfoName = "Zed";
  struct Case {
    const char* name;
    Handler mouse;
    int x, y;
    bool right;
    Msgs sent;
  };
  // Trade rows start 7 below the panel's top and are 57 apart, so row 2 is hit at 56 + 7 + 114 +
  // 10 = 187. An offset of 50 within a row's 57 is already in the gap.
  const Case cases[] = {
      {"player information: invite",
       PlayerInfoMouse,
       PLAYER_INFO_X + 30,
       PLAYER_INFO_Y + 330,
       false,
       {"GUILD_INVITE Zed"}},
      {"trade: buy row 2",
       TradeMouse,
       TRADE_X + 480 - 100,
       TRADE_Y + 7 + 57 * 2 + 10,
       false,
       {"TRADE_BUY 2"}},
      {"trade: sell row 0 by the right button",
       TradeMouse,
       TRADE_X + 480 - 50,
       TRADE_Y + 20,
       true,
       {"TRADE_SELL 0"}},
      {"trade: between the rows", TradeMouse, TRADE_X + 480 - 100, TRADE_Y + 7 + 50, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one client so that playerInfoName stays set; only the sent commands are
    // cleared.
    ClearSent();
    if (c.right)
      RightClick(c.mouse, c.x, c.y);
    else
      Click(c.mouse, c.x, c.y);
    EXPECT_EQ(Sent(), c.sent);
  }
}

TEST_F(PanelTest, CloseButtonsAndOptionSwitches) {
  ui.optionsOpen = ui.tradeOpen = ui.playerInfoOpen = ui.guildPanelOpen = true;
  prefs.soundOn = true;
  Click(OptionsMouse, OPTIONS_X + 40, OPTIONS_Y + 60);
  EXPECT_FALSE(prefs.soundOn);
  Click(OptionsMouse, OPTIONS_X + 280, OPTIONS_Y + 200);
  EXPECT_FALSE(ui.optionsOpen);
  Click(TradeMouse, TRADE_X + 320, TRADE_Y + 485);
  EXPECT_FALSE(ui.tradeOpen);
  Click(PlayerInfoMouse, PLAYER_INFO_X + 140, PLAYER_INFO_Y + 330);
  EXPECT_FALSE(ui.playerInfoOpen);
  Click(GuildPanelMouse, GUILD_X + 390, GUILD_Y + 460);
  EXPECT_FALSE(ui.guildPanelOpen);
}

TEST_F(PanelTest, APanelHoldsThePointerAndAHeldButtonIsNoClick) {
  ui.optionsOpen = true;
  // Both start false so that the change to true can be seen.
  ui.mouseCaptureToggle = false;
  mouse.captured = false;
  MousePass(OptionsMouse, OPTIONS_X + 40, OPTIONS_Y + 60, true);
  MousePass(OptionsMouse, OPTIONS_X + 40, OPTIONS_Y + 60, true);
  EXPECT_TRUE(prefs.soundOn);
  EXPECT_TRUE(mouse.captured);
  EXPECT_TRUE(ui.mouseCaptureToggle) << "the next Escape in the game releases it again";
  EXPECT_EQ(ui.pointerX, OPTIONS_X + 40);
}

TEST_F(PanelTest, AQuestClickSelectsTheQuestOnThatLine) {
  for (int i = 1; i <= 12; ++i) world.quests.push_back(Quest{"Q" + std::to_string(i), "text"});
  ui.questLogOpen = true;
  ui.questTop = 2;
  // Line index 3 with the top at 2 is quest index 5, the sixth quest. With the top at 10 it is
  // index 13, past the 12 quests, and the selection stays.
  const int lineY = QUESTS_Y + 261 + 18 * 3 + 5;  // the fourth line
  Click(QuestLogMouse, QUESTS_X + 100, lineY);
  EXPECT_EQ(ui.selectedQuest, "Q6");
  ui.questTop = 10;
  Click(QuestLogMouse, QUESTS_X + 100, lineY);
  EXPECT_EQ(ui.selectedQuest, "Q6") << "no 14th quest";
  Click(QuestLogMouse, QUESTS_X + 24, lineY);
  EXPECT_EQ(ui.selectedQuest, "Q6") << "the list's left edge is outside";
  Click(QuestLogMouse, QUESTS_X + 230, QUESTS_Y + 460);
  EXPECT_FALSE(ui.questLogOpen);
}

TEST_F(PanelTest, TheSpritePickerBuysTheSpriteClickedInItsRow) {
  struct Case {
    int x, y;
    Msgs sent;
  };
  // The points test the edges: x runs from 48 to 623 and the bottom is 191. At x = 150 the sprite
  // begins at 97, so 96 misses.
  const Case cases[] = {
      {48, 144, {"GUILD_BUY_SPRITE 1"}},
      {623, 191, {"GUILD_BUY_SPRITE 43"}},
      {150, 97, {"GUILD_BUY_SPRITE 3"}},
      {150, 96, {}},
      {624, 150, {}},
      {47, 150, {}},
      {100, 192, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    Restart();
    ui.spritePickerOpen = true;
    mouse.captured = false;
    Click(SpritePickerMouse, c.x, c.y);
    EXPECT_EQ(Sent(), c.sent);
    // A click that misses leaves the picker open for another try.
    EXPECT_EQ(ui.spritePickerOpen, c.sent.empty());
    EXPECT_FALSE(mouse.captured) << "the picker leaves the pointer free";
  }
  Restart();
  ui.spritePickerOpen = true;
  // The same point bought sprite 1 with the left button.
  RightClick(SpritePickerMouse, 48, 144);
  EXPECT_EQ(Sent(), Msgs{}) << "the right button picks nothing";
}

}  // namespace
}  // namespace arx::test
