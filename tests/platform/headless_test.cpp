/*
 * Exercises a platform backend that works in memory, so code using the platform can be tested
 * without a display, sound or a user. Tests call the ordinary interfaces through Plat() and read
 * the results back from the backend, which records frames, sounds, dialogs and started programs.
 * In the other direction they feed it window events, scripted answers, a random seed and the
 * passing of time. Playback follows the same fake clock that Sleep and Advance move. The backend
 * has to be initialised before its platform is installed, and the platform is taken out again
 * before the backend is destroyed.
 */
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

#include <thread>

namespace arx {
namespace {

class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend->Init());
    SetPlatform(backend->platform());
  }
  // Plat() is shared by the whole process and holds pointers into this backend. The member is
  // destroyed after TearDown, so without the reset they would dangle until the next test installs
  // its own.
  void TearDown() override { SetPlatform(Platform{}); }
  std::unique_ptr<HeadlessBackend> backend = CreateHeadless();
};

TEST_F(Headless, SleepAdvancesTheFakeClock) {
  Clock& clock = *Plat().clock;
  const uint32_t start = clock.Ticks();
  EXPECT_EQ(start, HeadlessBackend::START_TICKS);
  clock.Sleep(16);
  backend->Advance(4);
  EXPECT_EQ(clock.Ticks() - start, 20u);
  std::vector<uint32_t> seen;
  // The callback gets the time after the sleep: 16 + 4 + 1 gives start + 21. It refers to the
  // local vector, which must outlive every later Sleep in this test.
  backend->OnSleep([&](uint32_t now) { seen.push_back(now); });
  clock.Sleep(1);
  EXPECT_EQ(seen, std::vector<uint32_t>{start + 21});
  // This is 16 ticks short of the 32-bit limit, so sleeping 32 ends at 16.
  backend->SetTime(0xFFFFFFF0u);
  clock.Sleep(32);
  EXPECT_EQ(clock.Ticks(), 16u);  // wraps at 32 bits
}

TEST_F(Headless, WindowEventsComeOneAtATime) {
  Window& window = *Plat().window;
  ASSERT_TRUE(window.Create(WindowSpec{}));
  EXPECT_FALSE(backend->WindowState().visible);
  window.Show();
  window.Resize(400, 300);
  EXPECT_TRUE(backend->WindowState().visible);
  EXPECT_EQ(backend->WindowState().width, 400);
  // An explicit id is passed through as given, while the call without one uses the created
  // window's id, 1000. Events come out in the order they were pushed.
  backend->PushClose(999);
  backend->PushClose();
  WindowEvent e;
  ASSERT_TRUE(window.PollEvent(e));
  EXPECT_EQ(e.windowId, 999);
  ASSERT_TRUE(window.PollEvent(e));
  EXPECT_EQ(e.code, WINDOW_EVENT_CLOSE);
  EXPECT_EQ(e.windowId, 1000);
  EXPECT_FALSE(window.PollEvent(e));
}

TEST_F(Headless, PresentKeepsTheFrame) {
  Screen& screen = *Plat().screen;
  ASSERT_TRUE(screen.Open(800, 596));
  FillBox(screen.BackBuffer(), Rect{0, 0, 10, 10}, Rgb(1, 2, 3));
  screen.Present();
  // Painting over the back buffer after Present shows that Frame is a copy and not a view of the
  // buffer.
  FillBox(screen.BackBuffer(), Rect{0, 0, 10, 10}, 0);
  EXPECT_EQ(backend->FramesPresented(), 1);
  EXPECT_EQ(backend->Frame().at(5, 5), Rgb(1, 2, 3));
  EXPECT_EQ(backend->Frame().width(), 800);
}

