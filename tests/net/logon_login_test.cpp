/*
 * Follows a log-in from the typed name and password to the server's answer. Login() checks the
 * lengths, connects and sends one message; the answer is queued with server->Send() afterwards and
 * takes effect in the next pass, which sets the status line, enters the game, shows a box or ends
 * the program. Other tests save the settings, reset the state and load them again to see what a
 * later start remembers, or log in through the two prompts of the chat-only start.
 */
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/logon_loop.h"
#include "app/main.h"
#include "common/password_fingerprint.h"
#include "core/ClientGlobals.h"
#include "core/settings.h"
#include "net/ClientLogon.h"
#include "render/assets.h"
#include "support/logon_fixture.h"

namespace arx::test {
namespace {

// Login() puts this in ui.logonStatus, where account creation shows a box instead.
constexpr const char* TOO_SHORT =
    "Could not login: Username and Password must be at least 3 characters long!";

using LoginTest = LogonTest;

TEST_F(LoginTest, NameOrPasswordShorterThanThreeIsRefusedBeforeConnecting) {
  struct Case {
    const char* name;
    const char* password;
    bool connects;
  };
  const Case cases[] = {
      {"ab", "secret", false}, {"abc", "se", false}, {"", "", false},
      {"abc", "sec", true},    {"  a", "  b", true},  // counted as typed, not trimmed
  };
  for (const Case& c : cases) {
    // The counter and the status line both outlast an attempt, so each case starts them afresh.
    server->connects = 0;
    ui.logonStatus.clear();
    session.userName = c.name;
    session.password = c.password;
    Login();
    EXPECT_EQ(server->connects, c.connects ? 1 : 0) << c.name << "/" << c.password;
    EXPECT_EQ(ui.logonStatus, c.connects ? "" : TOO_SHORT) << c.name << "/" << c.password;
  }
}

TEST_F(LoginTest, SendsTrimmedNameAndFingerprintOfTheTrimmedPassword) {
  session.serverHost = "10.1.2.3";
  session.userName = " Alice ";
  session.password = "  open sesame ";
  // Set to a different value first, so that the 1 expected below can only come from Login().
  world.mapCells[4][5].kind = 0;
  Login();
  EXPECT_EQ(server->lastHost, "10.1.2.3");
  EXPECT_EQ(server->lastPort, 12184);
  EXPECT_EQ(session.codeSection, "LOGIN");
  EXPECT_EQ(world.mapCells[4][5].kind, 1) << "nothing walkable until a map arrives";
  const auto sent = server->Received();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].opcode, ToServer::LOGIN);
  EXPECT_FALSE(sent[0].sequenced);
  // Only eight characters of a password count, so trimming changes the fingerprint: "open ses" is
  // hashed here, where the untrimmed text would give "  open s".
  EXPECT_EQ(sent[0].fields,
            (std::vector<std::string>{"Alice", PasswordFingerprint("open sesame"), "0.90.2SP"}));
  EXPECT_EQ(session.passwordFingerprint, PasswordFingerprint("open sesame"));
}

TEST_F(LoginTest, ConnectionFailureIsReported) {
  server->refuse = true;
  session.userName = "alice";
  session.password = "secret";
  Login();
  EXPECT_EQ(ui.logonStatus,
            "Could not login: Error connecting to the server. Please try again later.");
  EXPECT_EQ(session.serverConnection, 0);
}

TEST_F(LoginTest, EveryResultCode) {
  struct Case {
    const char* code;
    const char* status;
  };
  // Codes are matched as text, not as numbers: "01" is an unknown error, although "1" means
  // accepted.
  const Case cases[] = {
      {"0", "Login Failed - Incorrect password Or the user is already logged in."},
      {"2", "Login Failed - User does not exist."},
      {"3", "Login Failed - An unknown error occurred."},
      {"", "Login Failed - An unknown error occurred."},
      {"01", "Login Failed - An unknown error occurred."},
  };
  ui.loginScreen = LOGIN_SCREEN_LOGON;
  for (const Case& c : cases) {
    ui.logonStatus.clear();
    session.userName = "alice";
    session.password = "secret";
    Login();
    // Sent after Login(), so that it travels over the connection this attempt has just opened.
    server->Send(FromServer::LOGIN_RESULT, {c.code});
    Passes(1);
    EXPECT_EQ(ui.logonStatus, c.status) << '"' << c.code << '"';
    EXPECT_FALSE(session.inGame);
    EXPECT_EQ(ui.loginScreen, LOGIN_SCREEN_LOGON);
  }
  EXPECT_EQ(server->connects, 5) << "each attempt opens a new connection";
}

