#pragma once
// The world view: one composed frame per drawing pass, the two cached map
// layers and the per-frame motion of effects and death animations.

#include "core/ClientGlobals.h"

namespace arx {

// Presents the previous frame, then draws the next one into the back buffer.
void DrawScreen();

// Redraw every cell of the current map into groundLayer / overlayLayer. Called,
// in this order, whenever a map becomes current.
void BuildGroundLayer();
void BuildOverlayLayer();

// Redraws one cell of groundLayer; cells outside the map are ignored.
void DrawGroundCell(int x, int y);

// Redraws every cell whose animation tile is set.
void RefreshAnimatedCells();

// Body of the 500 ms map animation task: flips tilePhase, then redraws the
// animated cells.
void ToggleTilePhase();

// Starts the dying pictures of a character at its drawn position.
void AddDeathAnimation(const Character& character);

}  // namespace arx
