/*
 * Exercises the chat box. A new line is checked against the ignore list, wrapped at most once by
 * its width in pixels and put at the head of a list capped at a hundred, and the word filter puts
 * its refusal in the same list. Notices have a shorter list of their own. Results are read from
 * the global ui state, newest first, so the second half of a wrapped line comes before its first
 * half. Loops over cases clear ui.chatLog before each call to keep the cases apart.
 */
#include "core/chat_log.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/ClientGlobals.h"
#include "support/harness.h"

namespace arx {
namespace {

// Has to match the text IsCleanText adds to the chat box character for character.
constexpr const char* REFUSAL = "Please clean your mouth out with soap and say that again.";

// With the fake font every character is 8 pixels wide, so the first prefix
// that reaches 768 pixels is 96 characters long.
class ChatLogTest : public ::testing::Test {
 protected:
  // Copies the texts in list order, newest first, so that a whole log can be compared with one
  // expected vector.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const ChatLine& line : ui.chatLog) out.push_back(line.text);
    return out;
  }
  test::FakeCorePlatform platform;
};

TEST_F(ChatLogTest, IgnoredSenderIsDroppedBySpaceOrColon) {
  prefs.ignoreList = {"bob"};
  struct Case {
    const char* text;
    bool kept;
  };
  // The sender ends at the first space or colon, ignoring spaces before the name, and must match
  // as a whole: "bob2" and "bobby" are other people. A name later in the line does not count.
  const Case cases[] = {
      {"Bob hello", false},    {"Bob: hello", false},    {"BOB:hello", false},
      {" bob : hello", false}, {"bob2: hello", true},    {"bob2 hello", true},
      {"hello bob", true},     {"Alice: bob: hi", true}, {"bobby: hi", true},
  };
  for (const Case& c : cases) {
    ui.chatLog.clear();
    AddChatLine(c.text, CHAT_PLAYER);
    EXPECT_EQ(ui.chatLog.size(), c.kept ? 1u : 0u) << c.text;
  }
}

TEST_F(ChatLogTest, ShortLineIsAddedWholeAtTheHead) {
  AddChatLine("first", 11);
  AddChatLine("second", CHAT_ERROR);
  ASSERT_EQ(ui.chatLog.size(), 2u);
  EXPECT_EQ(ui.chatLog[0].text, "second");
  EXPECT_EQ(ui.chatLog[0].colour, CHAT_ERROR);
  EXPECT_EQ(ui.chatLog[1].text, "first");
}

TEST_F(ChatLogTest, WrapsOnceAtTheLastSpaceThatFits) {
  struct Case {
    std::string text;
    int colour;
    std::vector<std::string> lines;  // newest first
  };
  const std::string word90(90, 'a');
  const std::string word200(200, 'b');
  const std::string marker(1, CHAT_CONTINUATION);
  // In the player line made of "Bob: " and 200 letters, the 96-character prefix has its last space
  // at position 5, so the break comes right after the name. In the row with 96 letters and " d"
  // the space is character 97, one past the prefix, and the first part becomes 97 characters long.
  const Case cases[] = {
      // 96 characters fit exactly up to 768 pixels: no wrap at all when the
      // text is no longer than that prefix.
      {std::string(96, 'x'), 11, {std::string(96, 'x')}},
      {word90 + " bbbbb", 11, {word90 + " bbbbb"}},
      // Without a space a long line stays whole.
      {word200, 11, {word200}},
      // The first part keeps its trailing space.
      {word90 + " " + std::string(20, 'y') + " end",
       11,
       {std::string(20, 'y') + " end", word90 + " "}},
      // A player line's second part starts with the marker.
      {"Bob: " + word90 + " more words",
       CHAT_PLAYER,
       {marker + "more words", "Bob: " + word90 + " "}},
      {"Bob: " + word200, CHAT_PLAYER, {marker + word200, "Bob: "}},
      // A space right after the 96-character prefix is still taken.
      {std::string(96, 'c') + " d", 9, {"d", std::string(96, 'c') + " "}},
      // The second part is not wrapped again, however long.
      {"lead " + word200 + " " + word200, 12, {word200 + " " + word200, "lead "}},
  };
  for (const Case& c : cases) {
    ui.chatLog.clear();
    AddChatLine(c.text, c.colour);
    EXPECT_EQ(Texts(), c.lines) << c.text;
    // Both halves of a wrapped line keep the colour of the original.
    for (const ChatLine& line : ui.chatLog) EXPECT_EQ(line.colour, c.colour);
  }
}

TEST_F(ChatLogTest, KeepsTheNewestHundredLines) {
  for (int i = 1; i <= 101; ++i) AddChatLine("line " + std::to_string(i), 11);
  ASSERT_EQ(ui.chatLog.size(), 100u);
  EXPECT_EQ(ui.chatLog.front().text, "line 101");
  EXPECT_EQ(ui.chatLog.back().text, "line 2");

  // A wrapped line adds two and still leaves a hundred.
  AddChatLine(std::string(50, 'w') + " " + std::string(50, 'w'), 11);
  EXPECT_EQ(ui.chatLog.size(), 100u);
  EXPECT_EQ(ui.chatLog.back().text, "line 4");
}

// The width search must find the same break as measuring one more character
// at a time, whatever the widths of the characters.
TEST_F(ChatLogTest, BreakMatchesCharacterByCharacterMeasurement) {
  // A fixed seed gives the same widths and texts on every run, so a failure can be repeated.
  std::mt19937 random(7);
  // Widths of 1 to 15 pixels put the wrap point anywhere from the 52nd character on, or beyond the
  // end of the text.
  for (int c = 0; c < 256; ++c) platform.fonts.advance[c] = 1 + static_cast<int>(random() % 15);
  // The four spaces make break points common, though some texts still have none before the limit.
  const std::string alphabet =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789    :";
  for (int trial = 0; trial < 300; ++trial) {
    std::string text(random() % 220, ' ');
    for (char& ch : text) ch = alphabet[random() % alphabet.size()];

    // Finds the shortest prefix that reaches CHAT_WRAP_WIDTH, or the whole text if none does. An
    // empty text stops at once with n = 1.
    size_t n = 1;
    while (platform.fonts.TextWidth(1, std::string_view(text).substr(0, n)) < CHAT_WRAP_WIDTH &&
           n < text.size()) {
      ++n;
    }
    int expectedBreak = static_cast<int>(n);
    if (n < text.size()) expectedBreak = FindLast(text, " ", static_cast<int>(n));

    ui.chatLog.clear();
    AddChatLine(text, 11);
    // A break of 0 means no space was found, and one at or past the end leaves nothing for a
    // second line; either way the text stays whole.
    if (expectedBreak <= 0 || expectedBreak >= static_cast<int>(text.size())) {
      EXPECT_EQ(Texts(), std::vector<std::string>{text}) << text;
    } else {
      EXPECT_EQ(Texts(), (std::vector<std::string>{text.substr(expectedBreak),
                                                   text.substr(0, expectedBreak)}))
          << text;
    }
  }
}

TEST_F(ChatLogTest, FifthNoticeRemovesTheOldest) {
  // Four notices are kept, so adding "5" drops "1".
  for (const char* text : {"1", "2", "3", "4", "5"}) AddNotice(text);
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"5", "4", "3", "2"}));
  EXPECT_TRUE(ui.noticeAdded);
}