TEST_F(LoginTest, AcceptedLoginShowsTheWindowEndsTheLoopAndFreesTheScreenPictures) {
  // The pictures start out non-empty, so finding them empty at the end proves that they were
  // freed.
  images.introImage = Image(8, 8, Rgb(1, 1, 1));
  images.logonImage = Image(8, 8, Rgb(1, 1, 1));
  images.creditsImage = Image(8, 8, Rgb(1, 1, 1));
  session.userName = "alice";
  session.password = "secret";
  Login();
  // The acceptance has to be waiting before LogonLoop() starts, as nothing could send it once the
  // loop is running.
  server->Send(FromServer::LOGIN_RESULT, {"1"});
  LogonLoop();  // returns only once the login is accepted
  EXPECT_TRUE(session.inGame);
  EXPECT_TRUE(backend->WindowState().visible);
  EXPECT_TRUE(images.introImage.empty());
  EXPECT_TRUE(images.logonImage.empty());
  EXPECT_TRUE(images.creditsImage.empty());
}

TEST_F(LoginTest, UpdateOfferAnsweredNoChangesNothing) {
  ui.loginScreen = LOGIN_SCREEN_LOGON;
  session.userName = "alice";
  session.password = "secret";
  Login();
  // The box is answered from this script during the pass, so the answer must be queued first.
  backend->AnswerYesNo({false});
  server->Send(FromServer::LOGIN_RESULT, {"4"});
  Passes(1);
  ASSERT_EQ(backend->Dialogs().size(), 1u);
  EXPECT_EQ(backend->Dialogs()[0].kind, HeadlessBackend::Dialog::YES_NO);
  EXPECT_EQ(backend->Dialogs()[0].title, "Login Failed");
  EXPECT_EQ(backend->Dialogs()[0].text,
            "You have an old version of the client. Would you like to update now?");
  EXPECT_TRUE(backend->StartedPrograms().empty());
  EXPECT_EQ(ui.logonStatus, "");
  EXPECT_EQ(ui.loginScreen, LOGIN_SCREEN_LOGON);
  EXPECT_FALSE(session.inGame);
}

// The program ends at once, so these run in a child process; the echoing
// system shows the boxes and started programs on its stderr.
TEST_F(LoginTest, BannedShowsItsBoxAndEndsTheProgram) {
  session.userName = "alice";
  session.password = "secret";
  Login();
  server->Send(FromServer::LOGIN_RESULT, {"5"});
  // The pattern is a regular expression matched against the child's stderr, which is why the
  // brackets are escaped. Only the pass runs as the tested statement, so the log-in and the answer
  // are prepared before it.
  EXPECT_EXIT(Passes(1), ::testing::ExitedWithCode(0),
              "\\[box Banned!: You've been banned. Please serve out your sentence with honor "
              "and dignity.\\]");
}

TEST_F(LoginTest, UpdateOfferAnsweredYesStartsTheUpdaterAndEndsTheProgram) {
  session.userName = "alice";
  session.password = "secret";
  Login();
  // Consent leads to the updater being started from the parent folder, then to exit code 0; the
  // refusal test above shows the same offer leaving the client running.
  backend->AnswerYesNo({true});
  server->Send(FromServer::LOGIN_RESULT, {"4"});
  EXPECT_EXIT(Passes(1), ::testing::ExitedWithCode(0),
              "\\[start \\.\\./autoupdate\\.exe with 0 arguments in \"\\.\\./\"\\]");
}

