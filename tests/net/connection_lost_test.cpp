// A lost game connection in the game: noticed (the server closes, falls
// silent, or a write fails), shown at once in the chat and in the overlay,
// brought back by attempts on a back-off schedule, logged in again with the
// fingerprint held for the run, and either resumed or refused back to the
// title screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/main.h"
#include "app/startup_tasks.h"
#include "common/password_fingerprint.h"
#include "core/ClientGlobals.h"
#include "core/TaskList.h"
#include "core/chat_log.h"
#include "core/connection.h"
#include "core/logon.h"
#include "core/questions.h"
#include "net/ClientLogon.h"
#include "net/reconnect.h"
#include "net/senders.h"
#include "platform/keys.h"
#include "support/logon_fixture.h"

namespace arx::test {
namespace {

// Starts each test logged in and playing against a scripted server on fake time. The tests then
// break the connection through `server`, run main-loop passes and read the outcome from the global
// session, ui and prefs.
class ConnectionLostTest : public LogonTest {
 protected:
  void SetUp() override {
    LogonTest::SetUp();
    ASSERT_TRUE(Plat().window->Create(WindowSpec{}));
    RegisterStartupTasks();
    session.userName = "Aria";
    session.password = "secret";
    // Must be set before Login(), since the script is played when the connection is made. It stays
    // in force for later connections too, so a reconnect succeeds unless a test clears it.
    server->SendOnConnect(FromServer::LOGIN_RESULT, {"1"});
    Login();
    Passes(1);
    ASSERT_TRUE(session.inGame);
    // Takes the log-in messages out of the record, so that later calls return just what was sent
    // after this point.
    server->Received();
    // This line, the macro and the open inventory are traces of play that the tests look for after
    // a resume or a return to the title screen.
    AddChatLine("a line from before", CHAT_PLAYER);
    prefs.macros[0] = "/say hello";
    ui.inventoryOpen = true;
  }

  // Main-loop passes until `done` holds or `limitMs` of fake time went by.
  // `extraMs` more of fake time go by with each pass, for long waits.
  bool PlayUntil(const std::function<bool()>& done, int limitMs = 5000, int extraMs = 0) {
    // The unsigned difference cast to signed stays right when the millisecond clock wraps. With
    // extraMs at 0 the passes themselves have to move the clock, or a condition that never holds
    // would loop forever.
    const uint32_t start = backend->Now();
    while (!done()) {
      if (static_cast<int32_t>(backend->Now() - start) > limitMs) return false;
      if (!MainLoopPass()) return false;
      backend->Advance(extraMs);
    }
    return true;
  }

  // A drawing pass, so that the back buffer holds a fresh frame.
  const Image& DrawnFrame() {
    // A pass marked as input only would leave the old frame in the buffer. The result refers to
    // the live back buffer, so later passes draw over it.
    session.inputOnlyPass = false;
    MainLoopPass();
    return Plat().screen->BackBuffer();
  }

  static bool ChatHas(const std::string& part) {
    return std::any_of(ui.chatLog.begin(), ui.chatLog.end(), [&](const ChatLine& line) {
      return line.text.find(part) != std::string::npos;
    });
  }

  static bool OverlayPixels(const Image& frame) {
    // Samples the panel's corner, a point 3 pixels inside it and a point in the button. The places
    // follow the layout functions, but the colours are fixed here and have to change together with
    // the drawing.
    const OverlayBox panel = OverlayPanel(frame.width(), frame.height());
    const OverlayBox button = OverlayTitleButton(frame.width(), frame.height());
    return frame.at(panel.x, panel.y) == Rgb(170, 170, 170) &&
           frame.at(panel.x + 3, panel.y + 3) == Rgb(16, 16, 24) &&
           frame.at(button.x + 2, button.y + 2) == Rgb(70, 70, 90);
  }

