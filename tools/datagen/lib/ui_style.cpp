/*
 * Paints interface pictures pixel by pixel: a framed stone panel, and controls such as buttons,
 * fields and option rows. PaintControl picks a painter by the control's kind and passes on the lit
 * state or letter scale where that painter takes one. Letter size is settled beforehand:
 * LabelScale tests one label against one box, and PlateScale takes the smallest result over the
 * buttons with words, which the caller hands back through PaintControl. The functions share only
 * colours and keep no state between calls.
 */
#include "ui_style.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "font.h"
#include "paint.h"

namespace arx::datagen {

namespace {

constexpr Pixel PANEL = Rgb(36, 34, 52);
constexpr Pixel GOLD = Rgb(200, 164, 86);
constexpr Pixel GOLD_DARK = Rgb(92, 64, 30);
constexpr Pixel BUTTON = Rgb(112, 74, 40);
constexpr Pixel BUTTON_LIT = Rgb(168, 118, 52);
constexpr Pixel INSET = Rgb(16, 17, 26);

void PaintButton(Image& img, const Control& c, bool lit, int plateScale) {
  Rect r = c.rect;
  Pixel face = lit ? BUTTON_LIT : BUTTON;
  for (int y = r.y; y < r.y + r.h; ++y) {
    // Runs from 0 on the top row to 1 on the bottom row, so the brightness below falls from 1.25
    // to 0.80. A button one pixel high would divide by zero and takes the middle value instead.
    double t = r.h > 1 ? static_cast<double>(y - r.y) / (r.h - 1) : 0.5;
    Pixel row = Scale(face, 1.25 - 0.45 * t);
    for (int x = r.x; x < r.x + r.w; ++x) Plot(img, x, y, row);
  }
  Bevel(img, r, lit ? Rgb(255, 226, 150) : Rgb(226, 186, 108), Rgb(54, 34, 18));
  // The inner bevel shrinks the rectangle by two in each direction, so tiny buttons go without it.
  if (r.w > 6 && r.h > 6)
    Bevel(img, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, Scale(face, 1.45), Scale(face, 0.7));
  // A lone sign ("+", "_") is a symbol rather than a word: drawn as large as
  // it fits, since at the small size it shrinks to a speck.
  const int scale = c.label.size() == 1 ? LabelScale(c.label.c_str(), r) : plateScale;
  // Centred together with its shadow, which falls one step right and down.
  DrawTextCentred(img, {r.x, r.y, r.w - scale, r.h - scale}, c.label, scale, LABEL_INK,
                  LABEL_SHADOW);
}

void PaintField(Image& img, const Control& c) {
  Rect r = c.rect;
  FillRectangle(img, r.x, r.y, r.w, r.h, INSET);
  Bevel(img, r, Rgb(8, 8, 12), Rgb(150, 128, 90));
  if (c.label.empty()) return;
  // The caption stands outside the field, to its left, so the layout must leave room there. It
  // ends 10 pixels before the edge: a caption 60 wide beside a field at x 100 starts at x 30.
  int scale = r.h >= 20 ? 2 : 1;
  int w = TextWidth(c.label, scale);
  DrawText(img, r.x - 10 - w, r.y + (r.h - TextHeight(scale)) / 2, c.label, scale, CAPTION_INK,
           LABEL_SHADOW);
}

void PaintRow(Image& img, const Control& c) {
  Rect r = c.rect;
  // The stripe comes from the row's position, not from an index: with a height of 20, y 40 gives 2
  // (even) and y 60 gives 3 (odd). Stripes alternate only while rows are spaced by their own
  // height.
  bool odd = (r.h > 0 ? (r.y / r.h) : 0) % 2 != 0;
  Pixel fill = odd ? Rgb(46, 42, 64) : Rgb(40, 37, 56);
  FillRectangle(img, r.x, r.y, r.w, r.h, fill);
  for (int x = r.x; x < r.x + r.w; ++x) Plot(img, x, r.y + r.h - 1, Rgb(62, 56, 82));
}

void PaintSlot(Image& img, const Control& c) {
  Rect r = c.rect;
  FillRectangle(img, r.x, r.y, r.w, r.h, Rgb(24, 22, 34));
  Bevel(img, r, Rgb(12, 12, 18), Rgb(120, 100, 70));
  if (!c.label.empty()) DrawTextCentred(img, r, c.label, 1, Rgb(92, 86, 116), 0);
}

void PaintCheck(Image& img, const Control& c, bool lit) {
  Rect r = c.rect;
  if (lit) FillRectangle(img, r.x, r.y, r.w, r.h, Rgb(58, 52, 78));
  Rect box{r.x, r.y + 1, 17, 16};
  FillRectangle(img, box.x, box.y, box.w, box.h, INSET);
  Bevel(img, box, Rgb(8, 8, 12), Rgb(150, 128, 90));
  // The text starts 24 pixels in, 7 past the 17 pixel box, so it is measured against the width
  // that remains.
  int scale = LabelScale(c.label.c_str(), {r.x + 24, r.y, r.w - 24, r.h});
  DrawText(img, r.x + 24, r.y + (r.h - TextHeight(scale)) / 2, c.label, scale, LABEL_INK,
           LABEL_SHADOW);
}

void PaintTrough(Image& img, const Control& c) {
  Rect r = c.rect;
  FillRectangle(img, r.x, r.y, r.w, r.h, Rgb(22, 12, 14));
  // The bevel lies one pixel outside the rectangle, which keeps the whole trough free for its
  // filling; neighbours must leave that margin.
  Bevel(img, {r.x - 1, r.y - 1, r.w + 2, r.h + 2}, Rgb(10, 8, 8), Rgb(140, 110, 70));
}

void PaintEmblem(Image& img, const Control& c, bool lit) {
  Rect r = c.rect;
  double cx = r.x + r.w / 2.0, cy = r.y + r.h / 2.0;
  if (lit) Glow(img, cx, cy, r.w * 1.6, Rgb(120, 200, 255), 1.0);
  Pixel gem = lit ? Rgb(120, 220, 255) : Rgb(60, 140, 200);
  // A cut gem: a diamond of facets, light upper left.
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) {
      // Distances are taken from the pixel's centre and scaled so that the edges lie at -1 and 1;
      // the diamond is where their absolute values add up to at most 1.
      double dx = (x + 0.5 - cx) / (r.w / 2.0), dy = (y + 0.5 - cy) / (r.h / 2.0);
      if (std::abs(dx) + std::abs(dy) > 1.0) continue;
      // Upper left gives 0.15 + 0.2, a brightness of 1.35; lower right gives -0.1 - 0.15, or 0.75.
      // The rim loses another 0.25.
      double facet = (dx < 0 ? 0.15 : -0.1) + (dy < 0 ? 0.2 : -0.15);
      if (std::abs(dx) + std::abs(dy) > 0.8) facet -= 0.25;
      Plot(img, x, y, Scale(gem, 1.0 + facet));
    }
  }
  Glow(img, cx - r.w * 0.15, cy - r.h * 0.2, 5, Rgb(255, 255, 255), lit ? 1.0 : 0.6);
}

}  // namespace