TEST_F(Headless, SoundIsRecordedWithVolumesAndPlayingTime) {
  Sound& sound = *Plat().sound;
  Pcm oneSecond;
  // 1000 mono samples at 1000 per second last exactly 1000 ms, which the 999 + 1 steps below rely
  // on.
  oneSecond.rate = 1000;
  oneSecond.channels = 1;
  oneSecond.samples.assign(1000, 5);
  ASSERT_TRUE(sound.Load(1, oneSecond));
  ASSERT_TRUE(sound.Load(3, oneSecond));
  EXPECT_FALSE(sound.Load(4, Pcm{}));
  // Volumes are capped at 100, both in the slot and in the log.
  sound.SetVolume(1, 150);
  sound.Play(1, true);
  sound.Play(3, false);
  EXPECT_EQ(backend->SlotVolume(1), 100);
  EXPECT_TRUE(backend->SlotLooping(1));
  backend->Advance(999);
  EXPECT_TRUE(sound.IsPlaying(3));
  backend->Advance(1);
  EXPECT_FALSE(sound.IsPlaying(3));
  EXPECT_TRUE(sound.IsPlaying(1));
  sound.Stop(1);
  EXPECT_FALSE(sound.IsPlaying(1));
  sound.Release(1);
  EXPECT_FALSE(sound.IsLoaded(1));
  sound.Play(1, false);  // released: ignored
  using E = HeadlessBackend::SoundEvent;
  std::vector<E::Kind> kinds;
  for (const E& e : backend->SoundLog()) kinds.push_back(e.kind);
  // The refused empty load, the Play after Release and the natural end of slot 3 leave no entry.
  EXPECT_EQ(kinds, (std::vector<E::Kind>{E::LOAD, E::LOAD, E::VOLUME, E::PLAY, E::PLAY, E::STOP,
                                         E::RELEASE}));
  EXPECT_EQ(backend->SoundLog()[2].volume, 100);
  // Entry 5 is the STOP, stamped after the 999 + 1 ms advanced above.
  EXPECT_EQ(backend->SoundLog()[5].at, HeadlessBackend::START_TICKS + 1000);
}

TEST_F(Headless, DialogsAreAnsweredFromTheScriptAndRecorded) {
  System& sys = *Plat().system;
  backend->AnswerYesNo({true});
  // Answers are used up in order; nullopt plays a user who cancels, so that TextPrompt returns
  // false.
  backend->AnswerPrompts({"Bob", std::nullopt});
  sys.MessageBox("Error", "Missing file");
  EXPECT_TRUE(sys.AskYesNoBox("Update", "Update now?"));
  EXPECT_FALSE(sys.AskYesNoBox("Update", "Again?"));  // script ran out
  std::string answer = "unchanged";
  EXPECT_TRUE(sys.TextPrompt("User", "Enter the username: ", "guest", answer));
  EXPECT_EQ(answer, "Bob");
  EXPECT_FALSE(sys.TextPrompt("Password", "Enter the password: ", "", answer));
  // Message, questions and prompts share one list in call order, so index 3 is the first prompt.
  ASSERT_EQ(backend->Dialogs().size(), 5u);
  EXPECT_EQ(backend->Dialogs()[0].title, "Error");
  EXPECT_EQ(backend->Dialogs()[0].text, "Missing file");
  EXPECT_EQ(backend->Dialogs()[3].initial, "guest");

  EXPECT_TRUE(sys.OpenAddress("http://example.invalid/x"));
  EXPECT_TRUE(sys.StartProgram("../autoupdate.exe", {"-a"}, "../"));
  ASSERT_EQ(backend->StartedPrograms().size(), 1u);
  EXPECT_EQ(backend->StartedPrograms()[0].args, std::vector<std::string>{"-a"});
  EXPECT_EQ(backend->StartedPrograms()[0].workingFolder, "../");
  sys.SetScreenSaver(false);
  EXPECT_FALSE(backend->ScreenSaverEnabled());
}

TEST_F(Headless, ThreadsRunAsTheTestChooses) {
  System& sys = *Plat().system;
  int ran = 0;
  backend->SetThreadMode(HeadlessBackend::ThreadMode::HOLD);
  sys.StartThread([&] { ++ran; });
  EXPECT_EQ(ran, 0);
  // Held work runs when asked for, and the call returns how many pieces ran. INLINE work is
  // finished before StartThread returns.
  EXPECT_EQ(backend->RunHeldThreads(), 1);
  EXPECT_EQ(ran, 1);
  backend->SetThreadMode(HeadlessBackend::ThreadMode::INLINE);
  sys.StartThread([&] { ++ran; });
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(backend->ThreadsStarted(), 2);
}

TEST_F(Headless, RandomIsSeededAndBounded) {
  System& sys = *Plat().system;
  backend->SeedRandom(7);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(sys.Random(10));
  // The same seed restarts the same sequence, so all 20 values must repeat.
  backend->SeedRandom(7);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(sys.Random(10), first[i]);
  for (int v : first) EXPECT_TRUE(v >= 0 && v < 10);
  // A bound of 0 leaves no valid range and gives 0.
  EXPECT_EQ(sys.Random(0), 0);
  EXPECT_EQ(sys.VolumeSerial(), 0x1A2B3C4Du);
  EXPECT_FALSE(sys.ProfileFolder().empty());
}

}  // namespace
}  // namespace arx
