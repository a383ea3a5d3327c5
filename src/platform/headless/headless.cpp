/*
 * Stands in for a desktop by keeping each service's state in plain objects that tests can write
 * and read. Init gathers pointers to these objects into one Platform, so it must run before the
 * game uses platform(). Game calls then arrive through that Platform, while the test's calls on
 * HeadlessBackend reach the same objects directly: injected input and queued answers flow towards
 * the game, and logs, frames and flags flow back. One fake clock is shared, so sleeping also moves
 * the time by which sounds end.
 */
#include "platform/headless/headless.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/fonts_ttf.h"
#include "platform/input_state.h"
#include "platform/system_posix.h"
#include "platform/tcp_posix.h"

namespace arx {

namespace {

class FakeClock : public Clock {
 public:
  uint32_t Ticks() override { return now; }
  void Sleep(int ms) override {
    // Zero or negative waits leave the time alone, but the hook below still runs, so a loop that
    // calls Sleep(0) can be scripted too.
    if (ms > 0) now += static_cast<uint32_t>(ms);
    // Runs after the time has moved, so input injected here belongs to the new moment.
    if (hook) hook(now);
  }
  uint32_t now = HeadlessBackend::START_TICKS;
  std::function<void(uint32_t)> hook;
};

class HeadlessWindow : public Window {
 public:
  bool Create(const WindowSpec& request) override {
    // Creating again forgets flags such as minimised and fullscreen from the earlier window;
    // queued events and the display flag lie outside info and stay.
    info = {};
    info.created = true;
    info.request = request;
    info.width = request.width;
    info.height = request.height;
    // Centred on the pretend desktop: an 800 by 600 window gets x = (1920 - 800) / 2 = 560 and y =
    // (1080 - 600) / 2 = 240. A window larger than the desktop gets negative coordinates.
    info.x = (HEADLESS_SCREEN_WIDTH - request.width) / 2;
    info.y = (HEADLESS_SCREEN_HEIGHT - request.height) / 2;
    return true;
  }
  void Show() override { info.visible = true; }
  void Hide() override { info.visible = false; }
  void Resize(int width, int height) override {
    info.width = width;
    info.height = height;
  }
  void Move(int x, int y) override {
    info.x = x;
    info.y = y;
  }
  void Position(int& x, int& y) override {
    x = info.x;
    y = info.y;
  }
  void Minimise() override { info.minimised = true; }
  // Clears minimised, whereas Minimise keeps maximised, so both flags can be set after maximising
  // and then minimising. The recorded size does not change.
  void Maximise() override {
    info.maximised = true;
    info.minimised = false;
  }
  void Restore() override { info.minimised = info.maximised = false; }
  void SetFullscreen(bool on) override { info.fullscreen = on; }
  bool ScreenSize(int& width, int& height) override {
    width = HEADLESS_SCREEN_WIDTH;
    height = HEADLESS_SCREEN_HEIGHT;
    return true;
  }
  bool PollEvent(WindowEvent& event) override {
    if (events.empty()) return false;
    event = events.front();
    events.pop_front();
    return true;
  }
  // Looks through the queue without removing anything, so PollEvent still delivers the close
  // later. A close for another window id does not count.
  bool ClosePending() override {
    return std::any_of(events.begin(), events.end(), [this](const WindowEvent& e) {
      return e.code == WINDOW_EVENT_CLOSE && e.windowId == info.request.id;
    });
  }
  bool HasDisplay() override { return display; }
  HeadlessBackend::WindowInfo info;
  std::deque<WindowEvent> events;
  bool display = true;
};

class HeadlessScreen : public Screen {
 public:
  bool Open(int width, int height) override {
    back = Image(width, height);
    return !back.empty();
  }
  Image& BackBuffer() override { return back; }
  // Copies rather than swaps: the game keeps its back buffer contents, and the shown frame stays
  // as it was while the next one is drawn.
  void Present() override {
    shown = back;
    ++presents;
  }
  Image back, shown;
  int presents = 0;
};

// Passes everything to KeyState, where presses become visible at Poll. Released reports a key only
// if an earlier Held or Released call saw it down, and reports each such release once.
class HeadlessKeyboard : public Keyboard {
 public:
  void Poll() override { state.Poll(); }
  bool Held(int code) override { return state.Held(code); }
  bool Released(int code) override { return state.Released(code); }
  KeyState state;
};

class HeadlessMouse : public Mouse {
 public:
  void Poll() override { state.Poll(); }
  int X() override { return state.X(); }
  int Y() override { return state.Y(); }
  int MoveX() override { return state.MoveX(); }
  int MoveY() override { return state.MoveY(); }
  bool Held(MouseButton button) override { return state.Held(button); }
  void SetPosition(int x, int y) override {
    // A warp: the pointer is there at once and it is not user movement.
    state.Warp(x, y);
  }
  void Capture() override { captured = true; }
  void ReleaseCapture() override { captured = false; }
  MouseState state;
  bool captured = false;
};

// Plays nothing: it tracks each slot's state against the fake clock and logs the calls that tests
// check.
class RecordingSound : public Sound {
 public:
  explicit RecordingSound(FakeClock& clock) : clock_(clock) {}
  struct Slot {
    bool loaded = false, playing = false, loop = false;
    int volume = 100;
    uint32_t lengthMs = 0, startedAt = 0;
  };
  bool Load(int slot, Pcm pcm) override {
    // Samples of all channels are interleaved in one count, so 44100 samples in 2 channels are
    // 22050 frames. Zero channels gives 0 frames, which avoids the division and makes the load
    // fail with the slot untouched.
    const size_t frames = pcm.channels > 0 ? pcm.samples.size() / pcm.channels : 0;
    if (frames == 0 || pcm.rate <= 0) return false;
    Slot& s = slots[slot];
    // A reload stops the slot but keeps its volume. The length is worked out in 64 bits so that
    // the product with 1000 cannot overflow a 32-bit size: 22050 frames at 44100 Hz give 500 ms.
    s = Slot{
        true, false, false, s.volume, static_cast<uint32_t>(uint64_t(frames) * 1000 / pcm.rate), 0};
    Log({HeadlessBackend::SoundEvent::LOAD, slot});
    return true;
  }
  void Play(int slot, bool loop) override {
    auto it = slots.find(slot);
    // Playing an unloaded slot is neither performed nor logged, unlike Stop and Release, which log
    // even when there was nothing to act on.
    if (it == slots.end() || !it->second.loaded) return;
    it->second.playing = true;
    it->second.loop = loop;
    it->second.startedAt = clock_.now;
    Log({HeadlessBackend::SoundEvent::PLAY, slot, loop});
  }
  void SetVolume(int slot, int volume) override {
    volume = std::clamp(volume, 0, 100);
    // Creates the slot if needed, so a volume set before Load is kept by it. Such a slot exists
    // without being loaded, which is why IsLoaded checks the flag as well.
    slots[slot].volume = volume;
    Log({HeadlessBackend::SoundEvent::VOLUME, slot, false, volume});
  }
  void Stop(int slot) override {
    if (auto it = slots.find(slot); it != slots.end()) it->second.playing = false;
    Log({HeadlessBackend::SoundEvent::STOP, slot});
  }
  void Release(int slot) override {
    // The volume goes with the slot, so SlotVolume reports 100 again afterwards.
    slots.erase(slot);
    Log({HeadlessBackend::SoundEvent::RELEASE, slot});
  }
  bool IsLoaded(int slot) override {
    auto it = slots.find(slot);
    return it != slots.end() && it->second.loaded;
  }
  bool IsPlaying(int slot) override {
    auto it = slots.find(slot);
    if (it == slots.end() || !it->second.playing) return false;
    Slot& s = it->second;
    // A one-shot sound ends when somebody asks, as no timer clears the flag: started at 100000
    // with 500 ms, it plays at 100499 and has ended at 100500. The unsigned subtraction stays
    // right when the clock wraps past zero.
    if (!s.loop && clock_.now - s.startedAt >= s.lengthMs) s.playing = false;
    return s.playing;
  }
  void Log(HeadlessBackend::SoundEvent e) {
    e.at = clock_.now;
    log.push_back(e);
  }
  std::map<int, Slot> slots;
  std::vector<HeadlessBackend::SoundEvent> log;

