/*
 * Implements the game's window, screen, clock, keyboard and mouse on SDL, and builds them with
 * sound, fonts, network and system services into one backend. The devices share an EventRouter:
 * polling the keyboard, mouse or window pumps SDL's queue through it, and Route turns each event
 * into key state, mouse state, a queued close request or a redraw flag. Pointer positions pass
 * through the same picture fit that the screen draws by, so a click lands on the pixel seen under
 * it. Init must come first, then Window::Create, then Screen::Open, which needs the window's
 * handle.
 */
#include <cstdio>
#include <memory>

#include "platform/backend.h"
#include "platform/sdl/global_pointer.h"
#include "platform/sdl/latin1.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/tcp_posix.h"

namespace arx {
namespace sdl {

namespace {

// Route casts the result to MouseButton, so these numbers must follow that enum and not SDL's own,
// where middle is 2 and right is 3. Extra buttons give -1.
int MouseIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

// A null driver means SDL's video part is not running, which counts as no display too.
bool NoDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return !driver || SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0;
}

void EventRouter::Pump() {
  if (onPump) onPump();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Set even for an event that takeEvent keeps, since the pointer may have moved all the same;
    // SdlMouse::Poll clears it.
    pointerNews = true;
    if (!takeEvent || !takeEvent(event)) Route(event);
  }
}

bool EventRouter::ToBuffer(int wx, int wy, int& bx, int& by) const {
  int w = 0, h = 0;
  if (mainWindow) SDL_GetWindowSize(mainWindow, &w, &h);
  // Before the window or the back buffer exists there is nothing to scale by, so the point passes
  // through unchanged and counts as on the picture.
  if (w <= 0 || h <= 0 || bufferWidth <= 0 || bufferHeight <= 0) {
    bx = wx;
    by = wy;
    return true;
  }
  // The window's size is asked for at each call, so a resize counts at once. In a stretched
  // 1600x1200 window over an 800x600 buffer, the point (400, 300) becomes pixel (200, 150).
  const PictureRect rect = FitPicture(w, h, bufferWidth, bufferHeight, fit);
  return WindowToPicture(rect, bufferWidth, bufferHeight, wx, wy, bx, by);
}

void EventRouter::ToWindow(int bx, int by, int& wx, int& wy) const {
  int w = 0, h = 0;
  if (mainWindow) SDL_GetWindowSize(mainWindow, &w, &h);
  if (w <= 0 || h <= 0 || bufferWidth <= 0 || bufferHeight <= 0) {
    wx = bx;
    wy = by;
    return;
  }
  // Takes the same fit as ToBuffer; if the two differed, a pointer warped to a pixel would report
  // back another one.
  PictureToWindow(FitPicture(w, h, bufferWidth, bufferHeight, fit), bufferWidth, bufferHeight, bx,
                  by, wx, wy);
}

bool EventRouter::ForMainWindow(Uint32 windowId) const {
  return mainWindow && windowId == SDL_GetWindowID(mainWindow);
}

void EventRouter::Route(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // WindowSpec{}.id is the id of a default spec. SDL also sends a quit when its last window
      // closes, so one click on the close button can queue two close events.
      windowEvents.push_back(WindowEvent{WINDOW_EVENT_CLOSE, WindowSpec{}.id});
      break;
    case SDL_WINDOWEVENT:
      if (!ForMainWindow(event.window.windowID)) break;
      if (event.window.event == SDL_WINDOWEVENT_CLOSE)
        windowEvents.push_back(WindowEvent{WINDOW_EVENT_CLOSE, WindowSpec{}.id});
      // Only a flag is set here; the next SdlScreen::Present turns it into a full redraw, even if
      // the frame has not changed.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SHOWN ||
          event.window.event == SDL_WINDOWEVENT_RESTORED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        mainExposed = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is dropped, so a key held down counts as one press until it is let go.
      if (event.key.repeat) break;
      const int code = SetOneFromSdlScancode(event.key.keysym.scancode);
      if (code == 0) break;
      if (event.type == SDL_KEYDOWN)
        keys.Press(code);
      else
        keys.Release(code);
      break;
    }
    case SDL_MOUSEMOTION: {
      if (!ForMainWindow(event.motion.windowID)) break;
      int bx, by;
      // The result is ignored on purpose: over the black border the pointer stays at the nearest
      // edge of the picture.
      ToBuffer(event.motion.x, event.motion.y, bx, by);
      mouse.MoveTo(bx, by);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (!ForMainWindow(event.button.windowID)) break;
      int bx, by;
      const bool onPicture = ToBuffer(event.button.x, event.button.y, bx, by);
      // The position is set before the button, so a click counts where it happened even if no
      // motion event came before it.
      mouse.MoveTo(bx, by);
      const int index = MouseIndex(event.button.button);
      if (index < 0) break;
      // A press on the black border around a fullscreen picture goes nowhere;
      // a release always counts, so no button stays down.
      if (event.type == SDL_MOUSEBUTTONDOWN && !onPicture) break;
      if (event.type == SDL_MOUSEBUTTONDOWN)
        mouse.Press(static_cast<MouseButton>(index));
      else
        mouse.Release(static_cast<MouseButton>(index));
      break;
    }
    default:
      break;
  }
}