int LabelScale(const char* label, Rect box) {
  // The letters and their shadow, one step right and down, stay off the
  // box's outer edge.
  const int w = TextWidth(label, 2) + 2, h = TextHeight(2) + 2;
  // At scale 2 a label 40 pixels wide needs 42 with its shadow, so the box must be at least 44
  // wide. Scale 1 is the fallback and is not itself checked for fit.
  return (w <= box.w - 2 && h <= box.h - 2) ? 2 : 1;
}

// One-character labels are left out because PaintButton sizes them on their own. A picture without
// word buttons gets 2.
int PlateScale(const Picture& p) {
  int scale = 2;
  for (const Control& c : p.controls)
    if (c.kind == ControlKind::Button && c.label.size() > 1)
      scale = std::min(scale, LabelScale(c.label.c_str(), c.rect));
  return scale;
}

void PaintPanel(Image& img, Rect a, uint32_t seed) {
  for (int y = a.y; y < a.y + a.h; ++y) {
    for (int x = a.x; x < a.x + a.w; ++x) {
      double n = Fractal(x / 24.0, y / 24.0, seed, 0, 3);
      Plot(img, x, y, Scale(PANEL, 0.85 + 0.3 * n));
    }
  }
  Bevel(img, a, GOLD, GOLD_DARK);
  Bevel(img, {a.x + 1, a.y + 1, a.w - 2, a.h - 2}, GOLD_DARK, GOLD);
  Bevel(img, {a.x + 3, a.y + 3, a.w - 6, a.h - 6}, Scale(GOLD, 0.7), Scale(GOLD_DARK, 0.8));
  // The last column is a.x + a.w - 1, so the -6 puts the right and bottom studs as far from their
  // edges as the +5 puts the left and top ones.
  for (auto [x, y] : {std::pair{a.x + 5, a.y + 5},
                      {a.x + a.w - 6, a.y + 5},
                      {a.x + 5, a.y + a.h - 6},
                      {a.x + a.w - 6, a.y + a.h - 6}})
    ShadedEllipse(img, x + 0.5, y + 0.5, 2.5, 2.5, GOLD);
}

// Only buttons, checks and emblems change when lit, and only buttons use `plateScale`.
void PaintControl(Image& img, const Control& c, bool lit, int plateScale) {
  switch (c.kind) {
    case ControlKind::Button:
      PaintButton(img, c, lit, plateScale);
      break;
    case ControlKind::Field:
      PaintField(img, c);
      break;
    case ControlKind::Row:
      PaintRow(img, c);
      break;
    case ControlKind::Slot:
      PaintSlot(img, c);
      break;
    case ControlKind::Check:
      PaintCheck(img, c, lit);
      break;
    case ControlKind::Trough:
      PaintTrough(img, c);
      break;
    case ControlKind::Emblem:
      PaintEmblem(img, c, lit);
      break;
  }
}

}  // namespace arx::datagen
