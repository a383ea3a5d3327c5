#pragma once
// The headless backend: every platform service without a display, scripted by
// tests. Time is a fake millisecond clock that only Sleep and Advance move;
// input is injected as raw key and button changes; the screen is an image in
// memory; sounds, message boxes, prompts, opened addresses and started
// programs are recorded. Fonts and TCP are the real ones.
//
//   auto backend = CreateHeadless();
//   backend->Init();
//   SetPlatform(backend->platform());
//   backend->Tap(KEY_ENTER);          // seen as held after the next Poll
//   backend->AnswerPrompts({"Bob"});  // the next TextPrompt answers "Bob"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/platform.h"

namespace arx {

// The desktop the headless window sits on.
constexpr int HEADLESS_SCREEN_WIDTH = 1920;
constexpr int HEADLESS_SCREEN_HEIGHT = 1080;

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();
  ~HeadlessBackend() override;

  bool Init() override;
  void Shutdown() override;
  Platform& platform() override;

  // --- Clock. Starts at START_TICKS.
  static constexpr uint32_t START_TICKS = 100000;
  uint32_t Now() const;
  void Advance(int ms);
  void SetTime(uint32_t ticks);
  // Called after each Sleep with the new time (for example to inject input at
  // a given moment of a nested loop). Empty to remove.
  void OnSleep(std::function<void(uint32_t now)> hook);

  // --- Keyboard (PC set-1 codes; see platform/keys.h). Changes take effect at
  // the next Keyboard::Poll, with the same tap rule as the real keyboard.
  void KeyDown(int code);
  void KeyUp(int code);
  void Tap(int code);  // down and up before the next poll

  // --- Mouse (back-buffer pixels). Changes take effect at the next Mouse::Poll.
  void MoveMouse(int x, int y);  // also counts as movement for MoveX/MoveY
  void ButtonDown(MouseButton button);
  void ButtonUp(MouseButton button);
  void Click(MouseButton button);  // down and up before the next poll
  // Last SetPosition by the game, and whether the pointer is captured.
  bool MouseCaptured() const;

  // --- Window.
  void PushWindowEvent(WindowEvent event);
  void PushClose(int windowId = 1000);
  // Without a display nobody can answer the game's own questions; scripted
  // input stands for a user, so a display is present by default.
  void SetDisplay(bool present);
  struct WindowInfo {
    bool created = false, visible = false, minimised = false, maximised = false;
    bool fullscreen = false;
    WindowSpec request;
    int width = 0, height = 0, x = 0, y = 0;
  };
  const WindowInfo& WindowState() const;

  // --- Screen: the back buffer as last presented, and how many presents.
  const Image& Frame() const;
  int FramesPresented() const;

  // --- Sound: what the game did with each slot. A one-shot sound counts as
  // playing for its length in fake time; a looped one until stopped.
  struct SoundEvent {
    enum Kind { LOAD, PLAY, VOLUME, STOP, RELEASE } kind;
    int slot = 0;
    bool loop = false;  // PLAY
    int volume = 0;     // VOLUME (clamped 0..100)
    uint32_t at = 0;    // fake time
  };
  const std::vector<SoundEvent>& SoundLog() const;
  void ClearSoundLog();
  int SlotVolume(int slot) const;  // 100 when never set
  bool SlotLooping(int slot) const;

  // --- TCP: the real POSIX implementation. Adopt takes over one end of a
  // socketpair (or any stream socket) and returns the handle the game uses.
  int AdoptSocket(int fd);

  // --- System. Message boxes and prompts are recorded; yes/no boxes and
  // prompts are answered from queues (an empty queue answers "no" / cancel).
  struct Dialog {
    enum Kind { MESSAGE, YES_NO, PROMPT } kind;
    std::string title, text, initial;
    bool masked = false;  // a prompt that shows stars
  };
  const std::vector<Dialog>& Dialogs() const;
  void AnswerYesNo(std::vector<bool> answers);
  // nullopt cancels the prompt.
  void AnswerPrompts(std::vector<std::optional<std::string>> answers);
  const std::vector<std::string>& OpenedAddresses() const;
  struct Started {
    std::string path;
    std::vector<std::string> args;
    std::vector<std::string> environment;  // the "NAME=value" entries added
    std::string workingFolder;             // "" when it kept ours
  };
  const std::vector<Started>& StartedPrograms() const;
  bool ScreenSaverEnabled() const;
  void SetVolumeSerial(uint32_t serial);      // default 0x1A2B3C4D
  void SetProfileFolder(std::string folder);  // default: a per-process temp folder
  void SeedRandom(uint32_t seed);             // default seed 1
  // Threads: REAL starts a detached thread (default), INLINE runs the body at
  // once on the caller's thread, HOLD keeps it until RunHeldThreads.
  enum class ThreadMode { REAL, INLINE, HOLD };
  void SetThreadMode(ThreadMode mode);
  int RunHeldThreads();  // returns how many ran
  int ThreadsStarted() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

std::unique_ptr<HeadlessBackend> CreateHeadless();

}  // namespace arx
