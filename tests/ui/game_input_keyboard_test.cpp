/*
 * Runs GameKeyboard one input pass at a time against scripted keys and checks the messages it
 * sends and the client state it leaves. Held keys stay down from pass to pass, while a released
 * key counts once, so a test that needs it again sets it again. Time stands still until a test
 * sets the clock or calls Wait, which also runs the due tasks. Directions in the messages are 0
 * down, 1 up, 2 left and 3 right.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game_input_fixture.h"
#include "platform/keys.h"
#include "ui/ClientInput.h"

namespace arx::test {
namespace {

using Msgs = std::vector<std::string>;

// Two held arrows are settled differently by each action: walking takes the vertical key, turning
// the sideways one, and attacking takes Down over Right but Left over Up. An attack with no arrow
// sends -1 in place of a direction.
TEST_F(GameInputTest, HeldKeysPickTheirDirectionInEachActionsOrder) {
  struct Case {
    const char* name;
    std::set<int> held;
    Msgs expected;
  };
  const Case cases[] = {
      {"Up and Left walk up", {KEY_UP, KEY_LEFT}, {"MOVE 1"}},
      {"Down and Right walk down", {KEY_RIGHT, KEY_DOWN}, {"MOVE 0"}},
      {"Alt turns left first", {KEY_LEFT_ALT, KEY_UP, KEY_LEFT}, {"TURN 2"}},
      {"Alt with Down and Right turns right", {KEY_RIGHT_ALT, KEY_DOWN, KEY_RIGHT}, {"TURN 3"}},
      {"Ctrl with Down and Right attacks down, then walks",
       {KEY_LEFT_CTRL, KEY_DOWN, KEY_RIGHT},
       {"ATTACK 0", "MOVE 0"}},
      {"Ctrl with Left and Up attacks left",
       {KEY_RIGHT_CTRL, KEY_LEFT, KEY_UP},
       {"ATTACK 2", "MOVE 1"}},
      {"Ctrl alone attacks the way the character faces", {KEY_LEFT_CTRL}, {"ATTACK -1"}},
      {"Alt alone does nothing", {KEY_LEFT_ALT}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Own(5, 5);
    keys.held = c.held;
    GameKeyboard();
    EXPECT_EQ(Sent(), c.expected);
  }
}

TEST_F(GameInputTest, WalkingMovesTheTileAtOnceAndWaitsForTheStepDelay) {
  Character& me = Own(5, 5);
  ui.walkTargetX = ui.walkTargetY = 9;
  keys.held = {KEY_RIGHT};
  GameKeyboard();
  EXPECT_EQ(me.tileX, 6);
  EXPECT_EQ(me.direction, DIR_RIGHT);
  EXPECT_EQ(ui.walkTargetX, -1) << "an arrow key ends click-walking";
  ASSERT_EQ(world.stepHistory.size(), 1u);
  EXPECT_EQ(world.stepHistory[0].x, 6);

  GameKeyboard();  // still within the step delay
  EXPECT_EQ(Sent(), Msgs{"MOVE 3"});
  // 400 ms is exactly one step for this character, and the next step is ready at that moment, not
  // a millisecond later.
  Wait(OWN_SPEED);
  GameKeyboard();
  EXPECT_EQ(Sent(), (Msgs{"MOVE 3", "MOVE 3"}));
}

// The release of one arrow blocks the step even while another is held. Neither blocked pass spends
// the step delay, which is why the last pass can walk without a Wait.
TEST_F(GameInputTest, APassWithAnArrowReleasedOrUnderTheFreezeTakesNoStep) {
  Character& me = Own(5, 5);
  keys.held = {KEY_RIGHT};
  keys.released = {KEY_UP};
  GameKeyboard();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(session.stepReady);

  world.arrivalFreeze = true;
  GameKeyboard();
  EXPECT_TRUE(Sent().empty());

  world.arrivalFreeze = false;
  GameKeyboard();
  EXPECT_EQ(Sent(), Msgs{"MOVE 3"});
  EXPECT_EQ(me.tileX, 6);
}

// A blocked step leaves the local facing alone and sends at most a turn request, which uses up the
// step delay. A picture still off its tile, here by 7.5 pixels, holds even the turn back.
TEST_F(GameInputTest, WalkingIntoAWallTurnsTowardsItOnlyWhenFacingAway) {
  struct Case {
    const char* name;
    int facing;
    float pixelShift;  // the walking picture is still sliding
    Msgs expected;
    bool stepReadyAfter;
  };
  const Case cases[] = {
      {"already facing it", DIR_RIGHT, 0, {}, true},
      {"facing away", DIR_LEFT, 0, {"TURN 3"}, false},
      {"still sliding", DIR_LEFT, 7.5f, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Character& me = Own(5, 5, c.facing);
    me.pixelX += c.pixelShift;
    Wall(6, 5);
    keys.held = {KEY_RIGHT};
    GameKeyboard();
    EXPECT_EQ(Sent(), c.expected);
    EXPECT_EQ(session.stepReady, c.stepReadyAfter);
    EXPECT_EQ(me.direction, c.facing) << "the facing follows the server";
  }
}

// A being in the way: the press turns towards it even when already facing
// it (the server talks to a townsperson turned to), paced like a step.
TEST_F(GameInputTest, WalkingIntoABeingTurnsTowardsItEvenWhenFacingIt) {
  for (int facing : {DIR_RIGHT, DIR_LEFT}) {
    SCOPED_TRACE(facing);
    Restart();
    Own(5, 5, facing);
    // The map cell itself stays free, so it is the character list that blocks this step.
    Other("Elder Maren", 6, 5, 4);
    keys.held = {KEY_RIGHT};
    GameKeyboard();
    EXPECT_EQ(Sent(), Msgs{"TURN 3"});
    EXPECT_FALSE(session.stepReady) << "the next one waits a step's time";
  }
}

// The guard is strict: 52500 - 50000 = 2500 ms lets the character leave, 2000 ms does not. A
// neighbour of 0 means there is no exit, and the edge then acts like a wall, turning the character
// only if it faces another way.
TEST_F(GameInputTest, UpAtTheTopEdgeLeavesTheMapOnlyAfterTheGuard) {
  struct Case {
    const char* name;
    int neighbour;
    int sinceArrival;
    int facing;
    Msgs expected;
  };
  const Case cases[] = {
      {"neighbour, 2500 ms after arrival", 31, 2500, DIR_UP, {"MAP_EXIT 1,31"}},
      {"neighbour, exactly 2000 ms after arrival", 31, 2000, DIR_UP, {}},
      {"no neighbour, facing up", 0, 5000, DIR_UP, {}},
      {"no neighbour, facing down", 0, 5000, DIR_DOWN, {"TURN 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Character& me = Own(7, 0, c.facing);
    world.mapHeader.exits[0] = c.neighbour;
    // This must follow Restart, whose SetUp puts the clock back to 5000 ms after arrival.
    clock.now = MAP_ENTERED + c.sinceArrival;
    keys.held = {KEY_UP};
    GameKeyboard();
    EXPECT_EQ(Sent(), c.expected);
    EXPECT_EQ(me.tileY, 0);
  }
}

TEST_F(GameInputTest, CtrlAndOneAttacksAndUsesQuickSlotOneInOnePass) {
  Own(5, 5);
  // The quick slot holds an inventory index, and that inventory place must be occupied for the
  // item to be used.
  prefs.quickSlots[0] = 5;
  world.inventory[5].present = true;
  keys.held = {KEY_LEFT_CTRL};
  keys.released = {KEY_1};
  GameKeyboard();
  EXPECT_EQ(Sent(), (Msgs{"ATTACK -1", "USE_ITEM 5"}));
  EXPECT_EQ(sound.played, std::vector<int>{9});

  // An empty quick slot does nothing; the attack waits 500 ms.
  ClearSent();
  prefs.quickSlots[1] = 6;
  keys.released = {KEY_2};
  GameKeyboard();
  EXPECT_TRUE(Sent().empty());
  Wait(500);
  GameKeyboard();
  EXPECT_EQ(Sent(), Msgs{"ATTACK -1"});
}

TEST_F(GameInputTest, CtrlMinusAndEqualsResizeTheChatWithoutBoundsAndEndThePass) {
  Own(5, 5);
  prefs.chatLines = 1;
  keys.held = {KEY_LEFT_CTRL, KEY_UP};
  // With attacks not ready, Ctrl and Up could send only a MOVE, so the empty list shows that
  // walking was skipped.
  session.attackReady = false;
  for (int i = 0; i < 3; ++i) {
    keys.released = {KEY_MINUS};
    GameKeyboard();
  }
  EXPECT_EQ(prefs.chatLines, -2);
  EXPECT_TRUE(Sent().empty()) << "the pass ends before walking";
  keys.released = {KEY_EQUALS};
  GameKeyboard();
  EXPECT_EQ(prefs.chatLines, -1);
}

TEST_F(GameInputTest, TabUsesTheChosenSkillOncePerPress) {
  Own(5, 5);
  world.skills = {{"Heal", 4, ""}, {"Fire", 7, ""}};
  prefs.lastSkill = "Fire";
  keys.held = {KEY_TAB};
  GameKeyboard();
  // 600 ms is enough for the skill to be ready again, as the second send below shows without
  // further waiting. Here only the latch of the held key stops a repeat.
  Wait(600);
  GameKeyboard();  // still the same press
  EXPECT_EQ(Sent(), Msgs{"USE_SKILL 7"});

  keys.held = {KEY_TAB, KEY_LEFT_ALT};  // Alt lifts the latch without firing
  GameKeyboard();
  keys.held = {KEY_TAB};
  GameKeyboard();
  EXPECT_EQ(Sent(), (Msgs{"USE_SKILL 7", "USE_SKILL 7"}));
  EXPECT_FALSE(session.skillReady);
}

TEST_F(GameInputTest, EscapeCancelsTheDragThenEmptiesTheLineAndItsReleaseTogglesCapture) {
  Own(5, 5);
  ui.draggedSlot = 3;
  ui.chatLine = "hello";
  keys.held = {KEY_ESCAPE};
  GameKeyboard();
  // One pass undoes one thing: the drag goes first, and the chat line survives until the next pass
  // with Escape still held.
  EXPECT_EQ(ui.draggedSlot, -1);
  EXPECT_EQ(ui.chatLine, "hello");
  GameKeyboard();
  EXPECT_EQ(ui.chatLine, "");

  keys.held.clear();
  keys.released = {KEY_ESCAPE};
  GameKeyboard();
  EXPECT_FALSE(mouse.captured);
  keys.released = {KEY_ESCAPE};
  GameKeyboard();
  EXPECT_TRUE(mouse.captured);
}

// Escape closes the skill menu or the menu as it closes a panel; that
// release leaves the pointer as it was.
TEST_F(GameInputTest, EscapeClosesAnOpenMenuBeforeTouchingThePointer) {
  struct Case {
    const char* name;
    bool* open;
  };
  const Case cases[] = {{"skill menu", &ui.skillMenuOpen}, {"menu", &ui.menuOpen}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    *c.open = true;
    // There is no Restart between rows, and the previous row leaves the pointer free, so both
    // capture values are set back by hand.
    mouse.captured = true;
    ui.mouseCaptureToggle = true;
    keys.released = {KEY_ESCAPE};
    GameKeyboard();
    EXPECT_FALSE(*c.open);
    EXPECT_TRUE(mouse.captured);
    keys.released = {KEY_ESCAPE};
    GameKeyboard();
    EXPECT_FALSE(mouse.captured) << "with nothing open, Escape frees the pointer again";
  }
}

TEST_F(GameInputTest, PageKeysScrollTheChatOnDrawingPassesOnly) {
  keys.held = {KEY_PAGE_UP};
  // A hundred passes overshoot either end, so the checks show that scrolling stops at 94 going up
  // and at 0 going down.
  for (int i = 0; i < 100; ++i) GameKeyboard();
  EXPECT_EQ(ui.chatScroll, 94);
  session.inputOnlyPass = true;
  keys.held = {KEY_PAGE_DOWN};
  GameKeyboard();
  EXPECT_EQ(ui.chatScroll, 94);
  session.inputOnlyPass = false;
  for (int i = 0; i < 100; ++i) GameKeyboard();
  EXPECT_EQ(ui.chatScroll, 0);
}

}  // namespace
}  // namespace arx::test
