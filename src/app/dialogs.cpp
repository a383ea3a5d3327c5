// The two blocking questions. Each pass of their loops keeps the tasks, the
// world update and the drawing going under a picture centred on the screen;
// server messages and window events wait until the answer is in.
#include "app/dialogs.h"

#include <string>

#include "app/main.h"
#include "common/interface_layout.h"
#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/TaskList.h"
#include "core/assets.h"
#include "core/frame_update.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "render/world_view.h"
#include "ui/game_input.h"
#include "ui/key_text.h"

namespace arx {

namespace {

// The two buttons lie at the same place on both pictures, relative to the
// picture's top-left corner.
constexpr const LayoutButton& FIRST_BUTTON = *FindLayoutButton(ButtonAction::CONFIRM_YES);
constexpr const LayoutButton& SECOND_BUTTON = *FindLayoutButton(ButtonAction::CONFIRM_NO);
static_assert(FIRST_BUTTON.x == FindLayoutButton(ButtonAction::INPUT_OK)->x &&
              FIRST_BUTTON.y == FindLayoutButton(ButtonAction::INPUT_OK)->y &&
              FIRST_BUTTON.w == FindLayoutButton(ButtonAction::INPUT_OK)->w &&
              SECOND_BUTTON.x == FindLayoutButton(ButtonAction::INPUT_CANCEL)->x &&
              SECOND_BUTTON.w == FindLayoutButton(ButtonAction::INPUT_CANCEL)->w &&
              FIRST_BUTTON.y == SECOND_BUTTON.y && FIRST_BUTTON.h == SECOND_BUTTON.h &&
              FIRST_BUTTON.h == FindLayoutButton(ButtonAction::INPUT_OK)->h);

// Over the button, its last column and row included.
bool OnButton(const LayoutButton& b, int x, int y) {
  return x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;
}

constexpr int FIRST_LINE_TOP = 20;
constexpr int SECOND_LINE_TOP = 36;
constexpr int TYPED_LINE_TOP = 40;
constexpr int QUESTION_MARGIN = 20;  // a question wider than the picture less this is split

constexpr Pixel QUESTION_COLOUR = Rgb(255, 255, 255);
constexpr Pixel MESSAGE_COLOUR = Rgb(200, 200, 200);
constexpr Pixel TYPED_COLOUR = Rgb(255, 255, 255);

enum class Button { NONE, FIRST, SECOND };  // yes or OK, no or Cancel

struct Origin {
  int x = 0, y = 0;
};

Origin CentredOn(const Image& picture) {
  return {SCREEN_WIDTH / 2 - picture.width() / 2, SCREEN_HEIGHT / 2 - picture.height() / 2};
}

// With no display nobody can ever answer, and a window being closed should
// close rather than wait: both end the question with the declining answer.
// The close request stays pending, so the main loop ends the program once the
// caller has its answer.
bool NobodyWillAnswer() {
  Window* window = Plat().window;
  return window == nullptr || !window->HasDisplay() || window->ClosePending();
}

// Refreshes the pointer as the game input does and reads a click on one of
// the two buttons.
Button ReadButtons(Origin origin) {
  Mouse& mouse = *Plat().mouse;
  mouse.Poll();
  const bool left = mouse.Held(MouseButton::Left);
  if (!left) ui.windowDragging = false;
  if (!ui.windowDragging) {
    ui.pointerX = mouse.X();
    ui.pointerY = mouse.Y();
  }
  Button clicked = Button::NONE;
  if (ui.leftWasDown && !left) {
    const int x = ui.pointerX - origin.x, y = ui.pointerY - origin.y;
    if (OnButton(FIRST_BUTTON, x, y))
      clicked = Button::FIRST;
    else if (OnButton(SECOND_BUTTON, x, y))
      clicked = Button::SECOND;
    ui.leftWasDown = false;
  }
  if (left) ui.leftWasDown = true;
  return clicked;
}

void DrawCentred(Image& frame, const Image& picture, Origin origin, int top, std::string_view text,
                 int width, Pixel colour) {
  const int x = origin.x + picture.width() / 2 - width / 2;
  Plat().fonts->DrawText(frame, ui.fontMain, x, origin.y + top, text, colour);
}

int TextWidth(std::string_view text) { return Plat().fonts->TextWidth(ui.fontMain, text); }

// The loops read the keys every millisecond but update and draw the world at
// the main loop's frame rate: the world update rounds each frame's move to
// whole pixels, so at a frame per millisecond nobody would move at all.
class FramePacer {
 public:
  bool Due() {
    const uint32_t now = Plat().clock->Ticks();
    if (drawn_ && static_cast<int32_t>(now - last_) < session.frameDelayMs) return false;
    drawn_ = true;
    last_ = now;
    return true;
  }

