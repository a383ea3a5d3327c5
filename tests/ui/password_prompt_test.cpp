/*
 * Drives the password prompt through its keyboard and mouse passes and checks what is sent, what
 * stays in the shared ui and session state, and that the plain text shows up nowhere. Each test
 * starts with the prompt open and "old" as the session's fingerprint. The first accepted Enter
 * turns the typed text into a fingerprint, the second settles whether the repetition matches, and
 * both outcomes close the prompt and empty its three strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/password_fingerprint.h"
#include "core/chat_log.h"
#include "panel_fixture.h"
#include "platform/keys.h"
#include "ui/ClientInput.h"

namespace arx::test {
namespace {

using Msgs = std::vector<std::string>;

class PasswordPromptTest : public PanelTest {
 public:
  void SetUp() override {
    PanelTest::SetUp();
    ui.passwordPromptOpen = true;
    session.passwordFingerprint = "old";
  }
  void Type(const std::vector<int>& codes) {
    for (int code : codes) TypeKey(PasswordPromptKeyboard, code);
  }
  // Enter takes effect on its release, while characters and Backspace go through TypeKey.
  void Enter() { ReleaseKey(PasswordPromptKeyboard, KEY_ENTER); }

  // Nothing of the plain password anywhere the player or the server sees.
  void ExpectNoTrace(const std::string& plain) {
    for (const std::string& m : Sent()) EXPECT_EQ(m.find(plain), std::string::npos) << m;
    for (const ChatLine& line : ui.chatLog) EXPECT_EQ(line.text.find(plain), std::string::npos);
  }
};

TEST_F(PasswordPromptTest, TheSamePasswordTwiceSendsItsFingerprint) {
  Type({KEY_S, KEY_E, KEY_C, KEY_R, KEY_E, KEY_T, KEY_7});
  EXPECT_EQ(ui.passwordTyped, "secret7");
  Enter();
  EXPECT_EQ(ui.passwordTyped, "");
  // Only the fingerprint of the first entry is kept. The typed text is emptied at once, so the
  // repetition starts from nothing.
  EXPECT_EQ(ui.passwordFirst, PasswordFingerprint("secret7"));
  EXPECT_TRUE(ui.passwordPromptOpen) << "now it asks for the repetition";
  EXPECT_EQ(Sent(), Msgs{});

  Type({KEY_S, KEY_E, KEY_C, KEY_R, KEY_E, KEY_T, KEY_7});
  ReleaseKey(PasswordPromptKeyboard, KEY_PAD_ENTER);
  const std::string fingerprint = PasswordFingerprint("secret7");
  EXPECT_EQ(Sent(), Msgs{"CHANGE_PASSWORD " + fingerprint});
  EXPECT_EQ(session.passwordFingerprint, fingerprint);
  EXPECT_FALSE(ui.passwordPromptOpen);
  // The joined string is empty only if all three are.
  EXPECT_EQ(ui.passwordTyped + ui.passwordFirst + ui.passwordSecond, "");
  ExpectNoTrace("secret7");
}

TEST_F(PasswordPromptTest, ADifferentRepetitionSendsNothing) {
  Type({KEY_A, KEY_B, KEY_C, KEY_D});
  Enter();
  Type({KEY_A, KEY_B, KEY_C, KEY_E});
  Enter();
  EXPECT_EQ(Sent(), Msgs{});
  EXPECT_EQ(LastChat(), "The passwords you entered do not match!");
  EXPECT_EQ(ui.chatLog.front().colour, CHAT_ERROR);
  EXPECT_EQ(session.passwordFingerprint, "old");
  EXPECT_FALSE(ui.passwordPromptOpen);
  EXPECT_EQ(ui.passwordTyped + ui.passwordFirst + ui.passwordSecond, "");
  ExpectNoTrace("abcd");
  ExpectNoTrace("abce");
}

TEST_F(PasswordPromptTest, EnterWaitsForThreeCharacters) {
  Type({KEY_A, KEY_B});
  Enter();
  EXPECT_EQ(ui.passwordFirst, "");
  // A refused Enter keeps the text, so one more key makes "abc", which is long enough.
  EXPECT_EQ(ui.passwordTyped, "ab");
  Type({KEY_C});
  Enter();
  EXPECT_EQ(ui.passwordFirst, PasswordFingerprint("abc"));
}

TEST_F(PasswordPromptTest, BackspaceRemovesTheLastCharacter) {
  Type({KEY_A, KEY_B, KEY_C});
  TypeKey(PasswordPromptKeyboard, KEY_BACKSPACE);
  EXPECT_EQ(ui.passwordTyped, "ab");
  Type({KEY_X});
  EXPECT_EQ(ui.passwordTyped, "abx");
}

TEST_F(PasswordPromptTest, EscapeForgetsEverythingAndCloses) {
  Type({KEY_A, KEY_B, KEY_C});
  Enter();
  Type({KEY_D});
  ReleaseKey(PasswordPromptKeyboard, KEY_ESCAPE);
  EXPECT_FALSE(ui.passwordPromptOpen);
  EXPECT_EQ(ui.passwordTyped + ui.passwordFirst + ui.passwordSecond, "");
  EXPECT_EQ(Sent(), Msgs{});
}

TEST_F(PasswordPromptTest, TheGameGetsNoKeysAndNoClicks) {
  // With an own character on the map a held arrow key could move it, so the silence below means
  // something.
  Own(3, 3);
  keys.held = {KEY_RIGHT, KEY_LEFT_CTRL};
  PasswordPromptKeyboard();
  keys.held.clear();
  // Cleared first, so that the check below proves the prompt's mouse pass set it.
  mouse.captured = false;
  MousePass(PasswordPromptMouse, 123, 45, true);
  MousePass(PasswordPromptMouse, 124, 46, false);
  EXPECT_EQ(Sent(), Msgs{});
  EXPECT_TRUE(mouse.captured);
  EXPECT_EQ(ui.pointerX, 124);
  EXPECT_EQ(ui.pointerY, 46);
}

}  // namespace
}  // namespace arx::test
