#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless.h"
#include "platform/keys.h"

namespace arx {
namespace {

class HeadlessInput : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(backend->Init()); }
  Keyboard& keys() { return *backend->platform().keyboard; }
  Mouse& mouse() { return *backend->platform().mouse; }
  std::unique_ptr<HeadlessBackend> backend = CreateHeadless();
};

TEST_F(HeadlessInput, HeldFollowsTheKeyFromPollToPoll) {
  backend->KeyDown(KEY_RIGHT);
  EXPECT_FALSE(keys().Held(KEY_RIGHT));  // not until the next poll
  keys().Poll();
  EXPECT_TRUE(keys().Held(KEY_RIGHT));
  keys().Poll();
  EXPECT_TRUE(keys().Held(KEY_RIGHT));
  backend->KeyUp(KEY_RIGHT);
  keys().Poll();
  EXPECT_FALSE(keys().Held(KEY_RIGHT));
}

TEST_F(HeadlessInput, ReleasedIsTrueOnceAfterTheKeyWasSeenDown) {
  backend->KeyDown(KEY_ENTER);
  keys().Poll();
  EXPECT_FALSE(keys().Released(KEY_ENTER));  // down now
  backend->KeyUp(KEY_ENTER);
  keys().Poll();
  EXPECT_TRUE(keys().Released(KEY_ENTER));
  EXPECT_FALSE(keys().Released(KEY_ENTER));  // once
  keys().Poll();
  EXPECT_FALSE(keys().Released(KEY_ENTER));
}

TEST_F(HeadlessInput, ReleasedNeedsTheKeyToHaveBeenQueriedWhileDown) {
  // Down and up again with no query in between: "was down when last queried"
  // does not hold.
  backend->KeyDown(KEY_Y);
  keys().Poll();
  backend->KeyUp(KEY_Y);
  keys().Poll();
  EXPECT_FALSE(keys().Released(KEY_Y));
  // A Held query counts as a query.
  backend->KeyDown(KEY_Y);
  keys().Poll();
  EXPECT_TRUE(keys().Held(KEY_Y));
  backend->KeyUp(KEY_Y);
  keys().Poll();
  EXPECT_TRUE(keys().Released(KEY_Y));
}

TEST_F(HeadlessInput, ATapBetweenTwoPollsIsHeldThenReleased) {
  backend->Tap(KEY_A);
  keys().Poll();
  EXPECT_TRUE(keys().Held(KEY_A));
  EXPECT_FALSE(keys().Released(KEY_A));
  keys().Poll();
  EXPECT_TRUE(keys().Released(KEY_A));
  EXPECT_FALSE(keys().Released(KEY_A));
  EXPECT_FALSE(keys().Held(KEY_A));
}

