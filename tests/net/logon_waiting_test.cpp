// The log-on screens survive waiting: the server may close the connection
// the class list came on while the player fills the form, and every way a
// log-in or creation can fail shows in the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ClientGlobals.h"
#include "core/chat_log.h"
#include "core/logon.h"
#include "net/ClientLogon.h"
#include "support/logon_fixture.h"

namespace arx::test {
namespace {

constexpr int CREATE_X = 200, CREATE_Y = 360;  // the intro screen's create button
// This button sits on the creation form and submits it, unlike the one above, which opens the
// form.
constexpr int CREATE_BUTTON_X = 500, CREATE_BUTTON_Y = 290;

// Each test starts on a completed creation form, reached by a real click, with the connection that
// brought the class list still open.
class LogonWaitingTest : public LogonTest {
 protected:
  void SetUp() override {
    LogonTest::SetUp();
    BuildBadWords();
    server->SendOnConnect(FromServer::CLASS_LIST, {"Warrior|3|120|10|14|12|6|8|Strong"});
    ClickAt(CREATE_X, CREATE_Y);
    ASSERT_EQ(ui.loginScreen, LOGIN_SCREEN_CREATE);
    // Later connections must not bring the class list again, and the messages of the setup are
    // taken out here so that CreateRequests counts only what a test causes.
    server->ClearOnConnect();
    server->Received();
    session.userName = "Newbie";
    session.password = "secret";
    ui.passwordAgain = "secret";
  }

  // The player stays on the form for a minute and a half of passes.
  void Linger() {
    // One pass per second of fake time, 90 in all, gives the client many chances to notice a
    // closed connection without any real waiting.
    for (int i = 0; i < 90; ++i) {
      backend->Advance(1000);
      Passes(1);
    }
  }

  int CreateRequests() {
    // Counted by opcode, so other messages on the connection do not matter.
    int count = 0;
    for (const SentMessage& m : server->Received())
      count += m.opcode == ToServer::CREATE_ACCOUNT ? 1 : 0;
    return count;
  }
};

TEST_F(LogonWaitingTest, CreateWorksAfterTheServerClosedTheIdleConnection) {
  // The setup has already connected, so the count is compared with this starting value and not
  // with zero.
  const int connects = server->connects;
  server->CloseConnection();
  Linger();
  EXPECT_EQ(session.serverConnection, 0) << "the closed connection was noticed";
  EXPECT_TRUE(ui.logonStatus.empty()) << "nothing was pending, so nothing to report";

  ClickAt(CREATE_BUTTON_X, CREATE_BUTTON_Y);
  EXPECT_EQ(server->connects, connects + 1);
  EXPECT_EQ(CreateRequests(), 1);
  server->Send(FromServer::CREATE_RESULT, {"1"});
  Passes(2);
  EXPECT_EQ(ui.logonStatus,
            "Create Success - Congratulations, you may now login and begin playing!");
}

TEST_F(LogonWaitingTest, CreateRightAfterAnUnnoticedCloseIsSentOnAFreshConnection) {
  // No pass runs between the close and the request, so the client still believes it is connected.
  // The request must nevertheless arrive, and once only.
  server->CloseConnection();
  CreateAccount();  // no pass has read the end of the stream yet
  EXPECT_EQ(CreateRequests(), 1);
  EXPECT_EQ(ui.loginScreen, LOGIN_SCREEN_INTRO);
  EXPECT_TRUE(ui.logonStatus.empty());
}

TEST_F(LogonWaitingTest, EveryFailureAfterCreateShowsInTheWindow) {
  struct Case {
    const char* what;
    bool serverCloses;
    int silenceMs;
    const char* status;
  };
  // The closing case lets no time go by, so its message cannot come from the time limit; the
  // silent case goes one millisecond past the limit with the connection still open.
  const Case cases[] = {
      {"the server closes before answering", true, 0,
       "Could not create: The connection to the server was lost. Please try again later."},
      {"the server never answers", false, LOGON_ANSWER_LIMIT_MS + 1,
       "Could not create: The server did not answer. Please try again later."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives each case a fresh client and server. The calls stay paired: this TearDown answers the
    // framework's SetUp, and the framework's TearDown answers the last SetUp here.
    TearDown();
    SetUp();
    CreateAccount();
    ASSERT_EQ(CreateRequests(), 1);
    if (c.serverCloses) server->CloseConnection();
    backend->Advance(c.silenceMs);
    Passes(2);
    EXPECT_EQ(ui.logonStatus, c.status);
  }
}

TEST_F(LogonWaitingTest, CreateWithTheServerGoneSaysSo) {
  server->CloseConnection();
  // These passes let the client drop the old connection first, so CreateAccount has to open a new
  // one and meets the refusal.
  Passes(2);
  server->refuse = true;
  CreateAccount();
  EXPECT_EQ(ui.logonStatus,
            "Could not create: Error connecting to the server. Please try again later.");
  EXPECT_EQ(ui.loginScreen, LOGIN_SCREEN_CREATE) << "the form stays filled in";
}

TEST_F(LogonWaitingTest, ALogInWhoseConnectionEndsUnansweredSaysSo) {
  ui.loginScreen = LOGIN_SCREEN_LOGON;
  Login();
  ASSERT_NE(session.serverConnection, 0);
  server->CloseConnection();
  Passes(2);
  EXPECT_EQ(ui.logonStatus,
            "Could not login: The connection to the server was lost. Please try again later.");
  EXPECT_EQ(session.serverConnection, 0);

  // The second attempt needs a connection of its own after the first was lost. This one stays open
  // but silent, so the other message must appear.
  Login();
  backend->Advance(LOGON_ANSWER_LIMIT_MS + 1);
  Passes(1);
  EXPECT_EQ(ui.logonStatus, "Could not login: The server did not answer. Please try again later.");
}

TEST_F(LogonWaitingTest, TheClassListWaitEndsWhenTheServerCloses) {
  ui.loginScreen = LOGIN_SCREEN_INTRO;
  // The setup has filled the list; emptied, it makes StartCreate wait for a new one.
  ui.classes.clear();
  // The next connection is closed by the server before any class arrives.
  backend->OnSleep([this](uint32_t) { server->CloseConnection(); });
  const uint32_t start = backend->Now();
  StartCreate();
  // The hook closes the connection whenever the client sleeps, so it is removed as soon as the
  // wait is over.
  backend->OnSleep(nullptr);
  EXPECT_EQ(ui.logonStatus,
            "Could not create: The server closed the connection. Please try again later.");
  // The unsigned difference read as signed stays right even if the clock wraps between the two
  // readings.
  EXPECT_LT(static_cast<int32_t>(backend->Now() - start), 1000) << "no waiting out the time-out";
}

}  // namespace
}  // namespace arx::test