 private:
  // Borrowed, so the clock must outlive this object; Impl declares it first for that reason.
  FakeClock& clock_;
};

class ScriptedSystem : public System {
 public:
  void MessageBox(const std::string& title, const std::string& text) override {
    dialogs.push_back({HeadlessBackend::Dialog::MESSAGE, title, text, ""});
  }
  bool AskYesNoBox(const std::string& title, const std::string& text) override {
    dialogs.push_back({HeadlessBackend::Dialog::YES_NO, title, text, ""});
    // The question is already recorded here, so a test sees it even when no answer was queued.
    if (yesNo.empty()) return false;
    const bool answer = yesNo.front();
    yesNo.pop_front();
    return answer;
  }
  bool TextPrompt(const std::string& title, const std::string& message, const std::string& initial,
                  std::string& answer, bool masked) override {
    dialogs.push_back({HeadlessBackend::Dialog::PROMPT, title, message, initial, masked});
    if (prompts.empty()) return false;
    std::optional<std::string> next = std::move(prompts.front());
    prompts.pop_front();
    // A queued nullopt uses up its turn and cancels, leaving answer unchanged. A queued empty
    // string is a real answer and returns true.
    if (!next) return false;
    answer = *next;
    return true;
  }
  void SetScreenSaver(bool enabled) override { screenSaver = enabled; }
  bool OpenAddress(const std::string& url) override {
    addresses.push_back(url);
    return true;
  }
  bool StartProgram(const std::string& path, const std::vector<std::string>& args,
                    const std::string& workingFolder) override {
    programs.push_back({path, args, {}, workingFolder});
    return true;
  }
  bool StartProgramWithEnvironment(const std::string& path, const std::vector<std::string>& args,
                                   const std::vector<std::string>& environment) override {
    programs.push_back({path, args, environment});
    return true;
  }
  uint32_t VolumeSerial() override { return serial; }
  std::string ProfileFolder() override { return profile; }
  int64_t FileCreationTime(const std::string& path) override { return FileBirthTime(path); }
  int Random(int bound) override { return random.Below(bound); }
  void StartThread(std::function<void()> body) override {
    // An empty function would throw when called, so it is dropped here and not counted.
    if (!body) return;
    ++threadsStarted;
    // The start is counted in every mode, even for a body still held. INLINE returns after the
    // body has finished, so code that waits for the caller to go on would never end in that mode.
    switch (threadMode) {
      case HeadlessBackend::ThreadMode::REAL:
        StartDetachedThread(std::move(body));
        break;
      case HeadlessBackend::ThreadMode::INLINE:
        body();
        break;
      case HeadlessBackend::ThreadMode::HOLD:
        held.push_back(std::move(body));
        break;
    }
  }

