#pragma once
// Panels over a client in the game: the interface pictures at the sample
// world's sizes, the in-game buttons registered from them, the player's
// answers to questions given in advance, and passes of a handler with the
// mouse buttons pressed, held or let go at a point.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GUIHandler.h"
#include "game_input_fixture.h"
#include "render/assets.h"
#include "ui/ClientGUI.h"

namespace arx::test {

using Handler = void (*)();

class PanelTest : public GameInputTest {
 public:
  void SetUp() override {
    GameInputTest::SetUp();
    images.inventoryLeftImage = Image(240, 480);
    images.inventoryRightImage = Image(216, 480);
    images.statusImage = Image(80, 140);
    images.sidebarImage = Image(32, 436);
    images.menuImage = Image(132, 310);
    images.questsImage = Image(564, 492);
    images.tradeImage = Image(480, 506);
    images.guildInfoImage = Image(512, 490);
    images.optionsImage = Image(368, 224);
    images.playerInfoImage = Image(264, 356);
    images.joinRejectImage = Image(220, 124);
    images.infoBarTopImage = Image(440, 22);
    images.infoBarMidImage = Image(440, 22);
    RegisterInterfaceButtons();
    answers_.Install(
        [](std::string_view message, std::string_view, int32_t maxLength, bool digitsOnly) {
          return std::string(message) + (digitsOnly ? " [digits]" : "") +
                 (maxLength > 0 ? " [max " + std::to_string(maxLength) + "]" : "");
        });
  }

  // One pass of a mouse handler with the pointer at (x, y) and the buttons
  // as given.
  void MousePass(Handler handler, int x, int y, bool left, bool right = false) {
    mouse.x = x, mouse.y = y;
    mouse.left = left, mouse.right = right;
    handler();
  }
  // Pressed on one pass, let go on the next.
  void Click(Handler handler, int x, int y) {
    MousePass(handler, x, y, true);
    MousePass(handler, x, y, false);
  }
  void RightClick(Handler handler, int x, int y) {
    MousePass(handler, x, y, false, true);
    MousePass(handler, x, y, false, false);
  }
  // Pressed, held for one more pass, let go: long enough for the inventory
  // to select the slot under the pointer.
  void HeldClick(Handler handler, int x, int y) {
    MousePass(handler, x, y, true);
    MousePass(handler, x, y, true);
    MousePass(handler, x, y, false);
  }
  // One keyboard pass on which the key is seen let go.
  void ReleaseKey(Handler handler, int code) {
    keys.released.insert(code);
    handler();
    keys.released.erase(code);
  }
  // The key goes down on one pass and is let go on the next.
  void TypeKey(Handler handler, int code) {
    keys.held.insert(code);
    handler();
    keys.held.erase(code);
    ReleaseKey(handler, code);
  }

  std::string LastChat() const { return ui.chatLog.empty() ? "" : ui.chatLog.front().text; }

  // Panel origins for these picture sizes.
  static constexpr int INVENTORY_TOP = 48;
  static constexpr int INVENTORY_RIGHT = 800 - 216;
  static constexpr int GUILD_X = (800 - 512) / 2, GUILD_Y = (619 - 490) / 2;
  static constexpr int QUESTS_X = (800 - 564) / 2, QUESTS_Y = (573 - 492) / 2;
  static constexpr int OPTIONS_X = (800 - 368) / 2, OPTIONS_Y = (619 - 224) / 2;
  static constexpr int TRADE_X = (800 - 480) / 2, TRADE_Y = (619 - 506) / 2;
  static constexpr int PLAYER_INFO_X = 800 - 264, PLAYER_INFO_Y = 571 - 356;
  static constexpr int MENU_TOP = 576 - 310;

 private:
  ScriptedAnswers answers_;

 public:
  std::deque<bool>& yesAnswers = answers_.yes;           // an empty queue answers no
  std::deque<std::string>& textAnswers = answers_.text;  // an empty queue answers "" (cancel)
  std::vector<std::string>& asked = answers_.asked;      // every question, in order
};

}  // namespace arx::test
