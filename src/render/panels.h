#pragma once
// The windows drawn over the world: at most one per frame, plus the full-screen
// guild sprite picker. Each draws onto the back buffer.

#include <limits>
#include <string_view>

#include "platform/canvas.h"

namespace arx {

// The first open window in priority order, or the gesture pad.
void DrawOpenPanel();

// Replaces the whole frame while the guild sprite picker is open.
void DrawSpritePicker();

// Text in lines no wider than maxWidth, broken after a space or hyphen where
// there is one; lines past maxLines are left out.
void DrawWrappedText(int x, int y, std::string_view text, int maxWidth, int lineHeight,
                     Pixel colour, int maxLines = std::numeric_limits<int>::max());

}  // namespace arx
