// Presses shorter than a pass, read through the real polled key and button
// state: a touchpad's tap-to-click lands on an inventory slot, Ctrl+digit is
// struck and let go between two passes. Each must count as the player meant.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "panel_fixture.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "ui/ClientInput.h"

namespace arx::test {
namespace {

using Msgs = std::vector<std::string>;

class ShortPressTest : public PanelTest {
 public:
  void SetUp() override {
    PanelTest::SetUp();
    ASSERT_TRUE(input_->Init());
    Platform p = Plat();
    p.keyboard = input_->platform().keyboard;
    p.mouse = input_->platform().mouse;
    SetPlatform(p);
    Own(6, 3).equipped = {-1, -1, -1, -1, -1};
    for (int slot : {3, 5, 6}) world.inventory[slot] = InventorySlot{true, 10 + slot, "item"};
  }

  HeadlessBackend& input() { return *input_; }

  static int SlotX(int slot) { return 23 + 48 * (slot % 4) + 24; }
  static int SlotY(int slot) { return 48 + 68 + 48 * (slot / 4) + 24; }

  // Pressed and let go before the next pass, then a few passes.
  void TapSlot(int slot) {
    input_->MoveMouse(SlotX(slot), SlotY(slot));
    input_->Click(MouseButton::Left);
    for (int pass = 0; pass < 4; ++pass) InventoryMouse();
  }

 private:
  std::unique_ptr<HeadlessBackend> input_ = CreateHeadless();
};

TEST_F(ShortPressTest, ATapOnAnInventorySlotSelectsItAndTwoTapsUseTheItem) {
  ui.inventoryOpen = true;
  TapSlot(5);
  EXPECT_EQ(ui.selectedSlot, 5);
  EXPECT_EQ(ui.draggedSlot, -1);
  EXPECT_EQ(Sent(), Msgs{});
  clock.now += 200;
  TapSlot(5);
  EXPECT_EQ(Sent(), Msgs{"USE_ITEM 5"});
  EXPECT_TRUE(ui.inventoryOpen);
  TapSlot(6);
  EXPECT_EQ(ui.selectedSlot, 6);
  EXPECT_EQ(Sent(), Msgs{"USE_ITEM 5"}) << "a tap on another slot only selects";
}

// The digit's release is read on the pass after its press; by then Ctrl may
// be up too, when both were let go together.
TEST_F(ShortPressTest, AQuickCtrlDigitUsesItsQuickItem) {
  enum Step { CTRL_DOWN, CTRL_UP, DIGIT_DOWN, DIGIT_UP, PASS };
  struct Case {
    const char* name;
    std::vector<Step> steps;  // then passes until all is seen
  };
  const Case cases[] = {
      {"all four changes between two passes", {CTRL_DOWN, DIGIT_DOWN, DIGIT_UP, CTRL_UP}},
      {"Ctrl held, the digit tapped and Ctrl let go with it",
       {CTRL_DOWN, PASS, DIGIT_DOWN, DIGIT_UP, CTRL_UP}},
      {"both held for a pass, let go together", {CTRL_DOWN, DIGIT_DOWN, PASS, DIGIT_UP, CTRL_UP}},
      {"Ctrl let go just before the digit", {CTRL_DOWN, DIGIT_DOWN, PASS, CTRL_UP, DIGIT_UP}},
      // As a quick chord from a real keyboard often comes: the digit's release
      // is seen one pass after Ctrl's.
      {"Ctrl let go a pass before the digit",
       {CTRL_DOWN, DIGIT_DOWN, PASS, CTRL_UP, PASS, DIGIT_UP}},
      {"Ctrl let go three passes before the digit",
       {CTRL_DOWN, DIGIT_DOWN, PASS, CTRL_UP, PASS, PASS, PASS, DIGIT_UP}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearSent();
    prefs.quickSlots = {3, 6, 5, 3};
    session.attackReady = false;  // only the quick item is of interest
    for (Step step : c.steps) {
      if (step == CTRL_DOWN) input().KeyDown(KEY_LEFT_CTRL);
      if (step == CTRL_UP) input().KeyUp(KEY_LEFT_CTRL);
      if (step == DIGIT_DOWN) input().KeyDown(KEY_2);
      if (step == DIGIT_UP) input().KeyUp(KEY_2);
      if (step == PASS) GameKeyboard();
    }
    for (int pass = 0; pass < 3; ++pass) GameKeyboard();
    EXPECT_EQ(Sent(), Msgs{"USE_ITEM 6"});
    EXPECT_EQ(ui.chatLine, "") << "the digit is not typed";
    // The digit alone types it afterwards.
    input().KeyDown(KEY_2);
    GameKeyboard();
    input().KeyUp(KEY_2);
    for (int pass = 0; pass < 3; ++pass) GameKeyboard();
    EXPECT_EQ(ui.chatLine, "2") << "the digit still types";
    ui.chatLine.clear();
  }
}

// Shift let go together with a letter must not shift the next letter, which
// went down after it.
TEST_F(ShortPressTest, FastTypingAfterAShiftedLetterIsNotShifted) {
  input().KeyDown(KEY_LEFT_SHIFT);
  input().KeyDown(KEY_H);
  GameKeyboard();
  input().KeyUp(KEY_H);
  input().KeyUp(KEY_LEFT_SHIFT);
  input().KeyDown(KEY_E);
  GameKeyboard();
  input().KeyUp(KEY_E);
  GameKeyboard();
  EXPECT_EQ(ui.chatLine, "He");
}

}  // namespace
}  // namespace arx::test
