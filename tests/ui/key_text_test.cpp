/*
 * Checks how KeyText turns the keys held down into typed text: once for each press, except
 * Backspace, which repeats on a timer. The tests change keys and time on the headless backend,
 * then call Read, which refreshes the keyboard and fetches the text of that pass. A key that has
 * typed stays in ui.heldKeys until a pass sees it released, so a Read has to follow its KeyUp
 * before the same key can type again.
 */
#include "ui/key_text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "core/ClientGlobals.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "support/harness.h"

namespace arx {
namespace {

const std::string BS(1, BACKSPACE_MARK);

class KeyTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client_.emplace();
    backend = client_->backend.get();
  }
  void TearDown() override { client_.reset(); }

  // One pass of a caller: refresh the keyboard, then read the typed text.
  std::string Read(bool restricted = false) {
    Plat().keyboard->Poll();
    return KeyText(restricted);
  }

  // Optional, so that the client is built in SetUp and destroyed in TearDown; backend points into
  // it and is valid only between the two.
  std::optional<test::HeadlessClient> client_;
  HeadlessBackend* backend = nullptr;
};

TEST_F(KeyTextTest, AHeldKeyTypesOnceAndAgainOnlyAfterItsRelease) {
  backend->KeyDown(KEY_A);
  EXPECT_EQ(Read(), "a");
  for (int pass = 0; pass < 5; ++pass) {
    backend->Advance(100);
    EXPECT_EQ(Read(), "") << "no auto-repeat, pass " << pass;
  }
  backend->KeyUp(KEY_A);
  EXPECT_EQ(Read(), "");
  backend->KeyDown(KEY_A);
  EXPECT_EQ(Read(), "a");
}

// Ctrl with a key is a command (quick items, chat height), never text: not
// while Ctrl is down, and not once Ctrl is let go before the key.
TEST_F(KeyTextTest, KeysPressedWhileCtrlIsHeldTypeNothing) {
  struct Case {
    int ctrl, key;
    const char* typedAlone;
  };
  const Case cases[] = {
      {KEY_LEFT_CTRL, KEY_1, "1"},     {KEY_LEFT_CTRL, KEY_2, "2"},
      {KEY_LEFT_CTRL, KEY_3, "3"},     {KEY_LEFT_CTRL, KEY_4, "4"},
      {KEY_LEFT_CTRL, KEY_MINUS, "-"}, {KEY_LEFT_CTRL, KEY_EQUALS, "="},
      {KEY_RIGHT_CTRL, KEY_1, "1"},    {KEY_RIGHT_CTRL, KEY_EQUALS, "="},
      {KEY_LEFT_CTRL, KEY_PAD_4, "4"}, {KEY_LEFT_CTRL, KEY_A, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typedAlone);
    backend->KeyDown(c.ctrl);
    EXPECT_EQ(Read(), "");
    backend->KeyDown(c.key);
    EXPECT_EQ(Read(), "");
    EXPECT_EQ(Read(true), "") << "restricted fields too";
    // A key first seen under Ctrl counts as taken, so letting go of Ctrl does not turn the still
    // held key into text.
    backend->KeyUp(c.ctrl);
    EXPECT_EQ(Read(), "") << "the key still held after Ctrl";
    backend->KeyUp(c.key);
    EXPECT_EQ(Read(), "");
    backend->Tap(c.key);
    EXPECT_EQ(Read(), c.typedAlone) << "the same key without Ctrl types";
  }
}

TEST_F(KeyTextTest, AQuickTapBetweenPassesStillTypesOnceAndCanBeRepeated) {
  for (int i = 0; i < 3; ++i) {
    backend->Tap(KEY_Z);
    EXPECT_EQ(Read(), "z") << i;
    EXPECT_EQ(Read(), "") << i;
  }
}

TEST_F(KeyTextTest, HeldBackspaceDeletesAtOnceThenAfter750ThenEvery50) {
  backend->KeyDown(KEY_BACKSPACE);
  const uint32_t start = backend->Now();
  EXPECT_EQ(Read(), BS);
  struct Step {
    uint32_t at;  // ms after the first delete
    bool deletes;
  };
  // The repeat starts at 750 and then comes each 50, at 800, 850, 900 and 950. At 780 and 799 less
  // than 50 ms have passed since the delete at 750.
  const Step steps[] = {{1, false},   {400, false}, {749, false}, {750, true},
                        {780, false}, {799, false}, {800, true},  {849, false},
                        {850, true},  {900, true},  {949, false}, {950, true}};
  for (const Step& step : steps) {
    backend->SetTime(start + step.at);
    EXPECT_EQ(Read(), step.deletes ? BS : "") << "at +" << step.at << " ms";
  }
  backend->KeyUp(KEY_BACKSPACE);
  EXPECT_EQ(Read(), "");
  backend->KeyDown(KEY_BACKSPACE);
  EXPECT_EQ(Read(), BS) << "a new press deletes at once";
}

