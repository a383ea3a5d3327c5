#include <cstdio>
#include <thread>

#include "platform/dialog_box.h"
#include "platform/sdl/latin1.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_keys.h"

namespace arx::sdl {

namespace {

const std::thread::id MAIN_THREAD = std::this_thread::get_id();

// The window an event belongs to; 0 for events of no one window.
Uint32 WindowOf(const SDL_Event& e) {
  switch (e.type) {
    case SDL_TEXTINPUT:
      return e.text.windowID;
    case SDL_KEYDOWN:
      return e.key.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return e.button.windowID;
    case SDL_MOUSEMOTION:
      return e.motion.windowID;
    case SDL_WINDOWEVENT:
      return e.window.windowID;
    default:
      return 0;
  }
}

// A small window of our own for a dialog: it shows a canvas. A modal one
// (asked for on the main thread) also hands over its own events while the
// events of other windows keep the game's devices in step.
class DialogWindow {
 public:
  explicit DialogWindow(EventRouter& events) : events_(events) {}
  ~DialogWindow() {
    if (modal_) SDL_StopTextInput();
    presenter_.reset();
    if (window_) SDL_DestroyWindow(window_);
  }
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  bool Open(const std::string& title, int width, int height, bool textInput, bool modal = true) {
    window_ = SDL_CreateWindow(Latin1ToUtf8(title).c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, width, height, 0);
    if (!window_) return false;
    modal_ = modal;
    presenter_ = std::make_unique<Presenter>();
    if (!presenter_->Attach(window_, width, height)) return false;
    // A box that is not modal leaves the focus to the window manager: it must
    // not take the keys of a player typing in the game.
    if (modal) {
      if (events_.mainWindow) SDL_SetWindowModalFor(window_, events_.mainWindow);
      SDL_RaiseWindow(window_);
    }
    if (textInput)
      SDL_StartTextInput();
    else if (modal)
      SDL_StopTextInput();
    return true;
  }

  Uint32 Id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

  // Shown in full each time: a dialog redraws only after its own events,
  // an exposure among them.
  void Show(const Image& canvas) {
    presenter_->Invalidate();
    presenter_->Present(canvas);
  }

  // Waits for the next event of this window (or a request to quit the
  // program, which is also passed on to the game).
  SDL_Event Next() {
    const Uint32 id = SDL_GetWindowID(window_);
    for (;;) {
      SDL_Event e;
      if (!SDL_WaitEventTimeout(&e, 100)) continue;
      if (e.type == SDL_QUIT) {
        events_.Route(e);
        return e;
      }
      // A key let go here was pressed in the game window (the one that
      // opened this dialog); the game must see it released.
      if (e.type == SDL_KEYUP) {
        events_.Route(e);
        continue;
      }
      if (WindowOf(e) == id) return e;
      // A box another thread asked for stays answerable under this one.
      if (events_.takeEvent && events_.takeEvent(e)) continue;
      // Modal: a press in the game window waits for no one. Releases and
      // moves still reach the game, so that nothing stays held.
      if (e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN) continue;
      events_.Route(e);
    }
  }