namespace {

class SdlClock : public Clock {
 public:
  // Milliseconds since SDL started. The 32 bits wrap after about 49.7 days, so compare times by
  // unsigned subtraction.
  uint32_t Ticks() override { return SDL_GetTicks(); }
  void Sleep(int ms) override {
    // A negative wait turned into Uint32 would become huge: -1 would sleep for 4294967295 ms, over
    // 49 days.
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
  }
};

// Until Create succeeds, the calls that act on the window do nothing, Position gives 0, 0 and
// ScreenSize returns false. The window is destroyed with this object, so whatever draws on it must
// go first.
class SdlWindow : public Window {
 public:
  explicit SdlWindow(EventRouter& events) : events_(events) {}
  ~SdlWindow() override {
    if (window_) SDL_DestroyWindow(window_);
  }
  bool Create(const WindowSpec& request) override {
    if (window_) return false;
    // The window starts hidden, so it can be sized and placed before Show lets the player see it.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    // Window managers maximise only resizable windows; a borderless one offers
    // the user no edge to resize by, and the screen stretches to any size.
    if (request.borderless) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(Latin1ToUtf8(request.title).c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, request.width, request.height, flags);
    if (!window_) {
      std::fprintf(stderr, "window: %s\n", SDL_GetError());
      return false;
    }
    // From here on the router accepts this window's events and can map its coordinates.
    events_.mainWindow = window_;
    return true;
  }
  void Show() override {
    if (!window_) return;
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
  }
  void Hide() override {
    if (window_) SDL_HideWindow(window_);
  }
  void Resize(int width, int height) override {
    if (window_) SDL_SetWindowSize(window_, width, height);
  }
  void Move(int x, int y) override {
    // Dragging the bar must not shift a fullscreen picture.
    if (window_ && !fullscreen_) SDL_SetWindowPosition(window_, x, y);
  }
  void Position(int& x, int& y) override {
    x = y = 0;
    if (window_) SDL_GetWindowPosition(window_, &x, &y);
  }
  void Minimise() override {
    if (window_) SDL_MinimizeWindow(window_);
  }
  void Maximise() override {
    if (window_) SDL_MaximizeWindow(window_);
  }
  void Restore() override {
    if (window_) SDL_RestoreWindow(window_);
  }
  void SetTitle(const std::string& title) override {
    if (window_) SDL_SetWindowTitle(window_, Latin1ToUtf8(title).c_str());
  }
  // Hands out one event a call, oldest first; call it until it returns false to empty the queue.
  // The pump also feeds the keyboard and mouse state.
  bool PollEvent(WindowEvent& event) override {
    events_.Pump();
    if (events_.windowEvents.empty()) return false;
    event = events_.windowEvents.front();
    events_.windowEvents.pop_front();
    return true;
  }
  // Only looks: the close request stays queued for a later PollEvent.
  bool ClosePending() override {
    events_.Pump();
    for (const WindowEvent& e : events_.windowEvents)
      if (e.code == WINDOW_EVENT_CLOSE) return true;
    return false;
  }
  bool HasDisplay() override { return !NoDisplay(); }
  void SetFullscreen(bool on) override {
    if (!window_ || on == fullscreen_) return;
    if (on) {
      // Saved before anything moves, as the way back needs the windowed place and size.
      SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
      SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    }
    fullscreen_ = on;
    // The pointer mapping and the presenter both read this fit, so they change together. At factor
    // 2, an 800x600 picture on a 1920x1200 screen covers 1600x1200, with 160 black columns on
    // either side.
    events_.fit = on ? PictureFit::WHOLE_FACTOR : PictureFit::STRETCH;
    events_.mainExposed = true;
    if (on) {
      // Without a window manager nobody answers the fullscreen request, and
      // SDL reports the screen's size all the same: the borderless window
      // is first laid over the whole screen, which is fullscreen to the
      // player either way.
      SDL_Rect screen{};
      if (SDL_GetDisplayBounds(Display(), &screen) == 0) {
        SDL_SetWindowPosition(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
      }
      // A refusal is only reported; the window still lies over the screen, so the fullscreen state
      // is kept.
      if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        std::fprintf(stderr, "window: %s\n", SDL_GetError());
    } else {
      // Fullscreen ends first, then the saved size and place are set by hand: what SDL remembers
      // as the windowed size may be the whole screen, laid out above.
      SDL_SetWindowFullscreen(window_, 0);
      SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
      SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
  }
  bool ScreenSize(int& width, int& height) override {
    // The usable bounds leave out panels and task bars. On failure width and height keep their
    // values.
    SDL_Rect usable{};
    if (!window_ || SDL_GetDisplayUsableBounds(Display(), &usable) != 0) return false;
    width = usable.w;
    height = usable.h;
    return true;
  }
  SDL_Window* handle() const { return window_; }

 private:
  int Display() const {
    const int index = SDL_GetWindowDisplayIndex(window_);
    // SDL gives a negative index on error; the first display stands in.
    return index < 0 ? 0 : index;
  }

  EventRouter& events_;
  SDL_Window* window_ = nullptr;
  bool fullscreen_ = false;
  int windowedX_ = 0, windowedY_ = 0, windowedWidth_ = 0, windowedHeight_ = 0;
};

class SdlScreen : public Screen {
 public:
  SdlScreen(EventRouter& events, SdlWindow& window) : events_(events), window_(window) {}
  bool Open(int width, int height) override {
    if (!window_.handle() || width <= 0 || height <= 0) return false;
    // Attach comes first, so a failure leaves the old back buffer and the router's size as they
    // were.
    if (!presenter_.Attach(window_.handle(), width, height)) return false;
    back_ = Image(width, height);
    // From here on the router reports pointer positions in back-buffer pixels and no longer in
    // window coordinates.
    events_.bufferWidth = width;
    events_.bufferHeight = height;
    return true;
  }
  Image& BackBuffer() override { return back_; }
  void Present() override {
    // Whatever covered the window took our pixels with it.
    if (events_.mainExposed) presenter_.Invalidate();
    events_.mainExposed = false;
    // Passed on for each frame, so a fullscreen switch takes effect at the next Present.
    presenter_.SetFit(events_.fit);
    presenter_.Present(back_);
  }
  const char* PresentMethod() const override { return PresentPathName(presenter_.path()); }

 private:
  EventRouter& events_;
  SdlWindow& window_;
  Presenter presenter_;
  Image back_;
};

class SdlKeyboard : public Keyboard {
 public:
  explicit SdlKeyboard(EventRouter& events) : events_(events) {}
  void Poll() override {
    // Pumped first, so that the poll works on the key events that have arrived by now.
    events_.Pump();
    events_.keys.Poll();
  }
  bool Held(int code) override { return events_.keys.Held(code); }
  bool Released(int code) override { return events_.keys.Released(code); }

 private:
  EventRouter& events_;
};

// Movement is measured on the desktop (global pointer position), so dragging
// the window by its bar keeps working while the window moves under the pointer.
// Capture confines the pointer to the window (window grab) and hides the
// system pointer; the game draws its own.
class SdlMouse : public Mouse {
 public:
  explicit SdlMouse(EventRouter& events) : events_(events) {}
  void Poll() override {
    events_.Pump();
    // Asking the display is a round trip to it. A pointer over our window, or
    // held by it, reports each move; one that went elsewhere reports coming
    // back, and the moves it made meanwhile count then.
    if (events_.pointerNews) {
      events_.pointerNews = false;
      int gx = 0, gy = 0;
      GlobalPointer(events_.mainWindow, gx, gy);
      // The first reading only sets the starting point; measured from 0, 0 it would count as a
      // great jump.
      if (!started_) {
        started_ = true;
        globalX_ = gx;
        globalY_ = gy;
      }
      // Counted in desktop pixels, not scaled to the back buffer: from x 500 to 510 is a move of
      // 10 at any window size.
      events_.mouse.MoveBy(gx - globalX_, gy - globalY_);
      globalX_ = gx;
      globalY_ = gy;
    }
    events_.mouse.Poll();
  }
  int X() override { return events_.mouse.X(); }
  int Y() override { return events_.mouse.Y(); }
  int MoveX() override { return events_.mouse.MoveX(); }
  int MoveY() override { return events_.mouse.MoveY(); }
  bool Held(MouseButton button) override { return events_.mouse.Held(button); }
  void SetPosition(int x, int y) override {
    // The stored position changes even without a window; only the system pointer needs one.
    events_.mouse.Warp(x, y);
    if (!events_.mainWindow) return;
    int wx, wy;
    events_.ToWindow(x, y, wx, wy);
    SDL_WarpMouseInWindow(events_.mainWindow, wx, wy);
    // The jump is not user movement.
    GlobalPointer(events_.mainWindow, globalX_, globalY_);
    // The starting point is now known. Left false, the next poll would take a new one and lose the
    // movement made since the warp.
    started_ = true;
  }
  void Capture() override {
    if (events_.mainWindow) SDL_SetWindowGrab(events_.mainWindow, SDL_TRUE);
    SDL_ShowCursor(SDL_DISABLE);
  }
  void ReleaseCapture() override {
    if (events_.mainWindow) SDL_SetWindowGrab(events_.mainWindow, SDL_FALSE);
    SDL_ShowCursor(SDL_ENABLE);
  }

 private:
  EventRouter& events_;
  bool started_ = false;
  int globalX_ = 0, globalY_ = 0;
};

class SdlBackend : public Backend {
 public:
  ~SdlBackend() override { Shutdown(); }

  bool Init() override {
    if (ready_) return true;
    // Lets the click that brings the window to the front also reach the game as a click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
      std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
      return false;
    }
    // Sound is optional: without an audio device the game runs silent.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
      std::fprintf(stderr, "SDL audio: %s (continuing without sound)\n", SDL_GetError());
    // The order matters: the screen keeps a reference to the window, and the system one to the
    // fonts.
    window_ = std::make_unique<SdlWindow>(events_);
    screen_ = std::make_unique<SdlScreen>(events_, *window_);
    fonts_ = std::make_unique<TtfFonts>();
    keyboard_ = std::make_unique<SdlKeyboard>(events_);
    mouse_ = std::make_unique<SdlMouse>(events_);
    sound_ = std::make_unique<SdlSound>();
    tcp_ = std::make_unique<PosixTcp>();
    system_ = std::make_unique<SdlSystem>(events_, *fonts_);
    // Plain pointers in the order of Platform's fields; the unique_ptrs below keep ownership, so
    // they hold only until Shutdown.
    platform_ = Platform{&clock_,      window_.get(), screen_.get(), fonts_.get(), keyboard_.get(),
                         mouse_.get(), sound_.get(),  tcp_.get(),    system_.get()};
    ready_ = true;
    return true;
  }

  void Shutdown() override {
    if (!ready_) return;
    ready_ = false;
    // Cleared before the devices go, so platform() never hands out pointers to destroyed ones. The
    // devices then go in reverse order of creation: the system before its fonts, the screen with
    // its presenter before the window it draws on.
    platform_ = Platform{};
    system_.reset();
    tcp_.reset();
    sound_.reset();
    mouse_.reset();
    keyboard_.reset();
    fonts_.reset();
    screen_.reset();
    window_.reset();
    // Reset only after the devices that refer to it are gone. This drops the pointer to the
    // destroyed window and any queued events, so a later Init starts afresh.
    events_ = EventRouter{};
    // Last, since the destructors above still call SDL.
    SDL_Quit();
  }

  Platform& platform() override { return platform_; }

 private:
  bool ready_ = false;
  EventRouter events_;
  SdlClock clock_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlScreen> screen_;
  std::unique_ptr<TtfFonts> fonts_;
  std::unique_ptr<SdlKeyboard> keyboard_;
  std::unique_ptr<SdlMouse> mouse_;
  std::unique_ptr<SdlSound> sound_;
  std::unique_ptr<PosixTcp> tcp_;
  std::unique_ptr<SdlSystem> system_;
  Platform platform_;
};

}  // namespace
}  // namespace sdl

// SDL is not started here; the caller must call Init and check its result.
std::unique_ptr<Backend> CreateSdlBackend() { return std::make_unique<sdl::SdlBackend>(); }

}  // namespace arx