  static int CountSent(const std::vector<SentMessage>& sent, ToServer opcode) {
    return static_cast<int>(std::count_if(
        sent.begin(), sent.end(), [&](const SentMessage& m) { return m.opcode == opcode; }));
  }
};

TEST_F(ConnectionLostTest, EveryKindOfLossShowsTheOverlayAndALineAtOnce) {
  struct Case {
    const char* what;
    std::function<void(ScriptedServerTcp&)> lose;
    const char* reason;
    int limitMs;
  };
  const Case cases[] = {
      {"the server closes its end", [](ScriptedServerTcp& server) { server.CloseConnection(); },
       "the server closed the connection", 200},
      {"a write fails",
       [](ScriptedServerTcp& server) {
         // Failing sends go unnoticed until something is written, so the chat line supplies that
         // write.
         server.failSends = true;
         msg::Say("into the void");
       },
       "could not send to the server", 200},
      // Keepalives go out every 10 s; the server once answered one, then
      // nothing more comes.
      {"the server falls silent",
       [](ScriptedServerTcp& server) { server.Send(FromServer::KEEPALIVE_ECHO, {}); },
       "no answer from the server", SERVER_SILENCE_LIMIT_MS + 11000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework set up the fixture once for the whole test; doing it again by hand gives each
    // case a fresh game and connection.
    TearDown();
    SetUp();
    // Set after SetUp(), whose own log-in needs a server that accepts.
    server->refuse = true;  // no attempt succeeds while we look
    c.lose(*server);
    const uint32_t lostFrom = backend->Now();
    // The limit also sets the pace: 200 / 1000 is 0 extra milliseconds for the quick losses, while
    // the long silence moves on by limitMs / 1000 per pass and so needs about a thousand passes at
    // most.
    ASSERT_TRUE(PlayUntil([] { return ConnectionOverlayShown(); }, c.limitMs, c.limitMs / 1000));
    EXPECT_EQ(session.serverConnection, 0);
    EXPECT_EQ(session.link.reason, c.reason);
    EXPECT_TRUE(ChatHas("Connection to the server lost")) << "a clear line in the chat";
    EXPECT_TRUE(OverlayPixels(DrawnFrame()));
    // The std::string makes this a comparison of text; two const char pointers would be compared
    // by address.
    if (std::string(c.reason) == "no answer from the server") {
      EXPECT_GE(static_cast<int32_t>(backend->Now() - lostFrom), SERVER_SILENCE_LIMIT_MS);
      EXPECT_GE(CountSent(server->Received(), ToServer::KEEPALIVE), 3)
          << "keepalives went out while the server was silent";
    }
  }
}

TEST_F(ConnectionLostTest, AQuietServerThatNeverAnsweredKeepalivesIsNotGivenUp) {
  // A server that does not answer KEEPALIVE may simply have nothing to say.
  const uint32_t start = backend->Now();
  // Eight steps of 10,000 ms make 80,000 ms, which has to exceed twice the silence limit for the
  // check below to hold.
  for (int i = 0; i < 8; ++i) {
    backend->Advance(10000);
    MainLoopPass();
    MainLoopPass();
  }
  EXPECT_GT(static_cast<int32_t>(backend->Now() - start), 2 * SERVER_SILENCE_LIMIT_MS);
  EXPECT_FALSE(ConnectionOverlayShown());
  // One that answers within the limit is kept as well.
  server->Send(FromServer::KEEPALIVE_ECHO, {});
  for (int i = 0; i < 8; ++i) {
    backend->Advance(10000);
    // Each echo arrives one step after the last, well before the silence limit, and so restarts
    // the wait.
    server->Send(FromServer::KEEPALIVE_ECHO, {});
    MainLoopPass();
    MainLoopPass();
  }
  EXPECT_FALSE(ConnectionOverlayShown());
  EXPECT_NE(session.serverConnection, 0);
}

TEST_F(ConnectionLostTest, AttemptsBackOffFromOneSecondDoublingToThirtyWithBoundedJitter) {
  server->refuse = true;
  server->CloseConnection();
  MainLoopPass();
  ASSERT_TRUE(ConnectionOverlayShown());
  // The attempts are driven by hand, a millisecond at a time.
  uint32_t now = backend->Now();
  const uint32_t lostAt = now;
  std::vector<int32_t> gaps;
  uint32_t previous = lostAt;
  const int connectsBefore = server->connects;
  while (gaps.size() < 9) {
    // Time is passed in as an argument, so the backend's clock can stand still while `now` moves
    // on alone.
    ReconnectStep(now);
    // One more connect than recorded gaps means that this very step made an attempt; its gap runs
    // from the previous attempt, or from the loss for the first.
    if (server->connects - connectsBefore > static_cast<int>(gaps.size())) {
      gaps.push_back(static_cast<int32_t>(now - previous));
      previous = now;
      EXPECT_EQ(session.link.attempts, static_cast<int32_t>(gaps.size()));
    }
    ++now;
    // The nine waits add up to at most 151,000 ms, so this bound is reached only if the attempts
    // have stopped.
    ASSERT_LT(static_cast<int32_t>(now - lostAt), 300000) << "attempts stopped";
  }
  const int32_t bases[] = {1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000, 30000};
  bool jittered = false;
  for (size_t i = 0; i < gaps.size(); ++i) {
    EXPECT_LE(gaps[i], bases[i]) << "attempt " << i + 1;
    // Jitter only shortens a wait, by up to a quarter: the fifth attempt comes 12,000 to 16,000 ms
    // after the fourth.
    EXPECT_GE(gaps[i], bases[i] - bases[i] / 4) << "attempt " << i + 1;
    // A single gap may happen to equal its base, so one that differs is enough.
    jittered = jittered || gaps[i] != bases[i];
  }
  EXPECT_TRUE(jittered) << "no two clients should knock in step";
}

TEST(ReconnectDelay, DoublesFromOneSecondToThirtyAndTakesOffAtMostAQuarter) {
  // Jitter is held between 0 and a quarter of the base: 9999 on 1000 ms takes off 250, and -5
  // takes off nothing. Attempt 0 counts as the first, and attempt 40 stays at 30,000 although
  // doubling that often would overflow 32 bits.
  const struct {
    int32_t attempt, jitter, expected;
  } cases[] = {{1, 0, 1000},     {2, 0, 2000},   {3, 0, 4000},  {5, 0, 16000},
               {6, 0, 30000},    {40, 0, 30000}, {1, 250, 750}, {1, 9999, 750},
               {6, 7500, 22500}, {6, -5, 30000}, {0, 0, 1000}};
  for (const auto& c : cases)
    EXPECT_EQ(ReconnectDelayMs(c.attempt, c.jitter), c.expected)
        << "attempt " << c.attempt << " jitter " << c.jitter;
}

TEST_F(ConnectionLostTest, TheClientLogsInAgainWithItsFingerprintAndPlayResumes) {
  // Worked out before the password is cleared, since the log-in message is compared with it below.
  const std::string fingerprint = PasswordFingerprint("secret");
  session.password.clear();  // only the fingerprint is held for the run
  server->CloseConnection();
  ASSERT_TRUE(PlayUntil([] { return ConnectionOverlayShown(); }, 200));
  const int connectsBefore = server->connects;

  // The first wait is at most 1000 ms, so 3000 leaves time for the connect and the answer.
  ASSERT_TRUE(PlayUntil([] { return !ConnectionOverlayShown(); }, 3000));
  EXPECT_EQ(server->connects, connectsBefore + 1);
  const std::vector<SentMessage> sent = server->Received();
  ASSERT_FALSE(sent.empty());
  // The log-in has to come first on the new connection, ahead of anything the resumed game sends.
  EXPECT_EQ(sent.front().opcode, ToServer::LOGIN);
  EXPECT_EQ(sent.front().fields, (std::vector<std::string>{"Aria", fingerprint, "0.90.2SP"}));

  EXPECT_TRUE(session.inGame);
  EXPECT_TRUE(ChatHas("a line from before")) << "the chat log is kept";
  EXPECT_TRUE(ChatHas("restored"));
  EXPECT_EQ(prefs.macros[0], "/say hello");
  EXPECT_TRUE(ui.inventoryOpen) << "open panels stay open";
  EXPECT_FALSE(OverlayPixels(DrawnFrame()));

  msg::Say("back again");
  const std::vector<SentMessage> after = server->Received();
  ASSERT_EQ(CountSent(after, ToServer::SAY), 1) << "what is said after resuming reaches the server";
}

TEST_F(ConnectionLostTest, ALogInLeftUnansweredCountsAsAFailedAttempt) {
  // The server still accepts the connection but no longer answers the log-in, so the link gets as
  // far as LINK_LOGGING_IN and must time out there.
  server->ClearOnConnect();
  server->CloseConnection();
  ASSERT_TRUE(PlayUntil([] { return session.link.state == LINK_LOGGING_IN; }, 3000));
  ASSERT_TRUE(
      PlayUntil([] { return session.link.state == LINK_WAITING; }, RELOGIN_ANSWER_LIMIT_MS + 1000));
  EXPECT_EQ(session.serverConnection, 0);
  EXPECT_EQ(session.link.attempts, 1);
  EXPECT_TRUE(ConnectionOverlayShown());
}

TEST_F(ConnectionLostTest, ARefusedLogInOnReconnectGoesBackToTheTitleScreenWithTheReason) {
  const struct {
    const char* code;
    const char* status;
  } cases[] = {{"2", "Login Failed - User does not exist."},
               {"9", "Login Failed - An unknown error occurred."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    TearDown();
    SetUp();
    // Without this the accepting "1" from SetUp() would still be in the script beside the refusal.
    server->ClearOnConnect();
    server->SendOnConnect(FromServer::LOGIN_RESULT, {c.code});
    server->CloseConnection();
    ASSERT_TRUE(PlayUntil([] { return session.link.titleRequested; }, 3000));
    EXPECT_EQ(ui.logonStatus, c.status);

    // The reconnect code merely raises titleRequested; the test does the leaving itself, which
    // also has to take the flag down.
    LeaveGameForTitleScreen();
    EXPECT_FALSE(session.inGame);
    EXPECT_EQ(session.serverConnection, 0);
    EXPECT_EQ(ui.loginScreen, LOGIN_SCREEN_INTRO);
    EXPECT_EQ(ui.logonStatus, c.status) << "the reason stays on the title screen";
    EXPECT_FALSE(ui.inventoryOpen);
    EXPECT_FALSE(session.link.titleRequested);
    EXPECT_TRUE(ChatHas("a line from before"));
  }
}

// "0" also means "already online": a client that notices the loss before the
// server does is refused until the server's takeover lets the old session go.
TEST_F(ConnectionLostTest, AlreadyOnlineAfterALossIsTriedAgainUntilTheServerLetsGo) {
  server->ClearOnConnect();
  server->SendOnConnect(FromServer::LOGIN_RESULT, {"0"});
  server->CloseConnection();
  ASSERT_TRUE(PlayUntil([] { return ConnectionOverlayShown(); }, 200));
  const int connectsBefore = server->connects;
  // Three attempts need at most 1000 + 2000 + 4000 ms of waiting, well within the limit. Reaching
  // them shows that "0" did not end the retries.
  ASSERT_TRUE(PlayUntil([&] { return server->connects >= connectsBefore + 3; }, 20000, 20));
  EXPECT_FALSE(session.link.titleRequested) << ui.logonStatus;
  EXPECT_TRUE(ConnectionOverlayShown());

  server->ClearOnConnect();
  server->SendOnConnect(FromServer::LOGIN_RESULT, {"1"});
  // The wait already running may be a long one, up to 30,000 ms, hence the larger limit.
  ASSERT_TRUE(PlayUntil([] { return !ConnectionOverlayShown(); }, 40000, 20));
  EXPECT_FALSE(session.link.titleRequested);
  EXPECT_TRUE(ChatHas("restored"));
}

TEST_F(ConnectionLostTest, AlreadyOnlineStillAMinuteAfterTheLossEndsAtTheTitleScreen) {
  server->ClearOnConnect();
  server->SendOnConnect(FromServer::LOGIN_RESULT, {"0"});
  server->CloseConnection();
  // Taken before the client has noticed the loss, so the time measured below includes the whole
  // takeover window.
  const uint32_t lostFrom = backend->Now();
  ASSERT_TRUE(
      PlayUntil([] { return session.link.titleRequested; }, 3 * RELOGIN_TAKEOVER_WINDOW_MS, 50));
  EXPECT_GE(static_cast<int32_t>(backend->Now() - lostFrom), RELOGIN_TAKEOVER_WINDOW_MS);
  EXPECT_GE(server->connects, 4) << "it kept trying";
  EXPECT_EQ(ui.logonStatus, "Login Failed - Incorrect password Or the user is already logged in.");
}

// A blocking question (here the inn's) holds the main thread inside the
// PROMPT's handler; the server's keepalive echoes wait unread meanwhile.
TEST_F(ConnectionLostTest, AQuestionLeftOpenPastTheSilenceLimitKeepsTheConnection) {
  server->Send(FromServer::KEEPALIVE_ECHO, {});
  // The first echo has to be read before the question opens: silence counts as a loss only for a
  // server known to answer keepalives.
  ASSERT_TRUE(PlayUntil([] { return session.link.serverEchoes; }, 200));
  const int connectsBefore = server->connects;
  const auto thinkItOver = [this] {
    // Runs 5000 ms at a time until the silence limit is passed. No main-loop pass happens in here,
    // so the echoes pile up unread, as they would behind an open dialog.
    for (int waited = 0; waited < SERVER_SILENCE_LIMIT_MS + 5000; waited += 5000) {
      backend->Advance(5000);
      RunDueTasks(backend->Now());  // the dialog's loop keeps the keepalives going
      server->Send(FromServer::KEEPALIVE_ECHO, {});
    }
  };
  // The first callback answers yes/no questions and the second text questions; both let the same
  // long time go by before they answer.
  AnswerQuestionsWith(
      [&](std::string_view) {
        thinkItOver();
        return true;
      },
      [&](std::string_view, std::string_view, int32_t, bool) {
        thinkItOver();
        return std::string("Bob");
      });
  for (const char* kind : {"yesno", "text"}) {
    SCOPED_TRACE(kind);
    server->Send(FromServer::PROMPT, {"7", kind, "Rest at the inn for 10 silver?"});
    // The first passes may be held up inside the PROMPT's handler; the later ones read the waiting
    // echoes, which must count before the silence is judged.
    for (int i = 0; i < 4; ++i) MainLoopPass();
    EXPECT_FALSE(ConnectionOverlayShown()) << session.link.reason;
    EXPECT_EQ(server->connects, connectsBefore);
    EXPECT_EQ(CountSent(server->Received(), ToServer::PROMPT_REPLY), 1);
  }
  // Silence after the question still counts.
  ASSERT_TRUE(
      PlayUntil([] { return ConnectionOverlayShown(); }, SERVER_SILENCE_LIMIT_MS + 11000, 20));
  EXPECT_EQ(session.link.reason, "no answer from the server");
}

// A host that drops packets makes a connect hang until it gives up.
TEST_F(ConnectionLostTest, AnAttemptThatHangsKeepsTheOverlayDrawnAndEscapeCancelsIt) {
  // The connect is now neither accepted nor refused, so it stays under way while passes go on.
  server->dropPackets = true;
  server->CloseConnection();
  ASSERT_TRUE(PlayUntil([] { return ConnectionOverlayShown(); }, 200));
  const int connectsBefore = server->connects;
  ASSERT_TRUE(PlayUntil([&] { return server->connects > connectsBefore; }, 3000));
  const int presented = backend->FramesPresented();
  // Five more frames within 1000 ms show that the pending connect does not block the main loop.
  ASSERT_TRUE(PlayUntil([&] { return backend->FramesPresented() >= presented + 5; }, 1000));
  EXPECT_EQ(server->connectsGivenUp, 0) << "frames came while the connect was under way";

  backend->Tap(KEY_ESCAPE);
  ASSERT_TRUE(PlayUntil([] { return session.link.titleRequested; }, 200));
  EXPECT_EQ(server->connectsGivenUp, 0) << "Escape was seen while the connect hung";
  LeaveGameForTitleScreen();
  EXPECT_EQ(server->connectsCancelled, 1) << "leaving gives the hanging connect up";
  EXPECT_EQ(session.serverConnection, 0);
}

// A connect that hangs and then fails counts as a failed attempt; the next
// one is made on the back-off schedule and can succeed.
TEST_F(ConnectionLostTest, AHungConnectThatFailsIsFollowedByTheNextAttempt) {
  server->dropPackets = true;
  server->CloseConnection();
  // Covers the first wait and the whole time that the connect hangs before it fails.
  ASSERT_TRUE(PlayUntil([&] { return server->connectsGivenUp == 1; }, 10000, 20));
  EXPECT_TRUE(ConnectionOverlayShown());
  EXPECT_EQ(session.link.attempts, 1);
  // Lifted before the second attempt, which is due at most 2000 ms after the first has failed.
  server->dropPackets = false;
  ASSERT_TRUE(PlayUntil([] { return !ConnectionOverlayShown(); }, 10000, 20));
  EXPECT_TRUE(ChatHas("restored"));
}

TEST_F(ConnectionLostTest, TheOverlayLeadsToTheTitleScreenByEscapeOrItsButtonAndEnterRetries) {
  server->refuse = true;
  server->CloseConnection();
  ASSERT_TRUE(PlayUntil([] { return ConnectionOverlayShown(); }, 200));
  const Image& frame = Plat().screen->BackBuffer();
  const OverlayBox button = OverlayTitleButton(frame.width(), frame.height());

  // A click beside the button does nothing; the game keys stay still.
  backend->MoveMouse(button.x - 5, button.y - 5);
  backend->Click(MouseButton::Left);
  // The inventory is open from SetUp(), so a key that got through to the game would close it and
  // be noticed.
  backend->Tap(KEY_I);
  for (int i = 0; i < 4; ++i) MainLoopPass();
  EXPECT_FALSE(session.link.titleRequested);
  EXPECT_TRUE(ui.inventoryOpen) << "I did not reach the game keys";

  const int connects = server->connects;
  backend->Tap(KEY_ENTER);
  for (int i = 0; i < 3; ++i) MainLoopPass();
  // Attempts are still refused, so the overlay stays up and the same run can go on to try the
  // button.
  EXPECT_EQ(server->connects, connects + 1) << "Enter tries at once";
  EXPECT_FALSE(session.link.titleRequested);

  backend->MoveMouse(button.x + button.width / 2, button.y + button.height / 2);
  backend->Click(MouseButton::Left);
  for (int i = 0; i < 4; ++i) MainLoopPass();
  EXPECT_TRUE(session.link.titleRequested) << "the button";

  // Lowered by hand because the game is not left here; otherwise the button's request would hide
  // whether Escape makes its own.
  session.link.titleRequested = false;
  backend->Tap(KEY_ESCAPE);
  for (int i = 0; i < 2; ++i) MainLoopPass();
  EXPECT_TRUE(session.link.titleRequested) << "Escape";
}

}  // namespace
}  // namespace arx::test
