#pragma once
// The pieces of the world view's frame, each drawing onto the frame it is
// given. DrawScreen calls them in its fixed order; tests and the benchmark call
// them one by one.

#include <cstdint>

#include "platform/canvas.h"

namespace arx::view {

// Rounds a world position to the nearest whole pixel.
int Px(float v);

// A band of frame rows, top included, bottom not.
struct Rows {
  int top = 0, bottom = 1 << 20;
};
constexpr Rows EVERY_ROW{};

// Composed world (steps in back-to-front order).
void DrawGroundLayer(Image& dst);
void DrawGroundItems(Image& dst);
void DrawDeathAnimations(Image& dst);
void DrawCharacters(Image& dst);
void DrawEffects(Image& dst);
// The last three steps cover the whole view and each touches a pixel only
// through that pixel, so they may be drawn band by band: the band stays in
// the cache from one step to the next instead of the whole frame passing
// through memory three times.
void DrawOverlayLayer(Image& dst, Rows rows = EVERY_ROW);
void DrawSky(Image& dst, Rows rows = EVERY_ROW);
void DrawNight(Image& dst, Rows rows = EVERY_ROW);

// Over the composed world.
void DrawTitlesAndHealthBars(Image& dst);
void DrawCellKinds(Image& dst);
void DrawFloatTexts(Image& dst);
void DrawDropMarker(Image& dst);
void DrawPointer(Image& dst);

}  // namespace arx::view
