#pragma once
// Pieces of the SDL backend shared by its files. Only the SDL backend
// includes this.

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/dialog_box.h"
#include "platform/fonts_ttf.h"
#include "platform/input_state.h"
#include "platform/mixer.h"
#include "platform/picture_fit.h"
#include "platform/platform.h"
#include "platform/system_posix.h"

namespace arx::sdl {

// Every SDL event goes through here: keys and buttons to the polled devices,
// the close request to the window queue. A modal window of our own (a message
// box, the text prompt) takes the events of its window first.
class EventRouter {
 public:
  void Pump();
  void Route(const SDL_Event& event);

  // Called by Pump on the main thread before it takes the events, to show
  // the message boxes other threads asked for.
  std::function<void()> onPump;
  // Offered every event first; true when a window of the system's own (a box
  // another thread asked for) took it.
  std::function<bool(const SDL_Event&)> takeEvent;

  SDL_Window* mainWindow = nullptr;
  int bufferWidth = 0, bufferHeight = 0;  // the back buffer; 0 before Screen::Open
  KeyState keys;
  MouseState mouse;
  std::deque<WindowEvent> windowEvents;
  // The main window was exposed or resized since its last frame was shown.
  bool mainExposed = false;
  // The display sent something since the pointer was last asked for: only
  // then can the pointer have moved in a way that concerns us.
  bool pointerNews = true;
  // How the back buffer fills the main window; the presenter draws by it.
  PictureFit fit = PictureFit::STRETCH;

  // Window coordinates of the main window to back-buffer pixels and back;
  // false for a point off the picture (clamped to its edge).
  bool ToBuffer(int wx, int wy, int& bx, int& by) const;
  void ToWindow(int bx, int by, int& wx, int& wy) const;
  bool ForMainWindow(Uint32 windowId) const;
};

class SdlSound : public Sound {
 public:
  SdlSound();
  ~SdlSound() override;
  bool Load(int slot, Pcm pcm) override;
  void Play(int slot, bool loop) override;
  void SetVolume(int slot, int volume) override;
  void Stop(int slot) override;
  void Release(int slot) override;
  bool IsLoaded(int slot) override;
  bool IsPlaying(int slot) override;

 private:
  static void Callback(void* self, Uint8* stream, int bytes);
  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<SlotMixer> mixer_;
};

class SdlSystem : public System {
 public:
  SdlSystem(EventRouter& events, TtfFonts& fonts);
  ~SdlSystem() override;
  void MessageBox(const std::string& title, const std::string& text) override;
  bool AskYesNoBox(const std::string& title, const std::string& text) override;
  bool TextPrompt(const std::string& title, const std::string& message, const std::string& initial,
                  std::string& answer, bool masked) override;
  void SetScreenSaver(bool enabled) override;
  bool OpenAddress(const std::string& url) override;
  bool StartProgram(const std::string& path, const std::vector<std::string>& args,
                    const std::string& workingFolder) override;
  bool StartProgramWithEnvironment(const std::string& path, const std::vector<std::string>& args,
                                   const std::vector<std::string>& environment) override;
  uint32_t VolumeSerial() override { return CurrentVolumeSerial(); }
  std::string ProfileFolder() override { return HomeFolder(); }
  int64_t FileCreationTime(const std::string& path) override { return FileBirthTime(path); }
  int Random(int bound) override { return random_.Below(bound); }
  void StartThread(std::function<void()> body) override { StartDetachedThread(std::move(body)); }

 private:
  struct BoxRequest;
  struct ShownBox;
  FontId DialogFont();
  // The answer of a box asked for on any thread; NONE when none could be shown.
  BoxAnswer AskBox(MessageBoxView::Kind kind, const std::string& title, const std::string& text);
  void ShowRequestedBoxes();
  bool GiveToShownBox(const SDL_Event& e);
  void Answer(BoxRequest& request, BoxAnswer answer);

  EventRouter& events_;
  TtfFonts& fonts_;
  FontId dialogFont_ = 0;
  // Boxes asked for by other threads, shown by the main thread; `closed`
  // answers them at shutdown.
  std::mutex boxMutex_;
  std::condition_variable boxAnswered_;
  std::deque<BoxRequest*> requested_;
  std::vector<ShownBox> shown_;  // main thread only
  bool closed_ = false;
  RandomSource random_;
};

// True when SDL runs without a real display (dummy or offscreen driver), where
// nobody could answer a window of ours.
bool NoDisplay();

}  // namespace arx::sdl