TEST_F(ChatLogTest, ExpiryRemovesOldestUnlessANoticeWasJustAdded) {
  AddNotice("old");
  AddNotice("new");
  // The first call after an addition only uses up the noticeAdded mark. The second removes "old",
  // the third "new", and the fourth finds an empty list and must leave it empty.
  ExpireNotice();
  EXPECT_EQ(ui.notices.size(), 2u);
  ExpireNotice();
  EXPECT_EQ(ui.notices, std::vector<std::string>{"new"});
  ExpireNotice();
  ExpireNotice();
  EXPECT_TRUE(ui.notices.empty());
}

TEST_F(ChatLogTest, BadWordListIsBuiltOnceInOrder) {
  BuildBadWords();
  // A second call must not append the words again; the count below would then be 40.
  BuildBadWords();
  ASSERT_EQ(ui.badWords.size(), 20u);
  const std::vector<std::string> head(ui.badWords.begin(), ui.badWords.begin() + 9);
  EXPECT_EQ(head, (std::vector<std::string>{"fuck", "fuk", "fuc", "shit", "asshole", "cunt",
                                            "bitch", "gay", "homo"}));
  EXPECT_EQ(ui.badWords.back(), "fucker");
  // The filter lower-cases the text and strips punctuation before searching, so a listed word with
  // a capital or a punctuation mark could never match. An empty word would match every text.
  for (const std::string& word : ui.badWords) {
    EXPECT_FALSE(word.empty());
    for (char c : word) EXPECT_TRUE(c >= 'a' && c <= 'z') << word;
  }
}