 private:
  bool drawn_ = false;
  uint32_t last_ = 0;
};

// The world as the main loop draws it, with the picture over it.
Image& DrawWorldUnder(const Image& picture, Origin origin) {
  UpdateFrame();
  DrawFrame();
  Image& frame = Plat().screen->BackBuffer();
  DrawOpaque(frame, picture, origin.x, origin.y);
  return frame;
}

void DrawPointer(Image& frame) { DrawKeyed(frame, images.cursorImage, ui.pointerX, ui.pointerY); }

struct QuestionLines {
  std::string first, second;  // second is "" for a one-line question
  int firstWidth = 0, secondWidth = 0;
};

// A question too wide for the picture is split at the first space from its
// middle on (or, without one, at the last space before the middle).
QuestionLines LayOut(std::string_view question, int room) {
  QuestionLines lines;
  size_t cut = std::string_view::npos;
  if (TextWidth(question) > room) {
    const size_t middle = question.size() / 2;
    cut = question.find(' ', middle);
    if (cut == std::string_view::npos) cut = question.rfind(' ', middle);
  }
  if (cut == std::string_view::npos) {
    lines.first = std::string(question);
  } else {
    lines.first = Trim(question.substr(0, cut));
    lines.second = Trim(question.substr(cut));
  }
  lines.firstWidth = TextWidth(lines.first);
  lines.secondWidth = TextWidth(lines.second);
  return lines;
}

void ApplyTyped(std::string& text, const std::string& typed, bool digitsOnly) {
  if (typed.size() == 1 && typed[0] == BACKSPACE_MARK) {
    if (!text.empty()) text.pop_back();
  } else if (digitsOnly) {
    if (typed.size() == 1 && typed[0] >= '0' && typed[0] <= '9') text += typed;
  } else {
    text += typed;
  }
}

}  // namespace

bool AskYesNo(std::string_view question) {
  const Image& picture = images.confirmImage;
  const Origin origin = CentredOn(picture);
  const QuestionLines lines = LayOut(question, picture.width() - QUESTION_MARGIN);
  Keyboard& keys = *Plat().keyboard;
  FramePacer pacer;
  // A press made before the question was shown must not answer it.
  ui.leftWasDown = false;
  for (;;) {
    if (NobodyWillAnswer()) return false;
    RunDueTasks(Plat().clock->Ticks());
    keys.Poll();
    // All three are read every pass so that no release is left over for
    // whatever reads the keyboard next.
    const bool yes = keys.Released(KEY_Y);
    const bool no = keys.Released(KEY_N);
    if (keys.Released(KEY_ESCAPE)) TogglePointerCapture();
    if (yes) return true;
    if (no) return false;
    const Button clicked = ReadButtons(origin);
    if (clicked != Button::NONE) return clicked == Button::FIRST;

    if (pacer.Due()) {
      Image& frame = DrawWorldUnder(picture, origin);
      DrawCentred(frame, picture, origin, FIRST_LINE_TOP, lines.first, lines.firstWidth,
                  QUESTION_COLOUR);
      if (!lines.second.empty())
        DrawCentred(frame, picture, origin, SECOND_LINE_TOP, lines.second, lines.secondWidth,
                    QUESTION_COLOUR);
      DrawPointer(frame);
    }
    Plat().clock->Sleep(1);
  }
}

std::string AskText(std::string_view message, std::string_view defaultText, int32_t maxLength,
                    bool digitsOnly) {
  const Image& picture = images.inputImage;
  const Origin origin = CentredOn(picture);
  const int messageWidth = TextWidth(message);
  Keyboard& keys = *Plat().keyboard;
  std::string text(defaultText);
  std::string shown;  // the text and its cursor mark, reused from frame to frame
  FramePacer pacer;
  ui.leftWasDown = false;
  for (;;) {
    if (NobodyWillAnswer()) return "";
    RunDueTasks(Plat().clock->Ticks());
    keys.Poll();
    ApplyTyped(text, KeyText(false), digitsOnly);
    if (maxLength > 0 && text.size() > static_cast<size_t>(maxLength)) text.resize(maxLength);
    const bool enter = keys.Released(KEY_ENTER);
    const bool padEnter = keys.Released(KEY_PAD_ENTER);
    const bool escape = keys.Released(KEY_ESCAPE);
    if (enter || padEnter) return text;
    if (escape) return "";
    const Button clicked = ReadButtons(origin);
    if (clicked == Button::FIRST) return text;
    if (clicked == Button::SECOND) return "";

    if (pacer.Due()) {
      Image& frame = DrawWorldUnder(picture, origin);
      DrawCentred(frame, picture, origin, FIRST_LINE_TOP, message, messageWidth, MESSAGE_COLOUR);
      shown.assign(text);
      shown += '_';
      DrawCentred(frame, picture, origin, TYPED_LINE_TOP, shown, TextWidth(text), TYPED_COLOUR);
      DrawPointer(frame);
    }
    Plat().clock->Sleep(1);
  }
}

}  // namespace arx
