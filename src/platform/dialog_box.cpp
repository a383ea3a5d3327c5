/*
 * Lays out, draws and answers message boxes. The constructor measures once: it wraps the text,
 * cuts it to the line limit, then sizes the box and places the buttons. Drawing and input handling
 * both read that stored layout, so a click is tested against the same rectangles that are painted.
 * Input changes nothing but the focused button, which the next draw shows.
 */
#include "platform/dialog_box.h"

#include <algorithm>

#include "platform/keys.h"

namespace arx {

namespace {

// A box's text comes from the game or the server; past this it could not be
// read in a box anyway, and wrapping it would only cost time.
constexpr size_t MAX_TEXT = 8192;
constexpr std::string_view ELLIPSIS = "...";

// Greedy: takes as many words as fit, then starts the next line past the spaces at the break. With
// room for five equally wide letters, "aa bb cc" gives "aa bb" and "cc". An empty paragraph adds
// no line, so the caller handles that case itself.
void WrapParagraph(Fonts& fonts, FontId font, std::string_view p, int maxWidth,
                   std::vector<std::string>& lines) {
  auto fits = [&](size_t from, size_t to) {
    return fonts.TextWidth(font, p.substr(from, to - from)) <= maxWidth;
  };
  size_t start = 0;
  while (start < p.size()) {
    // The longest run of whole words that fits.
    size_t best = std::string_view::npos;
    for (size_t pos = start;;) {
      size_t next = p.find(' ', pos);
      if (next == std::string_view::npos) next = p.size();
      if (!fits(start, next)) break;
      best = next;
      if (next == p.size()) break;
      pos = next + 1;
    }
    // best equals start when the line opens with a space and the word after it does not fit. The
    // cut takes at least one character, even one wider than maxWidth, so the loop always moves on.
    if (best == std::string_view::npos || best == start) {
      // A word longer than the line: cut it where it stops fitting.
      size_t end = start + 1;
      while (end < p.size() && fits(start, end + 1)) ++end;
      best = end;
    }
    lines.emplace_back(p.substr(start, best - start));
    start = best;
    while (start < p.size() && p[start] == ' ') ++start;
  }
}

}  // namespace

// The right and bottom edges are outside, so rectangles that touch share no pixel and an empty one
// contains nothing.
bool Inside(Rect r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// The fill is painted over the edge colour, so the order matters; a box two pixels wide or less
// stays all edge.
void DrawFramed(Image& canvas, Rect r, Pixel fill, Pixel edge) {
  FillBox(canvas, r, edge);
  FillBox(canvas, Rect{r.x + 1, r.y + 1, r.w - 2, r.h - 2}, fill);
}

void DrawButton(Image& canvas, Fonts& fonts, FontId font, Rect r, std::string_view label,
                bool focused) {
  if (focused) {
    // Leaves a two-pixel ring of the focus colour around the smaller framed button.
    DrawFramed(canvas, r, DIALOG_FOCUS, DIALOG_FOCUS);
    DrawFramed(canvas, Rect{r.x + 2, r.y + 2, r.w - 4, r.h - 4}, DIALOG_BUTTON, DIALOG_EDGE);
  } else {
    DrawFramed(canvas, r, DIALOG_BUTTON, DIALOG_EDGE);
  }
  const int w = fonts.TextWidth(font, label), h = fonts.LineHeight(font);
  fonts.DrawText(canvas, font, r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, label, DIALOG_INK);
}

std::vector<std::string> WrapText(Fonts& fonts, FontId font, std::string_view text, int maxWidth) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view paragraph = text.substr(0, end);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    if (paragraph.empty())
      lines.emplace_back();
    else
      WrapParagraph(fonts, font, paragraph, maxWidth, lines);
    // The last paragraph may have no line end; then end is already the text's size and the min
    // keeps the removal in range. "a\n\nb" gives three lines, while "a\n" gives one.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

// Keeps a reference to fonts for Draw, so fonts must outlive the view.
MessageBoxView::MessageBoxView(Fonts& fonts, FontId font, Kind kind, std::string_view text)
    : fonts_(fonts), font_(font), kind_(kind), lineHeight_(fonts.LineHeight(font)) {
  const int wrapWidth = MAX_WIDTH - 2 * MARGIN;
  lines_ = WrapText(fonts, font, text.substr(0, std::min(text.size(), MAX_TEXT)), wrapWidth);
  // Empty text still gets one blank line, so the box keeps its usual shape.
  if (lines_.empty()) lines_.emplace_back();
  if (static_cast<int>(lines_.size()) > MAX_LINES) {
    lines_.resize(MAX_LINES);
    std::string& last = lines_.back();
    // Shortens the last kept line until the dots fit within the wrap width too.
    while (!last.empty() && fonts.TextWidth(font, last + std::string(ELLIPSIS)) > wrapWidth)
      last.pop_back();
    last += ELLIPSIS;
  }

  if (kind == YES_NO)
    buttons_ = {{{}, "Yes", BoxAnswer::YES}, {{}, "No", BoxAnswer::NO}};
  else
    buttons_ = {{{}, "OK", BoxAnswer::YES}};
  const int count = static_cast<int>(buttons_.size());
  const int row = count * BUTTON_WIDTH + (count - 1) * BUTTON_GAP;

  int textWidth = 0;
  for (const std::string& line : lines_)
    textWidth = std::max(textWidth, fonts.TextWidth(font, line));
  // Two buttons need 2 * 80 + 10 + 2 * 16 = 202 pixels, below MIN_WIDTH, so the lower bound stays
  // under MAX_WIDTH as clamp requires.
  width_ = std::clamp(textWidth + 2 * MARGIN, std::max(MIN_WIDTH, row + 2 * MARGIN), MAX_WIDTH);
  const int buttonTop = MARGIN + static_cast<int>(lines_.size()) * lineHeight_ + MARGIN;
  height_ = buttonTop + BUTTON_HEIGHT + MARGIN;
  // Centres the row: in a box 240 wide, two buttons start at (240 - 170) / 2 = 35 and 125.
  for (int i = 0; i < count; ++i)
    buttons_[i].rect = Rect{(width_ - row) / 2 + i * (BUTTON_WIDTH + BUTTON_GAP), buttonTop,
                            BUTTON_WIDTH, BUTTON_HEIGHT};
}

// NONE means no answer yet. A plain box gives YES for its button but NO when closed or escaped.
BoxAnswer MessageBoxView::Handle(const DialogInput& input) {
  const int count = ButtonCount();
  switch (input.kind) {
    case DialogInput::CLOSE:
      return BoxAnswer::NO;
    case DialogInput::CLICK:
      for (const Button& b : buttons_)
        if (Inside(b.rect, input.x, input.y)) return b.answer;
      return BoxAnswer::NONE;
    case DialogInput::KEY:
      break;
  }
  switch (input.key) {
    case KEY_ENTER:
    case KEY_PAD_ENTER:
    case KEY_SPACE:
      return buttons_[focus_].answer;
    case KEY_ESCAPE:
      return BoxAnswer::NO;
    case KEY_TAB:
    case KEY_RIGHT:
      focus_ = (focus_ + 1) % count;
      return BoxAnswer::NONE;
    case KEY_LEFT:
      // Adding count - 1 steps back without going negative: from 0 of two buttons to 1.
      focus_ = (focus_ + count - 1) % count;
      return BoxAnswer::NONE;
    default:
      break;
  }
  if (kind_ == YES_NO && input.letter == 'y') return BoxAnswer::YES;
  if (kind_ == YES_NO && input.letter == 'n') return BoxAnswer::NO;
  return BoxAnswer::NONE;
}

void MessageBoxView::Draw(Image& canvas) const {
  FillBox(canvas, Rect{0, 0, width_, height_}, DIALOG_BACKGROUND);
  for (size_t i = 0; i < lines_.size(); ++i)
    fonts_.DrawText(canvas, font_, MARGIN, MARGIN + static_cast<int>(i) * lineHeight_, lines_[i],
                    DIALOG_INK);
  for (int i = 0; i < ButtonCount(); ++i)
    DrawButton(canvas, fonts_, font_, buttons_[i].rect, buttons_[i].label, i == focus_);
}

}  // namespace arx
