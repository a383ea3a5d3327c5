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

}  // namespace

void DrawTitlesAndHealthBars(Image& dst) {
  Fonts& fonts = *Plat().fonts;
  for (const Character& c : world.characters) {
    const int sx = WorldToScreenX(Px(c.pixelX)), sy = WorldToScreenY(Px(c.pixelY));
    if (c.health > 0) {
      const int w = Px(c.health * 36);
      const int x0 = Px(static_cast<float>(sx) - c.health * 18 + 24), y0 = sy - 2;
      if (w > 0) {
        DrawLine(dst, x0, y0, x0 + w - 1, y0, HEALTH_BAR);
        DrawLine(dst, x0, y0 - 1, x0 + w - 1, y0 - 1, HEALTH_BAR);
      }
    }
    if (c.kind == PLACED_OBJECT || c.title.empty()) continue;
    const int t = fonts.TextWidth(ui.fontMain, c.title);
    fonts.DrawText(dst, ui.fontMain, sx - t / 2 + 25, sy - 17, c.title, BLACK);
    fonts.DrawText(dst, ui.fontMain, sx - t / 2 + 24, sy - 18, c.title, TitleColour(c.kind));
  }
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