// Log-ins whose settings are saved and loaded in a working folder of their
// own, with the password key inside it.
class RememberedLoginTest : public LogonTest {
 protected:
  void SetUp() override {
    LogonTest::SetUp();
    // mkdtemp() replaces the X characters in place, so it needs a writable string, and the path is
    // copied to folder_ only afterwards.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "arx-remembered-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    oldFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    // The optional keeps "not set" apart from "set but empty", so TearDown() can restore either
    // exactly.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) oldXdg_ = xdg;
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    unsetenv(DEFAULT_ACCOUNT_VARIABLE);
  }
  void TearDown() override {
    // The process has to leave the temporary folder before that folder is deleted, and later tests
    // expect the former working folder.
    std::filesystem::current_path(oldFolder_);
    if (oldXdg_) {
      setenv("XDG_CONFIG_HOME", oldXdg_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    std::filesystem::remove_all(folder_);
    LogonTest::TearDown();
  }

  // As at the next start: a fresh state, then the settings file.
  static void Restart() {
    // Wipes the state in memory, so whatever a test finds after Restart() was read from the
    // settings file.
    ResetClientState();
    LoadSettings();
  }

  // A run in which "alice" / "oldpass" was accepted and saved.
  void RememberAlice() {
    // The password is written only when this preference is on, and it must also have been accepted
    // by the server before SaveSettings() is called.
    prefs.savePassword = true;
    session.userName = "alice";
    session.password = "oldpass";
    Login();
    server->Send(FromServer::LOGIN_RESULT, {"1"});
    Passes(1);
    ASSERT_TRUE(session.inGame);
    SaveSettings();
    Restart();
    // Confirms the starting point: without a stored "oldpass", the cases built on this helper
    // would prove nothing.
    ASSERT_EQ(session.password, "oldpass");
  }

 private:
  std::filesystem::path folder_, oldFolder_;
  std::optional<std::string> oldXdg_;
};

TEST_F(RememberedLoginTest, OnlyAPasswordTheServerAcceptedIsRemembered) {
  struct Case {
    const char* name;
    const char* code;
    const char* nextStart;  // the password offered at the next start
  };
  // The typed name is saved even after a refusal, but the password is not. Alice refused with
  // "newpass" is offered "oldpass" again; bob refused gets an empty password, because the stored
  // one belongs to alice.
  const Case cases[] = {
      {"alice", "0", "oldpass"},  // refused: the earlier accepted one stays
      {"alice", "2", "oldpass"}, {"alice", "1", "newpass"},
      {"bob", "0", ""},  // refused, and alice's password is not bob's
      {"bob", "1", "newpass"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " answered " + c.code);
    // Repeated for each case, since the previous one may have replaced the stored name and
    // password.
    RememberAlice();
    session.userName = c.name;
    session.password = "newpass";
    Login();
    server->Send(FromServer::LOGIN_RESULT, {c.code});
    Passes(1);
    SaveSettings();  // as the quit button does
    Restart();
    EXPECT_EQ(session.userName, c.name);
    EXPECT_EQ(session.password, c.nextStart);
  }
}

// A start that never reached the game ends without saving when the window is
// closed on the title screen; once a log-in was accepted in this run, what
// the player changed in the game (a macro, Save Password) is kept.
TEST_F(RememberedLoginTest, ClosingOnTheTitleScreenAfterPlayingKeepsTheSettings) {
  session.userName = "alice";
  session.password = "secret";
  Login();
  server->Send(FromServer::LOGIN_RESULT, {"1"});
  Passes(1);
  ASSERT_TRUE(session.inGame);
  // Both changes are made after the acceptance and are not saved here, so they reach the file only
  // if closing the window saves them.
  prefs.macros[0] = "/say kept";
  prefs.savePassword = true;
  LeaveGameForTitleScreen();
  BeginLogon();
  backend->PushClose(MAIN_WINDOW);
  // The pass runs in a child process, whose changes to memory are lost to this one; the settings
  // file it writes in the shared folder is what Restart() reads next. The empty pattern accepts
  // any stderr output.
  EXPECT_EXIT(Passes(1), ::testing::ExitedWithCode(0), "");
  Restart();
  EXPECT_EQ(prefs.macros[0], "/say kept");
  EXPECT_TRUE(prefs.savePassword);
  EXPECT_EQ(session.password, "secret");
}

TEST_F(RememberedLoginTest, ChatOnlyPromptsOfferTheRememberedAccountAndMaskThePassword) {
  struct Case {
    const char* variable;  // ARX_DEFAULT_ACCOUNT; nullptr: not set
    bool remembered;
    const char* offered;
  };
  // A non-empty variable wins, then the remembered account, then the built-in default.
  const Case cases[] = {
      {nullptr, true, "alice"},
      {nullptr, false, DEFAULT_ACCOUNT},
      {"carol", true, "carol"},  // whoever started the client chose for this run
      {"", true, "alice"},       // set but empty says nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offered);
    if (c.remembered) {
      RememberAlice();
    } else {
      // The settings file of the previous case still exists but is not loaded, so nothing is
      // remembered.
      ResetClientState();
    }
    if (c.variable != nullptr) {
      setenv(DEFAULT_ACCOUNT_VARIABLE, c.variable, 1);
    } else {
      unsetenv(DEFAULT_ACCOUNT_VARIABLE);
    }
    const size_t before = backend->Dialogs().size();
    // The first prompt is answered with the name it should offer, and the second is cancelled,
    // since only the contents of the prompts matter here.
    backend->AnswerPrompts({std::string(c.offered), std::nullopt});
    ChatOnlyLogin();
    const auto& dialogs = backend->Dialogs();
    ASSERT_EQ(dialogs.size(), before + 2);
    EXPECT_EQ(dialogs[before].initial, c.offered);
    EXPECT_FALSE(dialogs[before].masked);
    EXPECT_TRUE(dialogs[before + 1].masked);
    // The remembered password is offered to its own account only.
    const bool own = c.remembered && std::string(c.offered) == "alice";
    // For "carol" the password prompt starts empty, although alice's password is loaded.
    EXPECT_EQ(dialogs[before + 1].initial, own ? "oldpass" : "");
  }
  // TearDown() leaves this variable alone, so it is cleared here to keep the last case from
  // reaching later tests.
  unsetenv(DEFAULT_ACCOUNT_VARIABLE);
}

TEST_F(LoginTest, ChatOnlyStartAsksForNameAndPasswordThenLogsIn) {
  // A value inherited from the environment would replace the default name expected in the first
  // prompt.
  unsetenv(DEFAULT_ACCOUNT_VARIABLE);
  // Answers are used in the order of the prompts: name first, then password.
  backend->AnswerPrompts({std::string("bob"), std::string("hunter22")});
  ChatOnlyLogin();
  const auto& dialogs = backend->Dialogs();
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0].title, "User");
  EXPECT_EQ(dialogs[0].text, "Enter the username: ");
  EXPECT_EQ(dialogs[0].initial, DEFAULT_ACCOUNT);
  EXPECT_EQ(dialogs[1].title, "Password");
  EXPECT_EQ(dialogs[1].text, "Enter the password: ");
  EXPECT_EQ(dialogs[1].initial, "");
  EXPECT_TRUE(dialogs[1].masked);
  const auto sent = server->Received();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].fields[0], "bob");
  EXPECT_EQ(sent[0].fields[1], PasswordFingerprint("hunter22"));
}

TEST_F(LoginTest, ChatOnlyStartCancelledIsRefusedLikeAnEmptyName) {
  // A cancelled prompt counts as empty text, so the length check stops the log-in before any
  // connection is made.
  backend->AnswerPrompts({std::nullopt, std::nullopt});
  ChatOnlyLogin();
  EXPECT_EQ(server->connects, 0);
  EXPECT_EQ(ui.logonStatus, TOO_SHORT);
}

}  // namespace
}  // namespace arx::test
