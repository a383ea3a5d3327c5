#pragma once
// A tiny built-in 5 by 7 bitmap font for the labels painted into the
// interface pictures. Built in so the output never depends on the fonts of
// the machine that runs the generator.

#include <cstddef>
#include <string_view>

#include "platform/canvas.h"

namespace arx::datagen {

constexpr int GLYPH_WIDTH = 5;
constexpr int GLYPH_HEIGHT = 7;

// Pixel width of `text` at `scale` (one blank column between letters).
int TextWidth(std::string_view text, int scale);
int TextHeight(int scale);
// Draws `text` with its top-left at (x, y); `shadow` (if not 0) one scale
// step right and down first.
void DrawText(Image& img, int x, int y, std::string_view text, int scale, Pixel ink, Pixel shadow);
// Centred in `box`.
void DrawTextCentred(Image& img, Rect box, std::string_view text, int scale, Pixel ink,
                     Pixel shadow);

}  // namespace arx::datagen
