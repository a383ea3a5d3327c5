// The start-up sequence end to end on the headless platform: the order of its
// code sections, the window it opens, and what closing the window during the
// log-on stage does.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/main.h"
#include "core/ClientGlobals.h"
#include "platform/headless/headless.h"
#include "render/assets_test_folder.h"
#include "support/harness.h"

namespace arx {
namespace {

// Puts the four sheet pictures into a game folder; both tests that run the whole client need this
// done before the start.
void WriteMinimalSheets(const test::GameFolder& folder) {
  for (const char* sheet : {"tiles.png", "sprites.png", "objects.png", "effects.png"})
    folder.WritePicture(sheet, test::Sheet(96, 96));
}

// Runs the client with the window close already queued, so the log-on stage
// ends the process at once. The sections go to stderr for the death-test
// matcher.
[[noreturn]] void StartAndCloseDuringLogon(const char* argument) {
  test::GameFolder folder;
  WriteMinimalSheets(folder);
  auto backend = CreateHeadless();
  backend->PushClose(MAIN_WINDOW);
  // Sections are printed without line breaks, so the whole start-up can be matched as one run of
  // bracketed names.
  SetCodeSectionObserver(
      [](const std::string& name) { std::fprintf(stderr, "[%s]", name.c_str()); });
  char program[] = "arx";
  std::string arg = argument;
  char* argv[] = {program, arg.data(), nullptr};
  // An empty argument gives a count of 1, which leaves the program name alone on the command line.
  RunClient(*backend, arg.empty() ? 1 : 2, argv);
  std::fprintf(stderr, "log-on stage returned");
  // Reached only if the client returns instead of ending the process; the test expects code 0, so
  // 3 fails it.
  std::exit(3);
}

TEST(StartupTest, SectionsComeInOrderAndClosingDuringLogonEndsAtOnce) {
  // EXPECT_EXIT runs the client in a child process, so its exit does not end the test run. The
  // closing [^E]*$ lets no capital E follow INIT_LOGIN_LOOP, so a later section such as GAME_LOOP
  // or DRAW_SCREEN breaks the match.
  EXPECT_EXIT(StartAndCloseDuringLogon(""), ::testing::ExitedWithCode(0),
              "\\[INIT_NETWORK\\]\\[INIT_SPRITE\\]\\[INIT_KEYBOARD\\]\\[INIT_MOUSE\\]"
              "\\[INIT_SOUND\\]\\[INIT_DECODERS\\]\\[LOAD_SETTINGS\\]\\[INIT_GAMEWINDOW\\]"
              "\\[LOAD_FONTS\\]\\[LOAD_GRAPHICS\\]\\[LOAD_SOUNDS\\]\\[START_TASKS\\]"
              "\\[CREATE_UPDATE_THREAD\\]\\[INIT_CLEAR_MAP\\]\\[INIT_LOGIN_LOOP\\][^E]*$");
}

// Leaves the game folder to the caller, unlike StartAndCloseDuringLogon, because the test looks
// into it after this process has ended.
[[noreturn]] void RunWithCloseQueued() {
  auto backend = CreateHeadless();
  backend->PushClose(MAIN_WINDOW);
  char program[] = "arx";
  char* argv[] = {program, nullptr};
  RunClient(*backend, 1, argv);
  std::exit(3);
}

TEST(StartupTest, ClosingDuringLogonSavesNoSettings) {
  test::GameFolder folder;  // the forked client runs in its working folder
  WriteMinimalSheets(folder);
  EXPECT_EXIT(RunWithCloseQueued(), ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(std::filesystem::exists(folder.Root() / "client" / "settings.ini"));
}

// Holds a headless client but opens no window, since opening it is what the tests check.
class StartupWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client_.emplace();
    backend = client_->backend.get();
  }
  void TearDown() override { client_.reset(); }
  std::optional<test::HeadlessClient> client_;
  HeadlessBackend* backend = nullptr;
};

TEST_F(StartupWindowTest, NormalWindowIsBorderlessAndHiddenUntilShown) {
  ASSERT_TRUE(OpenGameWindow(false));
  const auto& window = backend->WindowState();
  EXPECT_TRUE(window.created);
  EXPECT_FALSE(window.visible);
  EXPECT_TRUE(window.request.borderless);
  EXPECT_EQ(window.request.id, MAIN_WINDOW);
  EXPECT_EQ(window.width, 800);
  EXPECT_EQ(window.height, 596);
  // rfind with position 0 can match only at the start, which makes this a prefix check.
  EXPECT_EQ(window.request.title.rfind("Arx SP - ", 0), 0u);
  EXPECT_NE(window.request.title.find(" 0.90.2SP - Build: 49"), std::string::npos);
  EXPECT_EQ(Plat().screen->BackBuffer().width(), 800);
  EXPECT_EQ(Plat().screen->BackBuffer().height(), 596);
}

// The flag shrinks the window alone. The back buffer keeps 800 x 596, so drawing coordinates do
// not change with the window size.
TEST_F(StartupWindowTest, SmallWindowKeepsTheFullScreen) {
  ASSERT_TRUE(OpenGameWindow(true));
  EXPECT_EQ(backend->WindowState().width, 400);
  EXPECT_EQ(backend->WindowState().height, 300);
  EXPECT_EQ(Plat().screen->BackBuffer().width(), 800);
  EXPECT_EQ(Plat().screen->BackBuffer().height(), 596);
}

TEST_F(StartupWindowTest, ChatOnlyWindowHasACaption) {
  // Has to be set before the window opens, because the caption and the height depend on it; the
  // back buffer shrinks to 120 rows as well.
  session.chatOnlyMode = true;
  ASSERT_TRUE(OpenGameWindow(false));
  const auto& window = backend->WindowState();
  EXPECT_FALSE(window.request.borderless);
  EXPECT_EQ(window.request.title, "Arx");
  EXPECT_EQ(window.height, 120);
  EXPECT_EQ(Plat().screen->BackBuffer().height(), 120);
}

}  // namespace
}  // namespace arx
