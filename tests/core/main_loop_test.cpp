// The client's main loop through the headless backend: drawing and input-only
// passes, the input chain, attack expiry, the step flag before the first map,
// window closing and the command line.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/main.h"
#include "core/ClientGlobals.h"
#include "platform/headless/headless.h"
#include "support/harness.h"

namespace arx {
namespace {

// Starts a headless client with an open window and screen for each test and notes in sections the
// code sections a pass goes through. The backend pointer is borrowed from client_ and is valid
// only until TearDown resets it.
class MainLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client_.emplace();
    backend = client_->backend.get();
    Plat().window->Create(WindowSpec{});
    Plat().screen->Open(SCREEN_WIDTH, SCREEN_HEIGHT);
    // The callback holds this, so TearDown has to remove it before the fixture is destroyed.
    SetCodeSectionObserver([this](const std::string& name) { sections.push_back(name); });
  }
  void TearDown() override {
    SetCodeSectionObserver(nullptr);
    client_.reset();
  }

  std::optional<test::HeadlessClient> client_;
  HeadlessBackend* backend = nullptr;
  std::vector<std::string> sections;
};

TEST_F(MainLoopTest, DrawingPassAndInputOnlyPassAlternate) {
  session.inGame = true;
  const uint32_t start = backend->Now();

  ASSERT_TRUE(MainLoopPass());
  EXPECT_EQ(backend->FramesPresented(), 1);
  EXPECT_EQ(backend->Now() - start, 16u);
  EXPECT_TRUE(session.inputOnlyPass);
  EXPECT_EQ(sections, (std::vector<std::string>{"MAIN_LOOP", "GAME_LOOP", "DRAW_SCREEN"}));

  sections.clear();
  ASSERT_TRUE(MainLoopPass());
  EXPECT_EQ(backend->FramesPresented(), 1) << "an input-only pass draws nothing";
  // 16 ms from the drawing pass plus 1 ms from this one.
  EXPECT_EQ(backend->Now() - start, 17u) << "an input-only pass sleeps 1 ms";
  EXPECT_FALSE(session.inputOnlyPass);
  EXPECT_EQ(sections, (std::vector<std::string>{"MAIN_LOOP", "GAME_LOOP"}));

  ASSERT_TRUE(MainLoopPass());
  EXPECT_EQ(backend->FramesPresented(), 2);
}

TEST_F(MainLoopTest, SlowModeSleepsLongerAfterEachFrame) {
  char program[] = "arx";
  char slow[] = "-slow";
  char* argv[] = {program, slow};
  ApplyCommandLine(2, argv);
  session.inGame = true;
  const uint32_t start = backend->Now();
  MainLoopPass();
  // -slow halves the rate to 30 frames a second, and 1000 / 30 rounds down to 33.
  EXPECT_EQ(backend->Now() - start, 33u);
}

// Drawing passes follow deadlines, so the work of a pass does not lower the
// frame rate: a second of frames takes a second, plus the last input-only pass.
TEST_F(MainLoopTest, DrawingPassesArePacedToTheFrameRate) {
  struct Case {
    bool slow;
    int workMs;  // the cost of each frame's drawing
  };
  // Both rates run without work and with work that still fits into one frame: 10 of 16 ms, 25 of
  // 33 ms.
  for (const Case c : {Case{false, 0}, Case{false, 10}, Case{true, 0}, Case{true, 25}}) {
    ResetClientState();
    if (c.slow) {
      char program[] = "arx";
      char slow[] = "-slow";
      char* argv[] = {program, slow};
      ApplyCommandLine(2, argv);
    }
    session.inGame = true;
    SetCodeSectionObserver([&](const std::string& name) {
      if (name == "DRAW_SCREEN") backend->Advance(c.workMs);
    });
    const uint32_t start = backend->Now();
    // Every second pass draws, so twice the frame rate in passes gives one second of frames. The
    // work shows up once, not once per frame: 60 frames with 10 ms each end after 1011 ms, not
    // after 1601.
    for (int pass = 0; pass < 2 * session.framesPerSecond; ++pass) ASSERT_TRUE(MainLoopPass());
    EXPECT_EQ(backend->Now() - start, static_cast<uint32_t>(c.workMs + 1000 + 1))
        << (c.slow ? "-slow" : "normal") << ", " << c.workMs << " ms of work per frame";
  }
}