TEST_F(ChatLogTest, FilterIgnoresPunctuationAndCaseButNotSpaces) {
  BuildBadWords();
  struct Case {
    const char* text;
    bool clean;
  };
  // Listed punctuation is removed before the search, so marks between letters do not hide a word,
  // while spaces stay and do separate them. Text made up of such marks alone is left empty and
  // passes.
  const Case cases[] = {
      {"hello there", true},
      {"f.u.c.k", false},
      {"S-H-I-T", false},
      {",.'|\\/:-=+@#^`~><_", true},
      {"s,h'i|t\\x", false},
      {"s/h:i-t", false},
      {"a=s+s@h#o^l`e~", false},
      {"b<i>t_c_h", false},
      {"f u c k", true},
      {"scunthorpe", false},  // substring matching
      {"HoMo sapiens", false},
      {"s!h!i!t", true},  // "!" is not among the removed characters
      {"", true},
  };
  for (const Case& c : cases) {
    ui.chatLog.clear();
    EXPECT_EQ(IsCleanText(c.text), c.clean) << c.text;
    // A clean text leaves the chat box alone; a refused one adds exactly one line in the error
    // colour.
    if (c.clean) {
      EXPECT_TRUE(ui.chatLog.empty()) << c.text;
    } else {
      ASSERT_EQ(ui.chatLog.size(), 1u) << c.text;
      EXPECT_EQ(ui.chatLog[0].text, REFUSAL);
      EXPECT_EQ(ui.chatLog[0].colour, CHAT_ERROR);
    }
  }
}

TEST_F(ChatLogTest, FilterLowerCasesLatin1Capitals) {
  // In Latin-1 the small letter is the capital plus 32: 0xC9 becomes 0xE9. The plain E of the last
  // check is a different letter and does not match.
  ui.badWords = {"\xE9vil"};  // e acute
  EXPECT_FALSE(IsCleanText("\xC9VIL"));
  EXPECT_TRUE(IsCleanText("EVIL"));
}

TEST_F(ChatLogTest, FindLastStartsAtOrBeforePositionPlusOne) {
  struct Case {
    const char* text;
    const char* find;
    int position;
    int found;
  };
  // Positions and results count from 1, and 0 means not found. A match may start as late as
  // position + 1: in "a b c" the spaces are at 2 and 4, so position 3 finds 4 and position 2 finds
  // 2. Positions past the end or below zero are allowed.
  const Case cases[] = {
      {"a b c", " ", 5, 4},     {"a b c", " ", 3, 4},   {"a b c", " ", 2, 2},
      {"a b c", " ", 1, 2},     {"a b c", " ", 0, 0},   {"abc", " ", 3, 0},
      {"abcabc", "bc", 5, 5},   {"abcabc", "bc", 3, 2}, {"abcabc", "bc", 0, 0},
      {"abcabc", "abc", 99, 4}, {"", " ", 5, 0},        {"a b", " ", -4, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindLast(c.text, c.find, c.position), c.found)
        << '"' << c.text << "\" \"" << c.find << "\" " << c.position;
  }
}

}  // namespace
}  // namespace arx
