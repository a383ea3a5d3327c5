#pragma once
// The platform services the game calls, one small interface per kind. Game code
// includes only this header (and canvas.h); the SDL and headless backends
// implement it. Start-up and shut-down live on the backend side (backend.h).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace arx {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds from an arbitrary start; wraps at 32 bits. Compare by signed
  // differences: int32_t(a - b).
  virtual uint32_t Ticks() = 0;
  virtual void Sleep(int ms) = 0;
};

constexpr int WINDOW_EVENT_CLOSE = 16;

struct WindowEvent {
  int code = 0;      // WINDOW_EVENT_CLOSE for a close request
  int windowId = 0;  // the only window is number 1000
};

struct WindowSpec {
  int id = 1000;
  int width = 800, height = 596;
  std::string title;
  bool borderless = true;  // false: caption, system menu and minimise button
};

class Window {
 public:
  virtual ~Window() = default;
  // Created centred and hidden.
  virtual bool Create(const WindowSpec& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Resize(int width, int height) = 0;
  virtual void Move(int x, int y) = 0;
  virtual void Position(int& x, int& y) = 0;
  virtual void Minimise() = 0;
  virtual void Maximise() = 0;
  virtual void Restore() = 0;
  // Latin-1, as every text of the game.
  virtual void SetTitle(const std::string& title) {}
  // Fullscreen shows the picture scaled by the largest whole factor that fits
  // the screen, centred on black; leaving it gives back the window's place.
  virtual void SetFullscreen(bool on) {}
  // The room the desktop gives windows on the window's screen; false when
  // unknown.
  virtual bool ScreenSize(int& width, int& height) { return false; }
  // At most one pending event, without waiting. False when none is pending.
  virtual bool PollEvent(WindowEvent& event) = 0;
  // A close request for the main window is among the pending events. It stays
  // pending: loops that must not take window events (the blocking dialogs)
  // can still give way to it.
  virtual bool ClosePending() { return false; }
  // False when there is no real display (a dummy or offscreen driver), so no
  // user can see the window or answer a question asked in it.
  virtual bool HasDisplay() { return true; }
};

class Screen {
 public:
  virtual ~Screen() = default;
  // The back buffer is a fixed-size canvas (800 x 596, or 800 x 120 in the
  // chat-only window) stretched to the window on Present.
  virtual bool Open(int width, int height) = 0;
  virtual Image& BackBuffer() = 0;
  // Shows the back buffer, unless it equals the frame shown last.
  virtual void Present() = 0;
  // How frames reach the user, for the start-up report.
  virtual const char* PresentMethod() const { return "memory"; }
};

// Font numbers are handed out by Load; 0 means "did not load".
using FontId = int;

class Fonts {
 public:
  virtual ~Fonts() = default;
  // Found by face name through fontconfig, at `points` for 96 DPI; a missing
  // face is substituted as the desktop would.
  virtual FontId Load(std::string_view face, int points, bool bold) = 0;
  // Texts are 8-bit Latin-1.
  virtual int TextWidth(FontId font, std::string_view text) = 0;
  virtual int LineHeight(FontId font) = 0;
  // Transparent background; the top-left of the text box at (x, y).
  virtual void DrawText(Image& dst, FontId font, int x, int y, std::string_view text,
                        Pixel colour) = 0;
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Takes in the key changes since the last poll. A key pressed and released
  // between two polls reads as held after this poll and as released after the
  // next, so fast taps are never lost.
  virtual void Poll() = 0;
  // PC set-1 scan codes 0..255; extended keys add 128 (Up is 200, keypad
  // Enter 156, Right Ctrl 157).
  virtual bool Held(int scanCode) = 0;
  // The key was down when it was last queried and is up now; true once.
  virtual bool Released(int scanCode) = 0;
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

class Mouse {
 public:
  virtual ~Mouse() = default;
  virtual void Poll() = 0;
  // Pointer position in screen (back buffer) pixels.
  virtual int X() = 0;
  virtual int Y() = 0;
  // Movement since the previous poll.
  virtual int MoveX() = 0;
  virtual int MoveY() = 0;
  virtual bool Held(MouseButton button) = 0;
  virtual void SetPosition(int x, int y) = 0;
  virtual void Capture() = 0;
  virtual void ReleaseCapture() = 0;
};

struct Pcm {
  int rate = 44100;
  int channels = 2;
  std::vector<int16_t> samples;  // interleaved
};

class Sound {
 public:
  virtual ~Sound() = default;
  virtual bool Load(int slot, Pcm pcm) = 0;
  virtual void Play(int slot, bool loop) = 0;
  virtual void SetVolume(int slot, int volume) = 0;  // 0..100
  virtual void Stop(int slot) = 0;
  virtual void Release(int slot) = 0;
  virtual bool IsLoaded(int slot) = 0;
  virtual bool IsPlaying(int slot) = 0;
};

// Connection handles are > 0; 0 means none.
class Tcp {
 public:
  virtual ~Tcp() = default;
  virtual int Connect(const std::string& host, int port) = 0;
  // Starts a connect that never holds up the caller: the name is looked up
  // and the connect made off the calling thread. The handle is known at once;
  // ConnectProgress tells how it goes, and Close cancels it. 0 when it cannot
  // even start. A backend without its own way connects here and now.
  virtual int StartConnect(const std::string& host, int port) { return Connect(host, port); }
  enum class Progress { PENDING, CONNECTED, FAILED };
  // A failed or unknown handle reads FAILED (and a failed one is gone).
  virtual Progress ConnectProgress(int handle) {
    return handle > 0 ? Progress::CONNECTED : Progress::FAILED;
  }
  // Bytes that can be read without blocking; 0 when none; -1 when the
  // connection is closed or failed.
  virtual int BytesWaiting(int handle) = 0;
  // Returns bytes read, 0 at end of stream, -1 on error. Never blocks when
  // BytesWaiting said data is there.
  virtual int Receive(int handle, char* buffer, int capacity) = 0;
  // Returns false when the bytes could not all be handed to the system.
  virtual bool Send(int handle, std::string_view bytes) = 0;
  virtual void Close(int handle) = 0;
};

class System {
 public:
  virtual ~System() = default;
  virtual void MessageBox(const std::string& title, const std::string& text) = 0;
  virtual bool AskYesNoBox(const std::string& title, const std::string& text) = 0;
  // Modal one-line prompt; false when cancelled. A masked prompt shows one
  // "*" per character typed (a password).
  virtual bool TextPrompt(const std::string& title, const std::string& message,
                          const std::string& initial, std::string& answer, bool masked = false) = 0;
  virtual void SetScreenSaver(bool enabled) = 0;
  virtual bool OpenAddress(const std::string& url) = 0;
  // Started without a shell, in `workingFolder` ("" keeps ours); a relative
  // `path` is taken from our working folder all the same.
  virtual bool StartProgram(const std::string& path, const std::vector<std::string>& args,
                            const std::string& workingFolder) = 0;
  // As StartProgram, with "NAME=value" entries added to the inherited
  // environment: the way to hand a program a secret, since any local user can
  // read a command line.
  virtual bool StartProgramWithEnvironment(const std::string& path,
                                           const std::vector<std::string>& args,
                                           const std::vector<std::string>& environment) = 0;
  virtual uint32_t VolumeSerial() = 0;
  virtual std::string ProfileFolder() = 0;
  // Seconds since the epoch; 0 when unknown.
  virtual int64_t FileCreationTime(const std::string& path) = 0;
  // 0 .. bound - 1.
  virtual int Random(int bound) = 0;
  virtual void StartThread(std::function<void()> body) = 0;
};

struct Platform {
  Clock* clock = nullptr;
  Window* window = nullptr;
  Screen* screen = nullptr;
  Fonts* fonts = nullptr;
  Keyboard* keyboard = nullptr;
  Mouse* mouse = nullptr;
  Sound* sound = nullptr;
  Tcp* tcp = nullptr;
  System* system = nullptr;
};

// The platform the game runs on; set once by the program entry or a test.
Platform& Plat();
void SetPlatform(const Platform& platform);

}  // namespace arx
