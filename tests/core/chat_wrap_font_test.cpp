// Chat wrapping measured with the real chat font of the headless backend.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/ClientGlobals.h"
#include "core/chat_log.h"
#include "platform/headless/headless.h"
#include "support/harness.h"

namespace arx {
namespace {

class ChatWrapFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client_.emplace();
    ui.fontChat = Plat().fonts->Load("Trebuchet MS", 10, true);
    ASSERT_NE(ui.fontChat, 0);
  }
  void TearDown() override { client_.reset(); }
  int Width(std::string_view text) { return Plat().fonts->TextWidth(ui.fontChat, text); }

  // The break the chat log must choose: measure one more character at a time.
  int ExpectedBreak(const std::string& text) {
    size_t n = 1;
    while (Width(std::string_view(text).substr(0, n)) < CHAT_WRAP_WIDTH && n < text.size()) ++n;
    if (n >= text.size()) return static_cast<int>(n);
    return FindLast(text, " ", static_cast<int>(n));
  }

  std::optional<test::HeadlessClient> client_;
};

TEST_F(ChatWrapFontTest, LongPlayerLineWrapsWithinTheViewWidth) {
  std::string text = "Bob: ";
  while (Width(text) < 2 * CHAT_WRAP_WIDTH) text += "the quick brown fox ";
  AddChatLine(text, CHAT_PLAYER);
  ASSERT_EQ(ui.chatLog.size(), 2u);
  const std::string& first = ui.chatLog[1].text;
  const std::string& second = ui.chatLog[0].text;
  EXPECT_EQ(first.back(), ' ');
  // The break may be the space just after the prefix that reaches the width,
  // so only the line less its space and last letter is sure to be narrower.
  EXPECT_LT(Width(first.substr(0, first.size() - 2)), CHAT_WRAP_WIDTH);
  EXPECT_GE(Width(first + second.substr(1, second.find(' ', 1))), CHAT_WRAP_WIDTH);
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second[0], CHAT_CONTINUATION);
  EXPECT_EQ(first + second.substr(1), text);
}

TEST_F(ChatWrapFontTest, BreakMatchesCharacterByCharacterMeasurement) {
  std::mt19937 random(11);
  std::string alphabet = "iIl.,:;' WMmw@abcdefghxyz0123456789";
  alphabet += "\xC9\xE9\xDF\xBF";  // Latin-1 letters and the marker
  for (int trial = 0; trial < 60; ++trial) {
    std::string text(60 + random() % 200, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    const int cut = ExpectedBreak(text);
    ui.chatLog.clear();
    AddChatLine(text, 11);
    if (cut <= 0 || cut >= static_cast<int>(text.size())) {
      ASSERT_EQ(ui.chatLog.size(), 1u) << text;
      EXPECT_EQ(ui.chatLog[0].text, text);
    } else {
      ASSERT_EQ(ui.chatLog.size(), 2u) << text;
      EXPECT_EQ(ui.chatLog[1].text, text.substr(0, cut));
      EXPECT_EQ(ui.chatLog[0].text, text.substr(cut));
    }
  }
}

}  // namespace
}  // namespace arx
