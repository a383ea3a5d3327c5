#pragma once
// The world view: one composed frame per drawing pass, the two cached map
// layers and the per-frame motion of effects and death animations.

#include "core/ClientGlobals.h"

namespace arx {

// Presents the previous frame, then draws the next one into the back buffer.
void DrawScreen();

// Brings groundLayer and overlayLayer up to date with the current map: all of
// it after a map change, single cells after a door change, the animated cells
// after a tile phase change. DrawScreen does it first.
void SyncMapLayers();

// Redraw every cell of the current map into groundLayer / overlayLayer.
void BuildGroundLayer();
void BuildOverlayLayer();

// Redraws one cell of groundLayer; cells outside the map are ignored.
void DrawGroundCell(int x, int y);

// Redraws every cell whose animation tile is set.
void RefreshAnimatedCells();

}  // namespace arx