TEST_F(MainLoopTest, ALateFrameIsNotCaughtUpWithABurst) {
  session.inGame = true;
  // Captured by reference below, so later assignments change the cost of the passes that follow.
  int workMs = 0;
  SetCodeSectionObserver([&](const std::string& name) {
    if (name == "DRAW_SCREEN") backend->Advance(workMs);
  });
  MainLoopPass();
  MainLoopPass();
  workMs = 200;  // a frame far past its deadline
  MainLoopPass();
  MainLoopPass();
  workMs = 0;
  const uint32_t before = backend->Now();
  MainLoopPass();
  // The input-only pass in between has used 1 ms of the 16, which leaves 15 to wait.
  EXPECT_GE(backend->Now() - before, 15u) << "the frame after a late one came at once";
}

TEST_F(MainLoopTest, OutsideTheGameOnlyIdles) {
  // inGame is left at its initial value here, so the pass goes no further than MAIN_LOOP and
  // sleeps.
  const uint32_t start = backend->Now();
  ASSERT_TRUE(MainLoopPass());
  EXPECT_EQ(backend->FramesPresented(), 0);
  EXPECT_EQ(backend->Now() - start, 16u);
  EXPECT_EQ(sections, (std::vector<std::string>{"MAIN_LOOP"}));
}

TEST_F(MainLoopTest, OnlyClosingTheMainWindowEndsTheLoop) {
  // Two near misses come first: a close for another window id, then another kind of event for the
  // main window.
  backend->PushClose(999);
  EXPECT_TRUE(MainLoopPass());
  backend->PushWindowEvent({WINDOW_EVENT_CLOSE + 1, MAIN_WINDOW});
  EXPECT_TRUE(MainLoopPass());
  backend->PushClose(MAIN_WINDOW);
  EXPECT_FALSE(MainLoopPass());
}

TEST_F(MainLoopTest, WindowEventsAreTakenOnePerPass) {
  // If a pass emptied the whole queue, the first one would already see the main window's close and
  // return false.
  backend->PushClose(999);
  backend->PushClose(MAIN_WINDOW);
  EXPECT_TRUE(MainLoopPass());
  EXPECT_FALSE(MainLoopPass());
}

TEST_F(MainLoopTest, BeforeTheFirstMapStepsAreOnlyReadyBetweenFrames) {
  session.inGame = true;
  // Starts out true, so a false afterwards can only come from the observer during DRAW_SCREEN.
  bool stepReadyWhileDrawing = true;
  SetCodeSectionObserver([&](const std::string& name) {
    if (name == "DRAW_SCREEN") stepReadyWhileDrawing = session.stepReady;
  });
  MainLoopPass();
  EXPECT_FALSE(stepReadyWhileDrawing) << "the drawing pass sees the flag down";
  EXPECT_TRUE(session.stepReady) << "the input-only pass sees it up";

  world.currentMap = 3;
  // Lowered by hand: the drawing pass above raised it, and on a map both kinds of pass must leave
  // it down.
  session.stepReady = false;
  MainLoopPass();  // input-only
  MainLoopPass();  // drawing
  EXPECT_FALSE(session.stepReady) << "on a map the loop leaves the flag alone";
}

