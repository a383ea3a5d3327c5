// Texts over the composed world: titles and health bars, the cell-kind labels
// of the god view and the rising damage and progress texts.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "common/cell_kinds.h"
#include "core/ClientGlobals.h"
#include "core/camera.h"
#include "platform/platform.h"
#include "render/world_view_parts.h"

namespace arx::view {

namespace {

constexpr Pixel BLACK = Rgb(0, 0, 0);
constexpr Pixel HEALTH_BAR = Rgb(200, 0, 0);
constexpr int PLACED_OBJECT = 7;

Pixel TitleColour(int kind) {
  static constexpr std::array<Pixel, 9> colours{
      Rgb(170, 170, 170), Rgb(170, 0, 0), Rgb(255, 255, 255),
      Rgb(0, 255, 255),   Rgb(0, 255, 0), Rgb(255, 0, 0),
      Rgb(0, 0, 255),     BLACK,          Rgb(255, 255, 0)};
  return kind >= 0 && kind < static_cast<int>(colours.size()) ? colours[kind] : BLACK;
}

Pixel FloatTextColour(int kind) {
  switch (kind) {
    case 0:
      return Rgb(255, 0, 0);
    case 1:
      return Rgb(0, 255, 0);
    case 2:
      return Rgb(0, 255, 255);
    default:
      return BLACK;
  }
}

// The part of a being's 48-pixel cell that its figure fills: a label over it
// would hide the being.
constexpr int BODY_INSET_X = 12;
constexpr int BODY_INSET_TOP = 8;
// More labels than can stand side by side in the view; any beyond are left out.
constexpr int LABEL_LIMIT = 128;
// How many lines a label may climb to clear others before it is left out.
constexpr int LABEL_RAISES = 2;

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool InView(const Rect& r) {
  return r.x < VIEW_WIDTH && r.x + r.w > 0 && r.y < VIEW_HEIGHT && r.y + r.h > 0;
}

int ScreenX(const Character& c) { return WorldToScreenX(Px(c.pixelX)); }
int ScreenY(const Character& c) { return WorldToScreenY(Px(c.pixelY)); }

bool HasLabel(const Character& c) { return c.kind != PLACED_OBJECT && !c.title.empty(); }

// Labels are placed one by one where they hide neither a label placed before
// nor another being: over the head, else a line or two higher, else not in
// this frame.
class LabelLayout {
 public:
  explicit LabelLayout(Image& dst) : dst_(dst), fonts_(*Plat().fonts) {
    lineHeight_ = fonts_.LineHeight(ui.fontMain);
  }

  void Place(const Character& c) {
    if (count_ == LABEL_LIMIT) return;
    const int t = fonts_.TextWidth(ui.fontMain, c.title);
    // The text and its shadow, one pixel right and down.
    Rect box{ScreenX(c) - t / 2 + 24, ScreenY(c) - 18, t + 1, lineHeight_ + 1};
    if (!InView(box)) return;
    for (int raise = 0; !IsFree(box, c); ++raise) {
      if (raise == LABEL_RAISES) return;
      box.y -= box.h;
    }
    placed_[count_++] = box;
    fonts_.DrawText(dst_, ui.fontMain, box.x + 1, box.y + 1, c.title, BLACK);
    fonts_.DrawText(dst_, ui.fontMain, box.x, box.y, c.title, TitleColour(c.kind));
  }

 private:
  bool IsFree(const Rect& box, const Character& owner) const {
    for (int i = 0; i < count_; ++i)
      if (Overlap(box, placed_[i])) return false;
    for (const Character& other : world.characters) {
      if (&other == &owner || other.kind == PLACED_OBJECT) continue;
      const Rect body{ScreenX(other) + BODY_INSET_X, ScreenY(other) + BODY_INSET_TOP,
                      TILE_SIZE - 2 * BODY_INSET_X, TILE_SIZE - BODY_INSET_TOP};
      if (Overlap(box, body)) return false;
    }
    return true;
  }

  Image& dst_;
  Fonts& fonts_;
  int lineHeight_ = 0;
  std::array<Rect, LABEL_LIMIT> placed_;
  int count_ = 0;
};

}  // namespace

void DrawTitlesAndHealthBars(Image& dst) {
  for (const Character& c : world.characters) {
    if (c.health <= 0) continue;
    const int sx = ScreenX(c), sy = ScreenY(c);
    const int w = Px(c.health * 36);
    const int x0 = Px(static_cast<float>(sx) - c.health * 18 + 24), y0 = sy - 2;
    if (w > 0) {
      DrawLine(dst, x0, y0, x0 + w - 1, y0, HEALTH_BAR);
      DrawLine(dst, x0, y0 - 1, x0 + w - 1, y0 - 1, HEALTH_BAR);
    }
  }
  // The player knows the own name best, so the own label gives way to all others.
  const Character* own = world.player();
  LabelLayout labels(dst);
  for (const Character& c : world.characters)
    if (&c != own && HasLabel(c)) labels.Place(c);
  if (own != nullptr && HasLabel(*own)) labels.Place(*own);
}

void DrawCellKinds(Image& dst) {
  Fonts& fonts = *Plat().fonts;
  const int lineHeight = fonts.LineHeight(ui.fontMain);
  for (int x = 0; x < MAP_SIZE; ++x) {
    for (int y = 0; y < MAP_SIZE; ++y) {
      const int sx = WorldToScreenX(x * TILE_SIZE), sy = WorldToScreenY(y * TILE_SIZE);
      if (sx < -TILE_SIZE || sx > VIEW_WIDTH || sy < -TILE_SIZE || sy > VIEW_HEIGHT) continue;
      const CellKindRule& rule = RuleOfKind(world.mapCells[x][y].kind);
      if (rule.label.empty()) continue;
      const int w = fonts.TextWidth(ui.fontMain, rule.label);
      FillBox(dst, Rect{sx + 9, sy + 9, w, lineHeight}, rule.labelBackground);
      fonts.DrawText(dst, ui.fontMain, sx + 9, sy + 9, rule.label, rule.labelText);
    }
  }
}

void DrawFloatTexts(Image& dst) {
  Fonts& fonts = *Plat().fonts;
  for (const FloatText& f : world.floatTexts) {
    const int t = fonts.TextWidth(ui.fontMain, f.text);
    const int x = WorldToScreenX(f.x) - t / 2;
    const int y = WorldToScreenY(Px(static_cast<float>(f.y) - f.rise));
    fonts.DrawText(dst, ui.fontMain, x + 1, y + 1, f.text, BLACK);
    fonts.DrawText(dst, ui.fontMain, x, y, f.text, FloatTextColour(f.kind));
  }
}

}  // namespace arx::view