// What happened between two polls, with the modifier already held at the
// first: a key that went down while Shift, Ctrl or Alt was down is read with
// it, its press and its release; any other key let go in between reads as up.
TEST_F(HeadlessInput, AModifierLetGoRightAfterAKeyStillCountsForThatKey) {
  struct Case {
    const char* name;
    int modifier;
    bool keyFirst;  // the key went down before the modifier was let go
    bool modifierHeld;
  } cases[] = {
      {"Shift, minus tapped, Shift up", KEY_LEFT_SHIFT, true, true},
      {"right Shift, minus tapped, Shift up", KEY_RIGHT_SHIFT, true, true},
      {"Ctrl, minus tapped, Ctrl up", KEY_LEFT_CTRL, true, true},
      {"Alt, minus tapped, Alt up", KEY_RIGHT_ALT, true, true},
      {"Shift up, then minus tapped", KEY_LEFT_SHIFT, false, false},
      {"an arrow is no modifier", KEY_RIGHT, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend = CreateHeadless();
    ASSERT_TRUE(backend->Init());
    backend->KeyDown(c.modifier);
    keys().Poll();
    ASSERT_TRUE(keys().Held(c.modifier));
    if (c.keyFirst) backend->Tap(KEY_MINUS);
    backend->KeyUp(c.modifier);
    if (!c.keyFirst) backend->Tap(KEY_MINUS);
    keys().Poll();
    EXPECT_TRUE(keys().Held(KEY_MINUS));
    EXPECT_EQ(keys().Held(c.modifier), c.modifierHeld);
    keys().Poll();
    EXPECT_TRUE(keys().Released(KEY_MINUS));
    EXPECT_EQ(keys().Held(c.modifier), c.modifierHeld) << "while minus is read let go";
    keys().Poll();
    EXPECT_FALSE(keys().Held(c.modifier)) << "up from the following poll on";
    EXPECT_TRUE(keys().Released(c.modifier));
  }
}

// Walking on with the arrow long after Ctrl was let go is no Ctrl+arrow when
// the arrow comes up; a quick chord is, even when Ctrl came up a few polls
// before the key.
TEST_F(HeadlessInput, AModifierCountsForAKeysReleaseOnlyWhenLetGoJustBefore) {
  for (const auto& [pollsBetween, withCtrl] : {std::pair{3, true}, {20, false}}) {
    SCOPED_TRACE(pollsBetween);
    backend = CreateHeadless();
    ASSERT_TRUE(backend->Init());
    backend->KeyDown(KEY_LEFT_CTRL);
    backend->KeyDown(KEY_RIGHT);
    keys().Poll();
    backend->KeyUp(KEY_LEFT_CTRL);
    for (int i = 0; i < pollsBetween; ++i) {
      keys().Poll();
      EXPECT_FALSE(keys().Held(KEY_LEFT_CTRL)) << "up while the arrow is held";
    }
    backend->KeyUp(KEY_RIGHT);
    keys().Poll();
    EXPECT_FALSE(keys().Held(KEY_RIGHT));
    EXPECT_EQ(keys().Held(KEY_LEFT_CTRL), withCtrl);
  }
}

TEST_F(HeadlessInput, AHeldQueryDoesNotSwallowTheRelease) {
  backend->KeyDown(KEY_ESCAPE);
  keys().Poll();
  EXPECT_TRUE(keys().Held(KEY_ESCAPE));
  backend->KeyUp(KEY_ESCAPE);
  keys().Poll();
  EXPECT_FALSE(keys().Held(KEY_ESCAPE));  // "no Escape held" checked first
  EXPECT_TRUE(keys().Released(KEY_ESCAPE));
  EXPECT_FALSE(keys().Released(KEY_ESCAPE));
}

TEST_F(HeadlessInput, FastTypingLosesNoKey) {
  // Two taps of different keys and a second tap of the first within one poll
  // interval each.
  const int typed[] = {KEY_H, KEY_I, KEY_H};
  int seen = 0;
  for (int code : typed) {
    backend->Tap(code);
    keys().Poll();
    if (keys().Held(code)) ++seen;
  }
  EXPECT_EQ(seen, 3);
}

TEST_F(HeadlessInput, ExtendedCodesAndOutOfRangeCodes) {
  backend->KeyDown(KEY_PAD_ENTER);
  backend->KeyDown(999);
  keys().Poll();
  EXPECT_TRUE(keys().Held(156));
  EXPECT_FALSE(keys().Held(KEY_ENTER));
  EXPECT_FALSE(keys().Held(999));
  EXPECT_FALSE(keys().Held(-1));
  EXPECT_FALSE(keys().Released(-1));
}

TEST_F(HeadlessInput, MousePositionMovementAndButtons) {
  backend->MoveMouse(100, 50);
  mouse().Poll();
  EXPECT_EQ(mouse().X(), 100);
  EXPECT_EQ(mouse().Y(), 50);
  backend->MoveMouse(110, 45);
  backend->MoveMouse(115, 40);
  mouse().Poll();
  EXPECT_EQ(mouse().MoveX(), 15);
  EXPECT_EQ(mouse().MoveY(), -10);
  mouse().Poll();
  EXPECT_EQ(mouse().MoveX(), 0);

  backend->Click(MouseButton::Left);
  mouse().Poll();
  EXPECT_TRUE(mouse().Held(MouseButton::Left));
  EXPECT_FALSE(mouse().Held(MouseButton::Right));

  mouse().SetPosition(400, 298);
  EXPECT_EQ(mouse().X(), 400);
  mouse().Poll();
  EXPECT_EQ(mouse().X(), 400);
  EXPECT_EQ(mouse().MoveX(), 0);  // a warp is not movement
  mouse().Capture();
  EXPECT_TRUE(backend->MouseCaptured());
  mouse().ReleaseCapture();
  EXPECT_FALSE(backend->MouseCaptured());
}

// Handlers that wait for a button held since the previous pass (the
// inventory's selection) must see every press, however short.
TEST_F(HeadlessInput, EveryPressIsHeldOnTwoPollsInARowThenLetGo) {
  struct Case {
    const char* name;
    bool upBeforeFirstPoll;  // a tap; otherwise let go after the first poll
    std::vector<bool> held;  // on the polls that follow the press
  } cases[] = {
      {"a tap between two polls", true, {true, true, false}},
      {"a press seen by one poll only", false, {true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend->ButtonDown(MouseButton::Left);
    if (c.upBeforeFirstPoll) backend->ButtonUp(MouseButton::Left);
    std::vector<bool> held;
    for (size_t poll = 0; poll < c.held.size(); ++poll) {
      mouse().Poll();
      held.push_back(mouse().Held(MouseButton::Left));
      backend->ButtonUp(MouseButton::Left);
    }
    EXPECT_EQ(held, c.held);
  }
  // A long press is let go at once.
  backend->ButtonDown(MouseButton::Right);
  for (int poll = 0; poll < 3; ++poll) mouse().Poll();
  backend->ButtonUp(MouseButton::Right);
  mouse().Poll();
  EXPECT_FALSE(mouse().Held(MouseButton::Right));
}

TEST_F(HeadlessInput, WarpKeepsAPendingClick) {
  backend->Click(MouseButton::Right);
  mouse().SetPosition(1, 2);
  mouse().Poll();
  EXPECT_TRUE(mouse().Held(MouseButton::Right));
}

}  // namespace
}  // namespace arx
