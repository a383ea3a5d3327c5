#pragma once
// The platform's own small dialog windows (message boxes and the one-line
// prompt), drawn with the canvas and the real fonts. The pieces here know no
// window system: a backend feeds them events and shows the canvas they draw,
// so their layout and answering are the same in tests and on screen.

#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/platform.h"

namespace arx {

constexpr Pixel DIALOG_BACKGROUND = Rgb(236, 236, 236);
constexpr Pixel DIALOG_INK = Rgb(20, 20, 20);
constexpr Pixel DIALOG_EDGE = Rgb(120, 120, 120);
constexpr Pixel DIALOG_BUTTON = Rgb(250, 250, 250);
constexpr Pixel DIALOG_FOCUS = Rgb(40, 90, 200);
constexpr const char* DIALOG_FACE = "DejaVu Sans";
constexpr int DIALOG_POINTS = 10;

bool Inside(Rect r, int x, int y);
// A box with a one-pixel edge.
void DrawFramed(Image& canvas, Rect r, Pixel fill, Pixel edge);
// A button: framed, its label centred; the focused one has a second, coloured edge.
void DrawButton(Image& canvas, Fonts& fonts, FontId font, Rect r, std::string_view label,
                bool focused);
// Breaks a Latin-1 text into lines no wider than maxWidth: at line ends
// ("\n", "\r\n"), else at the last space that fits, else inside a word too
// long for a line.
std::vector<std::string> WrapText(Fonts& fonts, FontId font, std::string_view text, int maxWidth);

// What a dialog is told by its window: a key (set-1 code, plus the lower-case
// letter it types on the user's layout, 0 when none), a left click in the
// dialog's own pixels, or the window being closed.
struct DialogInput {
  enum Kind { KEY, CLICK, CLOSE } kind = KEY;
  int key = 0;
  char letter = 0;
  int x = 0, y = 0;
};

enum class BoxAnswer { NONE, YES, NO };

// A plain box (one OK button) or a yes/no box (Yes focused first): the text
// wrapped to fit, the box sized to the text within fixed limits.
class MessageBoxView {
 public:
  enum Kind { PLAIN, YES_NO };
  static constexpr int MIN_WIDTH = 240, MAX_WIDTH = 520;
  static constexpr int MARGIN = 16, BUTTON_WIDTH = 80, BUTTON_HEIGHT = 28, BUTTON_GAP = 10;
  // Beyond this many lines the text is cut and ends in "...".
  static constexpr int MAX_LINES = 24;

  MessageBoxView(Fonts& fonts, FontId font, Kind kind, std::string_view text);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  Rect ButtonRect(int i) const { return buttons_[i].rect; }
  std::string_view ButtonLabel(int i) const { return buttons_[i].label; }
  int Focus() const { return focus_; }

  // Enter or Space presses the focused button; Tab, Left and Right move the
  // focus; Escape and closing the window answer No (a plain box just closes);
  // Y and N answer a yes/no box; a click answers with the button under it.
  BoxAnswer Handle(const DialogInput& input);
  void Draw(Image& canvas) const;

 private:
  struct Button {
    Rect rect;
    std::string label;
    BoxAnswer answer;
  };

  Fonts& fonts_;
  FontId font_;
  Kind kind_;
  std::vector<std::string> lines_;
  std::vector<Button> buttons_;
  int lineHeight_ = 0;
  int width_ = 0, height_ = 0;
  int focus_ = 0;
};

}  // namespace arx
