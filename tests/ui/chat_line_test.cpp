// The chat line as the game keyboard drives it: macros, prefixes, typing, the
// width limit, and what a submitted line becomes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "chat_line_fixture.h"
#include "core/chat_log.h"
#include "platform/keys.h"
#include "ui/ClientInput.h"
#include "ui/key_text.h"

namespace arx::test {
namespace {

using Msgs = std::vector<std::string>;

TEST_F(ChatLineTest, APrefixKeyAloneBecomesItsCommandOnTheNextPassWithoutTyping) {
  struct Case {
    int key;
    bool shift;
    const char* line;
  };
  const Case cases[] = {
      {KEY_SEMICOLON, false, "/broadcast "},
      {KEY_APOSTROPHE, false, "/tell "},
      {KEY_RIGHT_BRACKET, false, "/emote "},
      {KEY_LEFT_BRACKET, false, "/guildchat "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Restart();
    Own(5, 5);
    keys.held = {c.key};
    GameKeyboard();
    EXPECT_EQ(ui.chatLine.size(), 1u);
    keys.held = {KEY_A};  // pressed on the pass the prefix turns
    GameKeyboard();
    EXPECT_EQ(ui.chatLine, c.line);
    GameKeyboard();
    EXPECT_EQ(ui.chatLine, std::string(c.line) + "a") << "the key is typed on the pass after";
    EXPECT_TRUE(Sent().empty());
  }
}

TEST_F(ChatLineTest, APrefixCharacterInsideALineStaysAsTyped) {
  Own(5, 5);
  ui.chatLine = "x";
  keys.held = {KEY_SEMICOLON};
  GameKeyboard();
  GameKeyboard();
  EXPECT_EQ(ui.chatLine, "x;");
}

TEST_F(ChatLineTest, FunctionKeysFillTheLineWithTheirMacro) {
  struct Case {
    std::set<int> released;
    int macro;  // index into prefs.macros
  };
  const Case cases[] = {
      {{KEY_F1}, 0},   {{KEY_F10}, 9},        {{KEY_F11}, 10},
      {{KEY_F12}, 11}, {{KEY_F5, KEY_F2}, 1},  // the first in key order wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.macro);
    Restart();
    Own(5, 5);
    for (int i = 0; i < 12; ++i) prefs.macros[i] = "macro " + std::to_string(i + 1);
    ui.chatLine = "old text";
    keys.released = c.released;
    GameKeyboard();
    EXPECT_EQ(ui.chatLine, prefs.macros[c.macro]);
    EXPECT_TRUE(Sent().empty()) << "a macro without \"!\" only fills the line";
  }
}

TEST_F(ChatLineTest, AMacroStartingWithAnExclamationMarkIsSentOnTheSamePass) {
  Own(5, 5);
  prefs.macros[2] = "!/who";
  keys.released = {KEY_F3};
  GameKeyboard();
  EXPECT_EQ(Fields(), Msgs{"WHO"});
  EXPECT_EQ(ui.chatLine, "");

  ClearSent();
  prefs.macros[3] = "!hi ";
  keys.released = {KEY_F4};
  keys.held = {KEY_X};  // typed on the same pass: appended before sending
  GameKeyboard();
  EXPECT_EQ(Fields(), Msgs{"SAY hi x"});
}

TEST_F(ChatLineTest, AMacroThatIsAPrefixCharacterTurnsIntoItsCommand) {
  Own(5, 5);
  prefs.macros[0] = "[";
  keys.released = {KEY_F1};
  GameKeyboard();
  EXPECT_EQ(ui.chatLine, "/guildchat ");
}

TEST_F(ChatLineTest, FramingBytesOfAStoredMacroNeverReachTheLine) {
  Own(5, 5);
  // The settings file may hold anything; only "!" asks for sending at once.
  prefs.macros[0] = "\x01/who\x02\x03";
  keys.released = {KEY_F1};
  GameKeyboard();
  EXPECT_EQ(ui.chatLine, "/who");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ChatLineTest, TypedCharactersAreAppendedAndBackspaceRemovesTheLastOne) {
  Own(5, 5);
  keys.held = {KEY_LEFT_SHIFT, KEY_H};
  GameKeyboard();
  keys.held = {KEY_I};
  GameKeyboard();
  EXPECT_EQ(ui.chatLine, "Hi");

  keys.held = {KEY_BACKSPACE};
  GameKeyboard();
  EXPECT_EQ(ui.chatLine, "H");
  keys.released = {KEY_BACKSPACE};
  keys.held = {KEY_BACKSPACE};
  GameKeyboard();
  EXPECT_EQ(ui.chatLine, "");
  keys.released = {KEY_BACKSPACE};
  GameKeyboard();  // on an empty line nothing happens
  EXPECT_EQ(ui.chatLine, "");
  EXPECT_EQ(ui.chatLine.find(BACKSPACE_MARK), std::string::npos);
}

TEST_F(ChatLineTest, NothingIsTypedWhileEscapeOrAPageKeyIsHeld) {
  Own(5, 5);
  for (int key : {KEY_ESCAPE, KEY_PAGE_UP, KEY_PAGE_DOWN}) {
    keys.held = {key, KEY_A};
    GameKeyboard();
    EXPECT_EQ(ui.chatLine, "") << key;
    keys.released = {KEY_A};
    keys.held.clear();
    GameKeyboard();
  }
}

// Fake glyphs are 8 pixels wide, so "Me says, '" + line + "'" measures
// 8 x (11 + length), and a key is taken while half of that is below 768: on a
// line of up to 180 characters. The width is of the line before the key.
TEST_F(ChatLineTest, TheLineStopsGrowingWhenItsSpokenFormIsTwoLogLinesWide) {
  Own(5, 5);
  ui.chatLine = std::string(180, 'a');
  keys.held = {KEY_C, KEY_D};  // two keys in one pass: both taken (overshoot)
  GameKeyboard();
  EXPECT_EQ(ui.chatLine.size(), 182u);

  keys.held.clear();
  ui.chatLine = std::string(181, 'a');  // exactly 2 x 768 wide
  keys.held = {KEY_E};
  GameKeyboard();
  EXPECT_EQ(ui.chatLine.size(), 181u) << "the key is dropped";

  keys.held = {KEY_BACKSPACE};
  GameKeyboard();
  EXPECT_EQ(ui.chatLine.size(), 180u) << "backspace still works at the limit";
}

TEST_F(ChatLineTest, WithoutAnOwnCharacterTypingHasNoLimit) {
  ui.chatLine = std::string(400, 'a');
  keys.held = {KEY_B};
  GameKeyboard();
  EXPECT_EQ(ui.chatLine.size(), 401u);
}

TEST_F(ChatLineTest, EnterOrPadEnterSubmitsTheLineWithWhatWasTypedOnThatPass) {
  for (int enter : {KEY_ENTER, KEY_PAD_ENTER}) {
    Restart();
    Own(5, 5);
    ui.chatLine = "hello ther";
    keys.held = {KEY_E};
    keys.released = {enter};
    GameKeyboard();
    EXPECT_EQ(Fields(), Msgs{"SAY hello there"});
    EXPECT_EQ(ui.chatLine, "");
  }
}

TEST_F(ChatLineTest, EnterOnAnEmptyLineReportsThePathThenUsesTheObjectUnderfoot) {
  struct Case {
    const char* name;
    bool own;
    int item;  // index of a present item on the own tile; -1 none
    Msgs expected;
  };
  const Case cases[] = {
      {"item underfoot", true, 7, {"PATH_REPORT 12,5,5|", "USE_OBJECT"}},
      {"item in entry 49", true, 49, {"PATH_REPORT 12,5,5|", "USE_OBJECT"}},
      {"entry 50 is never used", true, 50, {"PATH_REPORT 12,5,5|"}},
      {"nothing underfoot", true, -1, {"PATH_REPORT 12,5,5|"}},
      {"no own character", false, 7, {"PATH_REPORT 12,5,5|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    if (c.own) Own(5, 5);
    world.stepHistory.push_back({12, 5, 5});
    world.groundItems[3] = {true, 1, 6, 5};  // next to the character, not under it
    if (c.item >= 0) world.groundItems[c.item] = {true, 1, 5, 5};
    keys.released = {KEY_ENTER};
    GameKeyboard();
    EXPECT_EQ(Fields(), c.expected);
  }

  Restart();
  Own(5, 5);
  world.groundItems[0] = {true, 1, 5, 5};
  Submit("");
  EXPECT_EQ(Fields(), Msgs{"USE_OBJECT"}) << "no steps recorded: no PATH_REPORT";
}

TEST_F(ChatLineTest, ASubmittedLineIsSpeechALaughWordOrACommand) {
  struct Case {
    const char* line;
    Msgs sent;
    const char* chatLine;  // newest log line afterwards
  };
  const Case cases[] = {
      {"Hello, world", {"SAY Hello, world"}, ""},
      {"lol", {"EMOTE laughs"}, ""},
      {"rofl", {"EMOTE rolls on the floor laughing"}, ""},
      {"lmao", {"EMOTE laughs his ass off"}, ""},
      {"LOL", {"SAY LOL"}, ""},
      {"lol indeed", {"SAY lol indeed"}, ""},
      {"/lol", {}, "Error: Invalid command. @15"},
      {"/givesilver Bob 10", {}, "Error: Invalid command. @15"},
      {"/WHO", {"WHO"}, ""},
      {"\x01/who", {"WHO"}, ""},
      {"that darn rat", {}, "Please clean your mouth out with soap and say that again. @15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Restart();
    Own(5, 5);
    ui.badWords = {"darn"};
    Submit(c.line);
    EXPECT_EQ(Fields(), c.sent);
    EXPECT_EQ(LastChatLine(), c.chatLine);
    EXPECT_EQ(ui.chatLine, "");
  }
}

}  // namespace
}  // namespace arx::test