 private:
  EventRouter& events_;
  bool modal_ = true;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Presenter> presenter_;
};

bool IsClose(const SDL_Event& e) {
  return e.type == SDL_QUIT ||
         (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
}

bool IsLeftRelease(const SDL_Event& e) {
  return e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT;
}

// A key as the platform's dialogs read it: the set-1 code, and the letter it
// types on the user's layout.
DialogInput KeyInput(const SDL_Event& e) {
  DialogInput in;
  in.key = SetOneFromSdlScancode(e.key.keysym.scancode);
  const SDL_Keycode sym = e.key.keysym.sym;
  if (sym >= SDLK_a && sym <= SDLK_z) in.letter = static_cast<char>(sym);
  return in;
}

// What a box is told by an event of its window; false for events that tell
// it nothing.
bool BoxInput(const SDL_Event& e, DialogInput& in) {
  if (IsClose(e)) {
    in.kind = DialogInput::CLOSE;
  } else if (e.type == SDL_KEYDOWN && !e.key.repeat) {
    // A key held since before the box opened must not answer it.
    in = KeyInput(e);
  } else if (IsLeftRelease(e)) {
    in.kind = DialogInput::CLICK;
    in.x = e.button.x;
    in.y = e.button.y;
  } else {
    return false;
  }
  return true;
}

// Runs a message box until it is answered.
BoxAnswer RunBox(EventRouter& events, Fonts& fonts, FontId font, MessageBoxView::Kind kind,
                 const std::string& title, const std::string& text) {
  MessageBoxView box(fonts, font, kind, text);
  DialogWindow window(events);
  if (!window.Open(title, box.Width(), box.Height(), false)) return BoxAnswer::NONE;
  Image canvas(box.Width(), box.Height());
  for (;;) {
    box.Draw(canvas);
    window.Show(canvas);
    DialogInput in;
    if (!BoxInput(window.Next(), in)) continue;
    const BoxAnswer answer = box.Handle(in);
    if (answer != BoxAnswer::NONE) return answer;
  }
}

// A box asked for by another thread: shown beside the game, which keeps
// running; the main thread's event pump hands it the events of its window.
class OpenBox {
 public:
  OpenBox(EventRouter& events, Fonts& fonts, FontId font, MessageBoxView::Kind kind,
          const std::string& text)
      : box_(fonts, font, kind, text), window_(events), canvas_(box_.Width(), box_.Height()) {}

  bool Open(const std::string& title) {
    if (!window_.Open(title, box_.Width(), box_.Height(), false, false)) return false;
    Draw();
    return true;
  }
  Uint32 Id() const { return window_.Id(); }

  // The answer the event gives, NONE while the box stays open.
  BoxAnswer Take(const SDL_Event& e) {
    DialogInput in;
    if (!BoxInput(e, in)) {
      // Exposed, moved, focus changes: show the box again.
      if (e.type == SDL_WINDOWEVENT) Draw();
      return BoxAnswer::NONE;
    }
    const BoxAnswer answer = box_.Handle(in);
    if (answer == BoxAnswer::NONE) Draw();
    return answer;
  }

 private:
  void Draw() {
    box_.Draw(canvas_);
    window_.Show(canvas_);
  }

  MessageBoxView box_;
  DialogWindow window_;
  Image canvas_;
};

// The one-line prompt.
class PromptWindow {
 public:
  static constexpr int WIDTH = 380, HEIGHT = 132;
  static constexpr Rect FIELD{14, 44, WIDTH - 28, 26};
  static constexpr Rect OK_BUTTON{WIDTH - 186, 90, 80, 28};
  static constexpr Rect CANCEL_BUTTON{WIDTH - 96, 90, 80, 28};

  PromptWindow(EventRouter& events, Fonts& fonts, FontId font, bool masked)
      : window_(events), fonts_(fonts), font_(font), masked_(masked), canvas_(WIDTH, HEIGHT) {}

  bool Open(const std::string& title) { return window_.Open(title, WIDTH, HEIGHT, true); }

  // Runs until answered: true with the text on Enter or OK, false on Escape,
  // Cancel or closing the window.
  bool Run(const std::string& message, std::string& text) {
    for (;;) {
      Draw(message, text);
      const SDL_Event e = window_.Next();
      if (IsClose(e)) return false;
      if (e.type == SDL_TEXTINPUT) {
        text += Utf8ToLatin1(e.text.text);
      } else if (e.type == SDL_KEYDOWN) {
        switch (e.key.keysym.scancode) {
          case SDL_SCANCODE_RETURN:
          case SDL_SCANCODE_KP_ENTER:
            return true;
          case SDL_SCANCODE_ESCAPE:
            return false;
          case SDL_SCANCODE_BACKSPACE:
            if (!text.empty()) text.pop_back();
            break;
          default:
            break;
        }
      } else if (IsLeftRelease(e)) {
        if (Inside(OK_BUTTON, e.button.x, e.button.y)) return true;
        if (Inside(CANCEL_BUTTON, e.button.x, e.button.y)) return false;
      }
    }
  }

 private:
  void Draw(const std::string& message, const std::string& text) {
    FillBox(canvas_, Rect{0, 0, WIDTH, HEIGHT}, DIALOG_BACKGROUND);
    fonts_.DrawText(canvas_, font_, 14, 14, message, DIALOG_INK);
    DrawFramed(canvas_, FIELD, Rgb(255, 255, 255), DIALOG_EDGE);
    // Show the end of a text too long for the field.
    const std::string shown = (masked_ ? std::string(text.size(), '*') : text) + "_";
    size_t from = 0;
    while (from < shown.size() &&
           fonts_.TextWidth(font_, std::string_view(shown).substr(from)) > FIELD.w - 12)
      ++from;
    const int textY = FIELD.y + (FIELD.h - fonts_.LineHeight(font_)) / 2;
    fonts_.DrawText(canvas_, font_, FIELD.x + 6, textY, std::string_view(shown).substr(from),
                    Rgb(0, 0, 0));
    DrawButton(canvas_, fonts_, font_, OK_BUTTON, "OK", false);
    DrawButton(canvas_, fonts_, font_, CANCEL_BUTTON, "Cancel", false);
    window_.Show(canvas_);
  }

  DialogWindow window_;
  Fonts& fonts_;
  FontId font_;
  bool masked_;
  Image canvas_;
};

}  // namespace

struct SdlSystem::BoxRequest {
  MessageBoxView::Kind kind;
  std::string title, text;
  bool done = false;
  BoxAnswer answer = BoxAnswer::NONE;
};

// A request's box while it is on screen; owned here, not by the request,
// because the asking thread's request goes away once answered and SDL's
// windows must be destroyed on the main thread.
struct SdlSystem::ShownBox {
  BoxRequest* request;
  std::unique_ptr<OpenBox> box;
};

SdlSystem::SdlSystem(EventRouter& events, TtfFonts& fonts) : events_(events), fonts_(fonts) {
  events_.onPump = [this] { ShowRequestedBoxes(); };
  events_.takeEvent = [this](const SDL_Event& e) { return GiveToShownBox(e); };
}

SdlSystem::~SdlSystem() {
  events_.onPump = nullptr;
  events_.takeEvent = nullptr;
  std::lock_guard lock(boxMutex_);
  closed_ = true;
  for (BoxRequest* r : requested_) r->done = true;
  requested_.clear();
  for (ShownBox& shown : shown_) {
    shown.box.reset();
    shown.request->done = true;
  }
  shown_.clear();
  boxAnswered_.notify_all();
}

FontId SdlSystem::DialogFont() {
  if (!dialogFont_) dialogFont_ = fonts_.Load(DIALOG_FACE, DIALOG_POINTS, false);
  return dialogFont_;
}

// SDL's windows belong to the main thread: a box asked for on another thread
// waits there until the main thread next takes its events and shows it. It is
// not modal: the game goes on while it waits for its answer.
BoxAnswer SdlSystem::AskBox(MessageBoxView::Kind kind, const std::string& title,
                            const std::string& text) {
  // Nobody can answer a window without a display.
  if (NoDisplay()) return BoxAnswer::NONE;
  if (std::this_thread::get_id() == MAIN_THREAD)
    return RunBox(events_, fonts_, DialogFont(), kind, title, text);
  BoxRequest request{kind, title, text};
  std::unique_lock lock(boxMutex_);
  if (closed_) return BoxAnswer::NONE;
  requested_.push_back(&request);
  boxAnswered_.wait(lock, [&] { return request.done; });
  return request.answer;
}

void SdlSystem::Answer(BoxRequest& request, BoxAnswer answer) {
  std::lock_guard lock(boxMutex_);
  request.answer = answer;
  request.done = true;
  boxAnswered_.notify_all();
}

void SdlSystem::ShowRequestedBoxes() {
  for (;;) {
    BoxRequest* r = nullptr;
    {
      std::lock_guard lock(boxMutex_);
      if (requested_.empty()) return;
      r = requested_.front();
      requested_.pop_front();
    }
    auto box = std::make_unique<OpenBox>(events_, fonts_, DialogFont(), r->kind, r->text);
    if (!box->Open(r->title)) {
      Answer(*r, BoxAnswer::NONE);
      continue;
    }
    shown_.push_back(ShownBox{r, std::move(box)});
  }
}

bool SdlSystem::GiveToShownBox(const SDL_Event& e) {
  // A key let go in a box may have been pressed in the game window.
  if (e.type == SDL_KEYUP) return false;
  const Uint32 id = WindowOf(e);
  if (id == 0) return false;
  for (auto it = shown_.begin(); it != shown_.end(); ++it) {
    if (it->box->Id() != id) continue;
    const BoxAnswer answer = it->box->Take(e);
    if (answer != BoxAnswer::NONE) {
      BoxRequest* request = it->request;
      shown_.erase(it);
      Answer(*request, answer);
    }
    return true;
  }
  return false;
}

void SdlSystem::MessageBox(const std::string& title, const std::string& text) {
  if (AskBox(MessageBoxView::PLAIN, title, text) != BoxAnswer::NONE) return;
  std::fprintf(stderr, "%s: %s\n", Latin1ToUtf8(title).c_str(), Latin1ToUtf8(text).c_str());
}

bool SdlSystem::AskYesNoBox(const std::string& title, const std::string& text) {
  const BoxAnswer answer = AskBox(MessageBoxView::YES_NO, title, text);
  if (answer != BoxAnswer::NONE) return answer == BoxAnswer::YES;
  std::fprintf(stderr, "%s: %s (answered no: no display)\n", Latin1ToUtf8(title).c_str(),
               Latin1ToUtf8(text).c_str());
  return false;
}

bool SdlSystem::TextPrompt(const std::string& title, const std::string& message,
                           const std::string& initial, std::string& answer, bool masked) {
  // Nobody can type into a window without a display; the game asks only on
  // its main thread.
  if (NoDisplay() || std::this_thread::get_id() != MAIN_THREAD) return false;
  PromptWindow prompt(events_, fonts_, DialogFont(), masked);
  if (!prompt.Open(title)) return false;
  std::string text = initial;
  if (!prompt.Run(message, text)) return false;
  answer = text;
  return true;
}

void SdlSystem::SetScreenSaver(bool enabled) {
  if (enabled)
    SDL_EnableScreenSaver();
  else
    SDL_DisableScreenSaver();
}

bool SdlSystem::OpenAddress(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

bool SdlSystem::StartProgram(const std::string& path, const std::vector<std::string>& args,
                             const std::string& workingFolder) {
  return SpawnProgram(path, args, {}, workingFolder);
}

bool SdlSystem::StartProgramWithEnvironment(const std::string& path,
                                            const std::vector<std::string>& args,
                                            const std::vector<std::string>& environment) {
  return SpawnProgram(path, args, environment);
}

}  // namespace arx::sdl
