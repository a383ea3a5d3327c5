#pragma once
// The pieces of the world view's frame, each drawing onto the frame it is
// given. DrawScreen calls them in its fixed order; tests and the benchmark call
// them one by one.

#include <cstdint>

#include "platform/canvas.h"

namespace arx::view {

// Rounds a world position to the nearest whole pixel.
int Px(float v);

// Composed world (steps in back-to-front order).
void DrawGroundLayer(Image& dst);
void DrawGroundItems(Image& dst);
void DrawDeathAnimations(Image& dst);
void DrawCharacters(Image& dst);
void DrawEffects(Image& dst);
void DrawOverlayLayer(Image& dst);
void DrawSky(Image& dst);
void DrawNight(Image& dst);

// Over the composed world.
void DrawTitlesAndHealthBars(Image& dst);
void DrawCellKinds(Image& dst);
void DrawFloatTexts(Image& dst);
void DrawDropMarker(Image& dst);
void DrawPointer(Image& dst);

}  // namespace arx::view
