// The full-screen guild sprite picker: the twelve looks a guild may buy,
// turning round once a second, with the cell under the pointer outlined.
#include <string_view>

#include "core/PreloadGraphics.h"
#include "render/assets.h"
#include "render/panels.h"
#include "render/panels_parts.h"

namespace arx {

namespace {

constexpr int ROW_LEFT = 48, ROW_TOP = 144, CELL = 48;
constexpr int TURN_EVERY_MS = 1000;
// Up, down, left, right: the first frame of each facing.
constexpr int FACING_COLUMNS[] = {0, 3, 6, 9};
constexpr Pixel WHITE = Rgb(255, 255, 255);
constexpr Pixel GREEN = Rgb(0, 255, 0);
constexpr Pixel OUTLINE = Rgb(255, 0, 0);

// Text on a black strip of its own width.
void BoxedText(int x, int y, std::string_view text, Pixel colour) {
  Fonts& fonts = *Plat().fonts;
  FillBox(panel::Target(),
          Rect{x, y, fonts.TextWidth(ui.fontMain, text), fonts.LineHeight(ui.fontMain)}, 0);
  panel::Text(x, y, text, colour);
}

void Outline(int x, int y) {
  Image& frame = panel::Target();
  DrawLine(frame, x, y, x + CELL - 1, y, OUTLINE);
  DrawLine(frame, x, y + CELL - 1, x + CELL - 1, y + CELL - 1, OUTLINE);
  DrawLine(frame, x, y, x, y + CELL - 1, OUTLINE);
  DrawLine(frame, x + CELL - 1, y, x + CELL - 1, y + CELL - 1, OUTLINE);
}

}  // namespace

void DrawSpritePicker() {
  const auto now = static_cast<int32_t>(Plat().clock->Ticks());
  if (now - drawState.pickerTurnedAt > TURN_EVERY_MS) {
    drawState.pickerTurnedAt = now;
    drawState.pickerFacing = (drawState.pickerFacing + 1) % 4;
  }
  Image& frame = panel::Target();
  for (size_t j = 0; j < guildSprites.size(); ++j)
    DrawOpaque(frame,
               sheets.spriteCells.At(FACING_COLUMNS[drawState.pickerFacing], guildSprites[j]),
               ROW_LEFT + CELL * static_cast<int>(j), ROW_TOP);

  BoxedText(10, 10,
            "Please click the sprite you wish to purchase for all your guild members to use. "
            "Press ESC to cancel.",
            WHITE);
  BoxedText(10, 30, "A sprite costs 50000 of your guild money to buy.", WHITE);
  BoxedText(10, 50,
            "If you wish to have a custom sprite added to the game, please ask the game masters "
            "of your server.",
            GREEN);

  // The same cells that answer a click, divisions truncating towards zero.
  const int cx = (ui.pointerX - ROW_LEFT) / CELL, cy = (ui.pointerY - ROW_TOP) / CELL;
  const int index = cx + 14 * cy;
  if (ui.pointerX >= ROW_LEFT && cx >= 0 && cx <= 13 && index >= 0 && index <= 11)
    Outline(ROW_LEFT + CELL * cx, ROW_TOP + CELL * cy);
  DrawKeyed(frame, images.cursorImage, ui.pointerX, ui.pointerY);
}

}  // namespace arx
