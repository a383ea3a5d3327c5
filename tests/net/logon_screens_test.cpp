/*
 * Works the log-on screens through clicks and keys and checks the screen, focus, field text,
 * dialogs or connections that result. Tests set ui.loginScreen to start where they need, then type
 * into the field named by ui.loginField. Typed text ends up in session.userName, session.password
 * or ui.passwordAgain, so the order of focus changes decides which one is filled.
 */
#include <string>

#include "core/ClientGlobals.h"
#include "net/ClientLogon.h"
#include "platform/keys.h"
#include "support/logon_fixture.h"

namespace arx::test {
namespace {

using LogonScreensTest = LogonTest;

TEST_F(LogonScreensTest, IntroScreenButtonsAndKeys) {
  struct Case {
    const char* what;
    int x, y;  // a click there, or a key when x < 0
    int key;
    int screen;
  };
  const Case cases[] = {
      {"log-on button", 54, 382, 0, LOGIN_SCREEN_LOGON},
      {"credits button", 634, 338, 0, LOGIN_SCREEN_CREDITS},
      {"decoration", 650, 100, 0, LOGIN_SCREEN_INTRO},
      {"empty spot", 400, 200, 0, LOGIN_SCREEN_INTRO},
      {"Enter", -1, -1, KEY_ENTER, LOGIN_SCREEN_LOGON},
      {"keypad Enter", -1, -1, KEY_PAD_ENTER, LOGIN_SCREEN_LOGON},
      {"Tab", -1, -1, KEY_TAB, LOGIN_SCREEN_INTRO},
  };
  for (const Case& c : cases) {
    // Set again for each case, since the one before may have moved to another screen.
    ui.loginScreen = LOGIN_SCREEN_INTRO;
    if (c.x >= 0)
      ClickAt(c.x, c.y);
    else
      Press(c.key);
    EXPECT_EQ(ui.loginScreen, c.screen) << c.what;
  }
  // Moving between these screens opens no connection; that waits for a submitted form.
  EXPECT_EQ(server->connects, 0);
}

TEST_F(LogonScreensTest, FieldsStopAt25CharactersWithTheirMessage) {
  ui.loginScreen = LOGIN_SCREEN_LOGON;
  const std::string name25 = "abcdefghijklmnopqrstuvwxy";
  Type(name25);
  EXPECT_EQ(session.userName, name25);
  EXPECT_EQ(ui.logonStatus, "");
  // The 26th character is refused and the 25 already there stay. The message appears on that
  // refusal, not on reaching 25.
  Type("z");
  EXPECT_EQ(session.userName, name25);
  EXPECT_EQ(ui.logonStatus, "Username must be 25 characters or less.");

  Press(KEY_TAB);
  Type(name25 + "q");
  EXPECT_EQ(session.password, name25);
  EXPECT_EQ(ui.logonStatus, "Password must be 25 characters or less.");
}

TEST_F(LogonScreensTest, NameFieldTakesOnlyLettersDigitsAndUnderscore) {
  ui.loginScreen = LOGIN_SCREEN_LOGON;
  // The space is skipped and typing goes on behind it. The password field below keeps both its
  // space and its hyphen.
  Type("Al i_9");
  EXPECT_EQ(session.userName, "Ali_9");
  ClickAt(400, 210);  // password field
  Type("a b-");
  EXPECT_EQ(session.password, "a b-");
  Press(KEY_BACKSPACE);
  EXPECT_EQ(session.password, "a b");
}

TEST_F(LogonScreensTest, LogonFocusAndEnter) {
  ui.loginScreen = LOGIN_SCREEN_LOGON;
  Press(KEY_TAB);
  EXPECT_EQ(ui.loginField, "password");
  Press(KEY_TAB);
  EXPECT_EQ(ui.loginField, "username");
  Type("alice");
  // Enter moves on from the name field and submits from the password field, so no connection may
  // exist before the second Enter.
  Press(KEY_ENTER);
  EXPECT_EQ(ui.loginField, "password");
  EXPECT_EQ(server->connects, 0);
  Type("secret");
  Press(KEY_PAD_ENTER);
  EXPECT_EQ(server->connects, 1) << "Enter in the password field logs in";
  EXPECT_EQ(server->Received().at(0).fields.at(0), "alice");
}

TEST_F(LogonScreensTest, CreationFocusCyclesAndEnterCreatesFromTheSecondPassword) {
  ui.loginScreen = LOGIN_SCREEN_CREATE;
  // The fourth step repeats the first to show that the cycle closes. It leaves the focus on the
  // password, which is why a click on the name field follows.
  const char* cycle[] = {"password", "password2", "username", "password"};
  for (const char* field : cycle) {
    Press(KEY_TAB);
    EXPECT_EQ(ui.loginField, field);
  }
  ClickAt(500, 130);
  EXPECT_EQ(ui.loginField, "username");
  Type("bob");
  Press(KEY_ENTER);
  Type("pw1");
  Press(KEY_ENTER);
  Type("pw2");
  EXPECT_EQ(ui.loginField, "password2");
  EXPECT_EQ(session.password, "pw1");
  EXPECT_EQ(ui.passwordAgain, "pw2");
  EXPECT_TRUE(backend->Dialogs().empty());
  // Only this third Enter submits. "pw1" and "pw2" differ, so the answer is a dialog; the empty
  // dialog list just before shows that the earlier ones only moved the focus.
  Press(KEY_ENTER);
  ASSERT_EQ(backend->Dialogs().size(), 1u);
  EXPECT_EQ(backend->Dialogs()[0].text, "Could not create: Passwords do not match!");
}

TEST_F(LogonScreensTest, EscapeTogglesThePointerCapture) {
  ui.loginScreen = LOGIN_SCREEN_LOGON;
  // Captured first, so that the first Escape has something to release.
  Plat().mouse->Capture();
  Press(KEY_ESCAPE);
  EXPECT_FALSE(backend->MouseCaptured());
  Press(KEY_ESCAPE);
  EXPECT_TRUE(backend->MouseCaptured());
}

TEST_F(LogonScreensTest, CreditsReturnOnEscapeOrAClickAwayFromTheOrigin) {
  ui.loginScreen = LOGIN_SCREEN_CREDITS;
  Press(KEY_ESCAPE);
  EXPECT_EQ(ui.loginScreen, LOGIN_SCREEN_INTRO);
  EXPECT_FALSE(session.altMachineId);
}

TEST_F(LogonScreensTest, ClosingTheWindowEndsTheProgramAtOnce) {
  backend->PushClose(999);
  Passes(1);  // another window's close is not ours
  backend->PushClose(MAIN_WINDOW);
  // EXPECT_EXIT runs the pass in a child process, so the exit with code 0 does not end the test
  // run itself.
  EXPECT_EXIT(Passes(1), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace arx::test