TEST_F(MainLoopTest, AttackFlagExpiresAfter250Ms) {
  struct Case {
    int ageMs;
    bool stillAttacking;
  };
  // The limit belongs to the expired side: at 249 ms the flag stays, at 250 it goes.
  for (const Case c : {Case{0, true}, Case{249, true}, Case{250, false}, Case{5000, false}}) {
    world.characters.assign(1, Character{});
    world.characters[0].attacking = true;
    const int32_t now = 777777;
    world.characters[0].attackTime = now - c.ageMs;
    ExpireAttackFlags(now);
    EXPECT_EQ(world.characters[0].attacking, c.stillAttacking) << "age " << c.ageMs;
  }
}

TEST_F(MainLoopTest, AttackExpirySurvivesClockWrap) {
  world.characters.assign(1, Character{});
  world.characters[0].attacking = true;
  // As a signed number this is -256, and 16 - (-256) gives the 272 ms, past the limit of 250.
  world.characters[0].attackTime = static_cast<int32_t>(0xFFFFFF00u);
  ExpireAttackFlags(static_cast<int32_t>(0x00000010u));  // 272 ms later, across the wrap
  EXPECT_FALSE(world.characters[0].attacking);
}

TEST_F(MainLoopTest, TheFirstOpenPanelTakesTheInput) {
  // The row returned while no panel is open. Lower rows win, so each panel opened below is one
  // that ranks above those already open.
  const int gameRow = 10;
  EXPECT_EQ(SelectInputChainRow(), gameRow);
  ui.inventoryOpen = true;
  EXPECT_EQ(SelectInputChainRow(), 7);
  ui.textViewerOpen = true;
  EXPECT_EQ(SelectInputChainRow(), 1) << "the text viewer outranks the inventory";
  ui.passwordPromptOpen = true;
  EXPECT_EQ(SelectInputChainRow(), 0);
  // Closes all panels again, or the password prompt would keep row 0.
  ui = InterfaceState{};
  ui.questLogOpen = true;
  EXPECT_EQ(SelectInputChainRow(), 9);
  ui.invitePromptOpen = true;
  EXPECT_EQ(SelectInputChainRow(), 2);
}

struct CommandLineCase {
  std::vector<std::string> args;
  std::string host;
  bool chatOnly;
  int fps;
  int frameDelay;
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, OnlyTheFirstArgumentCounts) {
  ResetClientState();
  const auto& c = GetParam();
  std::vector<std::string> storage = {"arx"};
  storage.insert(storage.end(), c.args.begin(), c.args.end());
  std::vector<char*> argv;
  // The pointers lead into storage, so it must be complete before this loop; growing it afterwards
  // could move the strings.
  for (auto& s : storage) argv.push_back(s.data());
  ApplyCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(session.serverHost, c.host);
  EXPECT_EQ(session.chatOnlyMode, c.chatOnly);
  EXPECT_EQ(session.framesPerSecond, c.fps);
  EXPECT_EQ(session.frameDelayMs, c.frameDelay);
}

// Words are matched exactly, so "-CHAT" is taken as a host name. An empty word keeps the default
// host, "-small" changes none of the four compared fields, and a second word is ignored even if it
// is a known switch.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineTest,
    ::testing::Values(CommandLineCase{{}, "127.0.0.1", false, 60, 16},
                      CommandLineCase{{""}, "127.0.0.1", false, 60, 16},
                      CommandLineCase{{"-chat"}, "127.0.0.1", true, 60, 16},
                      CommandLineCase{{"-slow"}, "127.0.0.1", false, 30, 33},
                      CommandLineCase{{"-small"}, "127.0.0.1", false, 60, 16},
                      CommandLineCase{{"game.example.org"}, "game.example.org", false, 60, 16},
                      CommandLineCase{{"10.1.2.3", "-slow"}, "10.1.2.3", false, 60, 16},
                      CommandLineCase{{"-CHAT"}, "-CHAT", false, 60, 16},
                      CommandLineCase{{"-slow", "-chat"}, "127.0.0.1", false, 30, 33}));

}  // namespace
}  // namespace arx
