/*
 * Drives InventoryMouse and InventoryKeyboard one pass at a time and checks the selected slot, the
 * dragged slot and the commands sent. The mouse handler works from changes between passes: a press
 * is noted on the first, the slot under the pointer is taken on the next one with the button still
 * down, and letting go ends the click or drag. ui.selectedSlot and ui.draggedSlot carry the state
 * from pass to pass, and the test clock decides whether two clicks make a double click.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel_fixture.h"
#include "platform/keys.h"
#include "ui/ClientInput.h"

namespace arx::test {
namespace {

using Msgs = std::vector<std::string>;

// The own character stands on (6, 3), whose right-hand neighbour lies clear
// of the inventory's left half, so an item can be carried there.
class InventoryTest : public PanelTest {
 public:
  // Nothing is worn and slots 3, 5 and 6 hold items. The tables of cases count on Restart()
  // bringing this state back.
  void SetUp() override {
    PanelTest::SetUp();
    Own(6, 3).equipped = {-1, -1, -1, -1, -1};
    for (int slot : {3, 5, 6}) world.inventory[slot] = InventorySlot{true, 10 + slot, "item"};
    ui.inventoryOpen = true;
  }
  // The centre of a slot of the grid: 4 columns from x = 23, 8 rows from
  // y = 48 + 68.
  static int SlotX(int slot) { return 23 + 48 * (slot % 4) + 24; }
  // Slot 6 is column 2, row 1: its centre is (23 + 96 + 24, 116 + 48 + 24) = (143, 188).
  static int SlotY(int slot) { return 48 + 68 + 48 * (slot / 4) + 24; }

  void ClickSlot(int slot) { HeldClick(InventoryMouse, SlotX(slot), SlotY(slot)); }
  // Pressed on one slot, carried over the other and let go there.
  void Drag(int from, int to) {
    // The start slot needs two passes: the first only notes the press and the second starts the
    // drag.
    MousePass(InventoryMouse, SlotX(from), SlotY(from), true);
    MousePass(InventoryMouse, SlotX(from), SlotY(from), true);
    MousePass(InventoryMouse, SlotX(to), SlotY(to), true);
    MousePass(InventoryMouse, SlotX(to), SlotY(to), false);
  }
};

TEST_F(InventoryTest, ASecondLeftClickWithinHalfASecondUsesTheItem) {
  struct Case {
    const char* name;
    int firstSlot, secondSlot, gapMs;
    Msgs sent;
  };
  // The limit of 500 ms is inclusive. In the last case both slots hold items, so only the change
  // of slot prevents the use.
  const Case cases[] = {
      {"500 ms apart", 5, 5, 500, {"USE_ITEM 5"}},
      {"501 ms apart: only selects", 5, 5, 501, {}},
      {"empty slot", 4, 4, 100, {}},
      {"another slot", 6, 5, 100, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    ClickSlot(c.firstSlot);
    clock.now += c.gapMs;
    ClickSlot(c.secondSlot);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(ui.selectedSlot, c.secondSlot);
    EXPECT_EQ(sound.played, c.sent.empty() ? std::vector<int>{} : std::vector<int>{SOUND_USE});
    EXPECT_EQ(ui.draggedSlot, -1);
    EXPECT_TRUE(ui.inventoryOpen);
  }
}

// A double click starts the count over: a quick third click must not use
// the item a second time.
TEST_F(InventoryTest, AThirdQuickClickDoesNotUseTheItemAgain) {
  ClickSlot(5);
  clock.now += 100;
  ClickSlot(5);
  clock.now += 100;
  ClickSlot(5);
  EXPECT_EQ(Sent(), Msgs{"USE_ITEM 5"});
  // Clicks fall at 0, 100, 200 and 300 ms: the second and the fourth use the item.
  clock.now += 100;
  ClickSlot(5);
  EXPECT_EQ(Sent(), (Msgs{"USE_ITEM 5", "USE_ITEM 5"})) << "the fourth click pairs with the third";
}

TEST_F(InventoryTest, ARightClickSelectsTheSlotAndDropsWhatItHolds) {
  RightClick(InventoryMouse, SlotX(6), SlotY(6));
  EXPECT_EQ(ui.selectedSlot, 6);
  EXPECT_EQ(Sent(), Msgs{"DROP_ITEM 6"});
  ClearSent();
  RightClick(InventoryMouse, SlotX(9), SlotY(9));
  EXPECT_EQ(ui.selectedSlot, 9);
  EXPECT_EQ(Sent(), Msgs{});
}

TEST_F(InventoryTest, DraggingBetweenSlotsMovesTheItemUnlessItIsWorn) {
  struct Case {
    const char* name;
    int from, to;
    int worn;  // slot in the first equipment place, -1 none
    Msgs sent;
    std::string chat;
  };
  // The command names the target first, then the source. An item let go on its own slot ends
  // quietly even when worn, so that is settled before the check for worn items.
  const Case cases[] = {
      {"3 onto 7", 3, 7, -1, {"MOVE_ITEM 7,3"}, ""},
      {"worn 3 onto 7", 3, 7, 3, {}, "You cannot move an equipped item."},
      {"5 onto worn 3", 5, 3, 3, {}, "You cannot move an equipped item."},
      {"worn 3 onto itself", 3, 3, 3, {}, ""},
      {"3 onto itself", 3, 3, -1, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    world.player()->equipped[0] = static_cast<int8_t>(c.worn);
    Drag(c.from, c.to);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(LastChat(), c.chat);
    EXPECT_EQ(ui.draggedSlot, -1);
    EXPECT_EQ(ui.selectedSlot, c.to);
  }
}

TEST_F(InventoryTest, TheSelectionFollowsThePointerWhileTheButtonIsHeld) {
  MousePass(InventoryMouse, SlotX(3), SlotY(3), true);
  EXPECT_EQ(ui.draggedSlot, -1) << "a press alone starts nothing";
  MousePass(InventoryMouse, SlotX(3), SlotY(3), true);
  EXPECT_EQ(ui.draggedSlot, 3);
  MousePass(InventoryMouse, SlotX(10), SlotY(10), true);
  EXPECT_EQ(ui.selectedSlot, 10);
  EXPECT_EQ(ui.draggedSlot, 3);
}

TEST_F(InventoryTest, WithoutAnOwnCharacterNoDragStarts) {
  world.characters.clear();
  world.playerIndex = -1;
  MousePass(InventoryMouse, SlotX(3), SlotY(3), true);
  MousePass(InventoryMouse, SlotX(3), SlotY(3), true);
  EXPECT_EQ(ui.draggedSlot, -1);
}

TEST_F(InventoryTest, AnItemCarriedOutOfThePanelIsDroppedOnTheMap) {
  MousePass(InventoryMouse, SlotX(3), SlotY(3), true);
  MousePass(InventoryMouse, SlotX(3), SlotY(3), true);
  // The grid ends at 23 + 4 * 48 = 215 and the left picture at 240, so x = 230 is between them.
  MousePass(InventoryMouse, 230, 300, true);
  EXPECT_TRUE(ui.inventoryOpen) << "off the grid but still over the left half";
  const int tileX = 7 * 48 + 24, tileY = 3 * 48 + 24;  // right of the own tile
  MousePass(InventoryMouse, tileX, tileY, true);
  EXPECT_FALSE(ui.inventoryOpen);
  EXPECT_EQ(ui.draggedSlot, 3);
  // The panel has closed with the drag still going, so the game's own mouse handler sees the
  // release: slot 3 goes to tile (7, 3).
  mouse.left = false;
  GameMouse();
  EXPECT_EQ(Sent(), Msgs{"DROP_ITEM 3,7,3"});
  EXPECT_EQ(ui.draggedSlot, -1);
}

TEST_F(InventoryTest, ClicksOffTheGridStillReachTheButtons) {
  // The drop button acts on the selected slot, which a click off the grid must not change.
  ui.selectedSlot = 6;
  HeldClick(InventoryMouse, INVENTORY_RIGHT + 60, INVENTORY_TOP + 308);  // drop
  EXPECT_EQ(Sent(), Msgs{"DROP_ITEM 6"});
  HeldClick(InventoryMouse, INVENTORY_RIGHT + 60, INVENTORY_TOP + 442);  // close
  EXPECT_FALSE(ui.inventoryOpen);
}

// Ctrl+digit binds the slot under the pointer, empty or not, so the player
// need not select first; away from the grid it binds the selected slot.
TEST_F(InventoryTest, CtrlWithADigitBindsTheSlotUnderThePointer) {
  struct Case {
    const char* name;
    int x, y;
    std::array<int32_t, 4> slots;
  };
  const Case cases[] = {
      {"over an item", SlotX(6), SlotY(6), {0, 6, 0, 0}},
      {"over an empty slot", SlotX(9), SlotY(9), {0, 9, 0, 0}},
      {"off the grid", INVENTORY_RIGHT + 60, INVENTORY_TOP + 100, {0, 5, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    ui.selectedSlot = 5;
    prefs.quickSlots = {0, 0, 0, 0};
    MousePass(InventoryMouse, c.x, c.y, false);
    // Digit 2 wins over 3 and fills the second place, index 1.
    keys.held = {KEY_LEFT_CTRL, KEY_3, KEY_2};
    InventoryKeyboard();
    EXPECT_EQ(prefs.quickSlots, c.slots) << "the first held digit";
    EXPECT_EQ(ui.selectedSlot, 5);
    EXPECT_EQ(Sent(), Msgs{}) << "Ctrl does not attack while it binds";
  }
}

TEST_F(InventoryTest, KeysWithoutCtrlGoToTheGameAndEscapeCloses) {
  keys.held = {KEY_RIGHT};
  InventoryKeyboard();
  EXPECT_EQ(Sent(), Msgs{"MOVE 3"});
  // The arrow is let go first so that the Escape pass does not move the character again.
  keys.held.clear();
  ReleaseKey(InventoryKeyboard, KEY_ESCAPE);
  EXPECT_FALSE(ui.inventoryOpen);
}

}  // namespace
}  // namespace arx::test
