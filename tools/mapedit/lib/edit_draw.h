// Drawing the editor window: the map with the game's own layer drawing, its
// marks (grid, cell kinds, warps, exits, spawn slots), the side panel, the
// status lines and the help overlay. Reads the session; changes only its own
// picture cache.
#pragma once

#include <cstdint>

#include "lib/edit_session.h"
#include "platform/canvas.h"
#include "platform/platform.h"

namespace arx::mapedit {

// The map's pictures, redrawn when the document or the tile phase changes.
struct MapPicture {
  Image ground, overlay, composite;
  uint64_t revision = UINT64_MAX;
  bool tilePhase = false;
  int tintSize = 0;
  Image tints[16];  // one square per cell kind, at the view's cell size
};

// Where the buttons of the side panel sit; input hits the same rectangles.
Rect ToolButton(int index);
Rect TargetButton(int index);  // 0..4 tile pairs, 5 cell kinds
Rect TabButton(int index);     // 0 tiles, 1 header
// The names the buttons show.
const char* ToolName(Tool tool);
const char* TargetName(int index);

void DrawEditor(Image& dst, const EditorSession& s, Fonts& fonts, const EditorFonts& f,
                MapPicture& picture);

}  // namespace arx::mapedit
