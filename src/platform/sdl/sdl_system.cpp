#include <cstdio>
#include <thread>

#include "platform/sdl/latin1.h"
#include "platform/sdl/sdl_internal.h"

namespace arx::sdl {

namespace {

const std::thread::id MAIN_THREAD = std::this_thread::get_id();

// Message boxes are also shown by the update-notice thread; only the main
// thread may name our window as the parent.
SDL_Window* ParentWindow(const EventRouter& events) {
  return std::this_thread::get_id() == MAIN_THREAD ? events.mainWindow : nullptr;
}

// The one-line prompt: a small window of our own, drawn with the canvas.
class PromptWindow {
 public:
  static constexpr int WIDTH = 380, HEIGHT = 132;
  static constexpr Rect FIELD{14, 44, WIDTH - 28, 26};
  static constexpr Rect OK_BUTTON{WIDTH - 186, 90, 80, 28};
  static constexpr Rect CANCEL_BUTTON{WIDTH - 96, 90, 80, 28};

  PromptWindow(EventRouter& events, Fonts& fonts, FontId font, bool masked)
      : events_(events), fonts_(fonts), font_(font), masked_(masked), canvas_(WIDTH, HEIGHT) {}
  ~PromptWindow() {
    SDL_StopTextInput();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }

  bool Open(const std::string& title) {
    window_ = SDL_CreateWindow(Latin1ToUtf8(title).c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, WIDTH, HEIGHT, 0);
    if (!window_) return false;
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return false;
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 WIDTH, HEIGHT);
    if (!texture_) return false;
    if (events_.mainWindow) SDL_SetWindowModalFor(window_, events_.mainWindow);
    SDL_RaiseWindow(window_);
    SDL_StartTextInput();
    return true;
  }

  // Runs until answered: true with the text on Enter or OK, false on Escape,
  // Cancel or closing the window.
  bool Run(const std::string& message, std::string& text) {
    const Uint32 id = SDL_GetWindowID(window_);
    bool dirty = true;
    for (;;) {
      if (dirty) Draw(message, text);
      dirty = false;
      SDL_Event e;
      if (!SDL_WaitEventTimeout(&e, 100)) continue;
      switch (e.type) {
        case SDL_TEXTINPUT:
          if (e.text.windowID != id) break;
          text += Utf8ToLatin1(e.text.text);
          dirty = true;
          break;
        case SDL_KEYDOWN:
          if (e.key.windowID != id) {
            events_.Route(e);
            break;
          }
          switch (e.key.keysym.scancode) {
            case SDL_SCANCODE_RETURN:
            case SDL_SCANCODE_KP_ENTER:
              return true;
            case SDL_SCANCODE_ESCAPE:
              return false;
            case SDL_SCANCODE_BACKSPACE:
              if (!text.empty()) text.pop_back();
              dirty = true;
              break;
            default:
              break;
          }
          break;
        case SDL_KEYUP:
          if (e.key.windowID != id) events_.Route(e);
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.windowID != id) {
            events_.Route(e);
            break;
          }
          if (e.button.button != SDL_BUTTON_LEFT) break;
          if (Inside(OK_BUTTON, e.button.x, e.button.y)) return true;
          if (Inside(CANCEL_BUTTON, e.button.x, e.button.y)) return false;
          break;
        case SDL_WINDOWEVENT:
          if (e.window.windowID == id) {
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            dirty = true;
          } else {
            events_.Route(e);
          }
          break;
        case SDL_QUIT:
          events_.Route(e);
          return false;
        default:
          // Other events of the main window (its key-ups, buttons) keep the
          // game's devices in step.
          events_.Route(e);
          break;
      }
    }
  }

 private:
  static bool Inside(Rect r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
  }

  void Frame(Rect r, Pixel fill, Pixel edge) {
    FillBox(canvas_, r, edge);
    FillBox(canvas_, Rect{r.x + 1, r.y + 1, r.w - 2, r.h - 2}, fill);
  }

  void Label(Rect r, const char* text) {
    const int w = fonts_.TextWidth(font_, text), h = fonts_.LineHeight(font_);
    fonts_.DrawText(canvas_, font_, r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, text,
                    Rgb(20, 20, 20));
  }

  void Draw(const std::string& message, const std::string& text) {
    FillBox(canvas_, Rect{0, 0, WIDTH, HEIGHT}, Rgb(236, 236, 236));
    fonts_.DrawText(canvas_, font_, 14, 14, message, Rgb(20, 20, 20));
    Frame(FIELD, Rgb(255, 255, 255), Rgb(120, 120, 120));
    // Show the end of a text too long for the field.
    const std::string shown = (masked_ ? std::string(text.size(), '*') : text) + "_";
    size_t from = 0;
    while (from < shown.size() &&
           fonts_.TextWidth(font_, std::string_view(shown).substr(from)) > FIELD.w - 12)
      ++from;
    const int textY = FIELD.y + (FIELD.h - fonts_.LineHeight(font_)) / 2;
    fonts_.DrawText(canvas_, font_, FIELD.x + 6, textY, std::string_view(shown).substr(from),
                    Rgb(0, 0, 0));
    Frame(OK_BUTTON, Rgb(250, 250, 250), Rgb(120, 120, 120));
    Frame(CANCEL_BUTTON, Rgb(250, 250, 250), Rgb(120, 120, 120));
    Label(OK_BUTTON, "OK");
    Label(CANCEL_BUTTON, "Cancel");
    SDL_UpdateTexture(texture_, nullptr, canvas_.data(), WIDTH * static_cast<int>(sizeof(Pixel)));
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  EventRouter& events_;
  Fonts& fonts_;
  FontId font_;
  bool masked_;
  Image canvas_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
};

}  // namespace

void SdlSystem::MessageBox(const std::string& title, const std::string& text) {
  const std::string t = Latin1ToUtf8(title), m = Latin1ToUtf8(text);
  if (NoDisplay() || SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, t.c_str(), m.c_str(),
                                              ParentWindow(events_)) != 0)
    std::fprintf(stderr, "%s: %s\n", t.c_str(), m.c_str());
}

bool SdlSystem::AskYesNoBox(const std::string& title, const std::string& text) {
  const std::string t = Latin1ToUtf8(title), m = Latin1ToUtf8(text);
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
  };
  const SDL_MessageBoxData data{
      SDL_MESSAGEBOX_INFORMATION, ParentWindow(events_), t.c_str(), m.c_str(), 2, buttons, nullptr};
  int pressed = 0;
  if (NoDisplay() || SDL_ShowMessageBox(&data, &pressed) != 0) {
    std::fprintf(stderr, "%s: %s (answered no: no display)\n", t.c_str(), m.c_str());
    return false;
  }
  return pressed == 1;
}

bool SdlSystem::TextPrompt(const std::string& title, const std::string& message,
                           const std::string& initial, std::string& answer, bool masked) {
  // Nobody can type into a window without a display.
  if (NoDisplay()) return false;
  if (!promptFont_) promptFont_ = fonts_.Load("DejaVu Sans", 10, false);
  PromptWindow prompt(events_, fonts_, promptFont_, masked);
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

bool SdlSystem::StartProgram(const std::string& path, const std::vector<std::string>& args) {
  return SpawnProgram(path, args);
}

bool SdlSystem::StartProgramWithEnvironment(const std::string& path,
                                            const std::vector<std::string>& args,
                                            const std::vector<std::string>& environment) {
  return SpawnProgram(path, args, environment);
}

}  // namespace arx::sdl