TEST_F(KeyTextTest, BackspaceTimingSurvivesTheClockWrapping) {
  // This is 256 ms before the 32-bit clock wraps: the later readings are 493 and 494, and unsigned
  // subtraction still gives 749 and 750 elapsed.
  backend->SetTime(0xFFFFFF00u);
  backend->KeyDown(KEY_BACKSPACE);
  EXPECT_EQ(Read(), BS);
  backend->SetTime(0xFFFFFF00u + 749);
  EXPECT_EQ(Read(), "");
  backend->SetTime(0xFFFFFF00u + 750);
  EXPECT_EQ(Read(), BS);
}

TEST_F(KeyTextTest, KeysDownInOnePassComeOutInKeyMapOrder) {
  struct Case {
    std::initializer_list<int> pressed;  // in this physical order
    const char* expected;
  };
  // The order of pressing is lost within one pass: A before Q still gives qa.
  const Case cases[] = {
      {{KEY_A, KEY_Q}, "qa"},
      {{KEY_M, KEY_Z, KEY_1}, "1zm"},
      {{KEY_SPACE, KEY_PERIOD, KEY_0}, "0. "},
  };
  for (const Case& c : cases) {
    for (int code : c.pressed) backend->KeyDown(code);
    EXPECT_EQ(Read(), c.expected);
    for (int code : c.pressed) backend->KeyUp(code);
    Read();
  }
}

TEST_F(KeyTextTest, CharactersWithAndWithoutShiftInBothModes) {
  struct Case {
    int code;
    bool shift;
    const char* free;        // unrestricted
    const char* restricted;  // name fields
  };
  // Restricted mode lets letters, digits and the underscore through and drops the other characters
  // here. The minus key is dropped alone but kept with Shift, as it then types the underscore.
  // Backquote, keypad plus and keypad multiply type nothing in either mode.
  const Case cases[] = {
      {KEY_A, false, "a", "a"},         {KEY_A, true, "A", "A"},
      {KEY_5, false, "5", "5"},         {KEY_5, true, "%", ""},
      {KEY_MINUS, false, "-", ""},      {KEY_MINUS, true, "_", "_"},
      {KEY_SPACE, false, " ", ""},      {KEY_SLASH, true, "?", ""},
      {KEY_PERIOD, true, ">", ""},      {KEY_APOSTROPHE, true, "\"", ""},
      {KEY_BACKSLASH, true, "|", ""},   {KEY_EQUALS, false, "=", ""},
      {KEY_PAD_7, false, "7", "7"},     {KEY_PAD_0, true, ")", ""},
      {KEY_PAD_PERIOD, false, ".", ""}, {KEY_BACKQUOTE, false, "", ""},
      {KEY_PAD_PLUS, false, "", ""},    {KEY_PAD_MULTIPLY, false, "", ""},
  };
  for (const Case& c : cases) {
    for (bool restricted : {false, true}) {
      if (c.shift) backend->KeyDown(KEY_RIGHT_SHIFT);
      backend->KeyDown(c.code);
      EXPECT_EQ(Read(restricted), restricted ? c.restricted : c.free)
          << "code " << c.code << (c.shift ? " with shift" : "")
          << (restricted ? " restricted" : "");
      backend->KeyUp(c.code);
      backend->KeyUp(KEY_RIGHT_SHIFT);
      Read();
      // A key left over here would stay silent and spoil later cases, so the test stops.
      ASSERT_TRUE(ui.heldKeys.empty());
    }
  }
}

TEST_F(KeyTextTest, HeldKeysAreSharedBetweenCallers) {
  // The log-on name field (restricted) types the key; a dialog that takes
  // over while it is still held must not type it a second time.
  backend->KeyDown(KEY_K);
  EXPECT_EQ(Read(true), "k");
  EXPECT_EQ(Read(false), "");
  backend->KeyUp(KEY_K);
  EXPECT_EQ(Read(false), "");
  backend->KeyDown(KEY_K);
  EXPECT_EQ(Read(false), "k");
}

TEST_F(KeyTextTest, ACharacterDroppedByRestrictedModeIsTypedWhenAFreeCallerTakesOver) {
  backend->KeyDown(KEY_SLASH);
  // A character that is dropped does not mark its key as taken; otherwise the free caller would
  // get nothing until the next press.
  EXPECT_EQ(Read(true), "");
  EXPECT_EQ(Read(false), "/");
}

TEST_F(KeyTextTest, BackspaceDiscardsCharactersOfTheSamePass) {
  backend->KeyDown(KEY_A);
  backend->KeyDown(KEY_BACKSPACE);
  // The mark replaces the text of the pass instead of following it, and the A is still marked as
  // taken.
  EXPECT_EQ(Read(), BS);
  backend->KeyUp(KEY_BACKSPACE);
  EXPECT_EQ(Read(), "") << "the key stays taken until released";
}

}  // namespace
}  // namespace arx
