// The SDL backend under SDL's dummy video and audio drivers (set by CTest for
// every test program): it starts, opens its window and screen, presents, loads
// fonts and sounds, and answers dialogs without blocking. Real windows are
// checked under Xvfb elsewhere.

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "platform/backend.h"
#include "platform/keys.h"
#include "platform/sdl/latin1.h"
#include "platform/sdl/sdl_keys.h"

namespace arx {
namespace {

class SdlDummy : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    backend = CreateSdlBackend();
    ASSERT_TRUE(backend->Init());
  }
  void TearDown() override { backend->Shutdown(); }
  Platform& p() { return backend->platform(); }
  std::unique_ptr<Backend> backend;
};

TEST_F(SdlDummy, OpensTheWindowAndPresents) {
  WindowSpec request;
  request.title = "Arx SP - caf\xE9";
  ASSERT_TRUE(p().window->Create(request));
  ASSERT_TRUE(p().screen->Open(800, 596));
  p().window->Resize(400, 300);  // "-small": the screen is stretched into it
  p().window->Show();
  Image& back = p().screen->BackBuffer();
  EXPECT_EQ(back.width(), 800);
  EXPECT_EQ(back.height(), 596);
  FillBox(back, Rect{0, 0, 800, 596}, Rgb(0, 0, 80));
  p().screen->Present();
  p().screen->Present();
  WindowEvent e;
  EXPECT_FALSE(p().window->PollEvent(e));
  p().window->Minimise();
  p().window->Restore();
  int x = -1, y = -1;
  p().window->Position(x, y);
}

TEST_F(SdlDummy, DevicesPollWithoutEvents) {
  ASSERT_TRUE(p().window->Create(WindowSpec{}));
  ASSERT_TRUE(p().screen->Open(800, 596));
  p().keyboard->Poll();
  EXPECT_FALSE(p().keyboard->Held(KEY_UP));
  EXPECT_FALSE(p().keyboard->Released(KEY_UP));
  p().mouse->SetPosition(400, 298);
  p().mouse->Poll();
  EXPECT_FALSE(p().mouse->Held(MouseButton::Left));
  p().mouse->Capture();
  p().mouse->ReleaseCapture();
}

TEST_F(SdlDummy, FontsSoundAndClock) {
  const FontId f = p().fonts->Load("Sylfaen", 10, true);
  EXPECT_NE(f, 0);
  EXPECT_GT(p().fonts->TextWidth(f, "Arx"), 0);
  Pcm pcm;
  pcm.rate = 22050;
  pcm.channels = 1;
  pcm.samples.assign(22050, 1000);
  EXPECT_TRUE(p().sound->Load(1, pcm));
  p().sound->SetVolume(1, 50);
  p().sound->Play(1, true);
  EXPECT_TRUE(p().sound->IsPlaying(1));
  p().sound->Stop(1);
  EXPECT_FALSE(p().sound->IsPlaying(1));
  p().sound->Release(1);
  EXPECT_FALSE(p().sound->IsLoaded(1));
  const uint32_t t0 = p().clock->Ticks();
  p().clock->Sleep(5);
  EXPECT_GE(int32_t(p().clock->Ticks() - t0), 4);
}

TEST_F(SdlDummy, DialogsDoNotBlockWithoutADisplay) {
  std::string answer = "kept";
  EXPECT_FALSE(p().system->TextPrompt("User", "Enter the username: ", "guest", answer));
  EXPECT_EQ(answer, "kept");
  EXPECT_FALSE(p().system->AskYesNoBox("Question", "Yes?"));
  // The game's own questions give way too: nobody can see the window.
  EXPECT_FALSE(p().window->HasDisplay());
  EXPECT_FALSE(p().window->ClosePending());
  p().system->MessageBox("Note", "printed to stderr");
  // Boxes asked on another thread wait for the main thread only when a box
  // can be shown.
  bool threadAnswer = true;
  std::thread other([&] {
    threadAnswer = p().system->AskYesNoBox("Question", "From a thread?");
    p().system->MessageBox("Note", "from a thread");
  });
  other.join();
  EXPECT_FALSE(threadAnswer);
  p().system->SetScreenSaver(false);
  p().system->SetScreenSaver(true);
  EXPECT_GE(p().system->Random(3), 0);
  EXPECT_FALSE(p().system->ProfileFolder().empty());
}

TEST_F(SdlDummy, RestartsAfterShutdown) {
  backend->Shutdown();
  ASSERT_TRUE(backend->Init());
  ASSERT_TRUE(p().window->Create(WindowSpec{}));
  EXPECT_TRUE(p().screen->Open(800, 120));
}

TEST(SdlKeys, SdlScancodesMapOntoSetOneCodes) {
  // SDL scancodes are USB HID usage numbers.
  struct Case {
    int sdl, code;
  } cases[] = {
      {41, KEY_ESCAPE},
      {4, KEY_A},
      {20, KEY_Q},
      {30, KEY_1},
      {39, KEY_0},
      {40, KEY_ENTER},
      {88, KEY_PAD_ENTER},
      {224, KEY_LEFT_CTRL},
      {228, 157},
      {226, KEY_LEFT_ALT},
      {230, 184},
      {82, 200},
      {81, 208},
      {80, 203},
      {79, 205},
      {75, 201},
      {78, 209},
      {99, 179},
      {89, KEY_PAD_1},
      {98, KEY_PAD_0},
      {225, 42},
      {229, 54},
      {42, KEY_BACKSPACE},
      {43, KEY_TAB},
      {44, KEY_SPACE},
      {45, KEY_MINUS},
      {46, KEY_EQUALS},
      {56, KEY_SLASH},
      {0, 0},
      {-1, 0},
      {100000, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SetOneFromSdlScancode(c.sdl), c.code) << c.sdl;
}

TEST(Latin1, RoundTripsThroughUtf8) {
  const std::string latin1 = "caf\xE9 \xFF\xC0 plain";
  EXPECT_EQ(Latin1ToUtf8(latin1), "caf\xC3\xA9 \xC3\xBF\xC3\x80 plain");
  EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8(latin1)), latin1);
  // Beyond Latin-1 and broken sequences are dropped.
  EXPECT_EQ(Utf8ToLatin1("a\xE2\x82\xAC"
                         "b\xC3"),
            "ab");
  EXPECT_EQ(Utf8ToLatin1("\x80x"), "x");
}

}  // namespace
}  // namespace arx