  std::vector<HeadlessBackend::Dialog> dialogs;
  std::deque<bool> yesNo;
  std::deque<std::optional<std::string>> prompts;
  std::vector<std::string> addresses;
  std::vector<HeadlessBackend::Started> programs;
  bool screenSaver = true;
  uint32_t serial = 0x1A2B3C4D;
  std::string profile;
  // The fixed seed makes runs repeatable unless SeedRandom changes it.
  RandomSource random{1};
  HeadlessBackend::ThreadMode threadMode = HeadlessBackend::ThreadMode::REAL;
  std::vector<std::function<void()>> held;
  int threadsStarted = 0;
};

// A profile folder of the backend's own, gone with it: test processes and
// replays make many backends and must leave nothing behind.
class OwnProfileFolder {
 public:
  OwnProfileFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "arx-headless-XXXXXX").string();
    // mkdtemp writes the unique name over the X characters in place, so it needs the string's own
    // buffer. On failure path_ stays empty and the destructor removes nothing.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~OwnProfileFolder() {
    // Taking an error code keeps a failed removal from throwing out of the destructor, which would
    // end the process.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same folder while the other object still used it.
  OwnProfileFolder(const OwnProfileFolder&) = delete;
  OwnProfileFolder& operator=(const OwnProfileFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

// Member order matters: members are destroyed in reverse, so the profile folder goes last, after
// the services that may use it, and the clock outlives the sound that refers to it.
struct HeadlessBackend::Impl {
  Impl() : sound(clock) { system.profile = ownProfile.path(); }
  OwnProfileFolder ownProfile;
  FakeClock clock;
  HeadlessWindow window;
  HeadlessScreen screen;
  std::unique_ptr<TtfFonts> fonts;
  HeadlessKeyboard keyboard;
  HeadlessMouse mouse;
  RecordingSound sound;
  PosixTcp tcp;
  ScriptedSystem system;
  Platform platform;
};

HeadlessBackend::HeadlessBackend() : impl_(std::make_unique<Impl>()) {}
HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::Init() {
  Impl& m = *impl_;
  // A second Init keeps the existing fonts, so FontIds already handed out stay valid.
  if (!m.fonts) m.fonts = std::make_unique<TtfFonts>();
  // These pointers are filled in by position and borrow from Impl, so a Platform must not be used
  // after its backend is gone.
  m.platform = Platform{&m.clock, &m.window, &m.screen, m.fonts.get(), &m.keyboard,
                        &m.mouse, &m.sound,  &m.tcp,    &m.system};
  return true;
}

// Nothing is released here, so logs and frames can still be read; the destructor does the freeing.
void HeadlessBackend::Shutdown() {}

Platform& HeadlessBackend::platform() { return impl_->platform; }

uint32_t HeadlessBackend::Now() const { return impl_->clock.now; }
// Goes through Sleep, so the OnSleep hook runs here too; SetTime below bypasses it and may also
// move time backwards.
void HeadlessBackend::Advance(int ms) { impl_->clock.Sleep(ms); }
void HeadlessBackend::SetTime(uint32_t ticks) { impl_->clock.now = ticks; }
void HeadlessBackend::OnSleep(std::function<void(uint32_t)> hook) {
  impl_->clock.hook = std::move(hook);
}

void HeadlessBackend::KeyDown(int code) { impl_->keyboard.state.Press(code); }
void HeadlessBackend::KeyUp(int code) { impl_->keyboard.state.Release(code); }
// Both changes come before a Poll, yet KeyState remembers the press: an ordinary key reads as held
// after the next Poll and as up after the one following.
void HeadlessBackend::Tap(int code) {
  KeyDown(code);
  KeyUp(code);
}

void HeadlessBackend::MoveMouse(int x, int y) {
  MouseState& s = impl_->mouse.state;
  // Movement is measured from where the pointer was.
  s.MoveBy(x - s.RawX(), y - s.RawY());
  // Must come after MoveBy, since the differences would be zero once the raw position had changed.
  // Moves from 100 to 130 and then to 120 add 30 and -10, so the next Poll reports a movement of
  // 20.
  s.MoveTo(x, y);
}
void HeadlessBackend::ButtonDown(MouseButton button) { impl_->mouse.state.Press(button); }
void HeadlessBackend::ButtonUp(MouseButton button) { impl_->mouse.state.Release(button); }
// MouseState holds a press for two Polls, so a click reads as held after the first and second Poll
// and as up after the third.
void HeadlessBackend::Click(MouseButton button) {
  ButtonDown(button);
  ButtonUp(button);
}
bool HeadlessBackend::MouseCaptured() const { return impl_->mouse.captured; }

void HeadlessBackend::PushWindowEvent(WindowEvent event) { impl_->window.events.push_back(event); }
// The id must equal the one the window was created with for ClosePending to see it; PollEvent
// delivers it either way.
void HeadlessBackend::PushClose(int windowId) {
  PushWindowEvent(WindowEvent{WINDOW_EVENT_CLOSE, windowId});
}
void HeadlessBackend::SetDisplay(bool present) { impl_->window.display = present; }
const HeadlessBackend::WindowInfo& HeadlessBackend::WindowState() const {
  return impl_->window.info;
}

// Refers to the live copy, which the next Present overwrites; copy the image to compare two
// frames.
const Image& HeadlessBackend::Frame() const { return impl_->screen.shown; }
int HeadlessBackend::FramesPresented() const { return impl_->screen.presents; }

const std::vector<HeadlessBackend::SoundEvent>& HeadlessBackend::SoundLog() const {
  return impl_->sound.log;
}
void HeadlessBackend::ClearSoundLog() { impl_->sound.log.clear(); }
// Looks the slot up without creating it; 100 matches the volume a new slot starts with.
int HeadlessBackend::SlotVolume(int slot) const {
  auto it = impl_->sound.slots.find(slot);
  return it == impl_->sound.slots.end() ? 100 : it->second.volume;
}
bool HeadlessBackend::SlotLooping(int slot) const {
  auto it = impl_->sound.slots.find(slot);
  // The stored flag is enough here, because a looped sound does not run out by itself as a
  // one-shot does.
  return it != impl_->sound.slots.end() && it->second.playing && it->second.loop;
}

int HeadlessBackend::AdoptSocket(int fd) { return impl_->tcp.Adopt(fd); }

const std::vector<HeadlessBackend::Dialog>& HeadlessBackend::Dialogs() const {
  return impl_->system.dialogs;
}
// Answers join the end of the queue, so repeated calls add to earlier ones instead of replacing
// them.
void HeadlessBackend::AnswerYesNo(std::vector<bool> answers) {
  for (bool a : answers) impl_->system.yesNo.push_back(a);
}
void HeadlessBackend::AnswerPrompts(std::vector<std::optional<std::string>> answers) {
  for (auto& a : answers) impl_->system.prompts.push_back(std::move(a));
}
const std::vector<std::string>& HeadlessBackend::OpenedAddresses() const {
  return impl_->system.addresses;
}
const std::vector<HeadlessBackend::Started>& HeadlessBackend::StartedPrograms() const {
  return impl_->system.programs;
}
bool HeadlessBackend::ScreenSaverEnabled() const { return impl_->system.screenSaver; }
void HeadlessBackend::SetVolumeSerial(uint32_t serial) { impl_->system.serial = serial; }
// Changes just the reported path. The backend's own temporary folder is still removed at the end,
// and the folder given here is left in place.
void HeadlessBackend::SetProfileFolder(std::string folder) {
  impl_->system.profile = std::move(folder);
}
void HeadlessBackend::SeedRandom(uint32_t seed) { impl_->system.random.Seed(seed); }
void HeadlessBackend::SetThreadMode(ThreadMode mode) { impl_->system.threadMode = mode; }
int HeadlessBackend::RunHeldThreads() {
  // Taken out before running, because a body may start another thread, and in HOLD mode that
  // appends to held, which could invalidate a loop over it. Such new bodies wait for the next call
  // and are not in this count.
  std::vector<std::function<void()>> bodies = std::move(impl_->system.held);
  impl_->system.held.clear();
  for (auto& b : bodies) b();
  return static_cast<int>(bodies.size());
}
int HeadlessBackend::ThreadsStarted() const { return impl_->system.threadsStarted; }

std::unique_ptr<HeadlessBackend> CreateHeadless() { return std::make_unique<HeadlessBackend>(); }
std::unique_ptr<Backend> CreateHeadlessBackend() { return CreateHeadless(); }

}  // namespace arx
