#pragma once
// The windows drawn over the world: at most one per frame, plus the full-screen
// guild sprite picker. Each draws onto the back buffer.

namespace arx {

// The first open window in priority order, or the gesture pad.
void DrawOpenPanel();

// Replaces the whole frame while the guild sprite picker is open.
void DrawSpritePicker();

}  // namespace arx
