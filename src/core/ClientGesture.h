#pragma once
// Mouse gestures as texts of points "x,y|x,y|...": the resampling of pointer
// movement into points GESTURE_STEP pixels apart, the distance between a drawn
// gesture and a skill's stored pattern, and the drawing of a gesture.

#include <string>
#include <string_view>

#include "platform/canvas.h"

namespace arx {

constexpr int GESTURE_STEP = 30;
constexpr double GESTURE_TOLERANCE = 12.0;

int GesturePointCount(std::string_view gesture);
// Point n counted from 1; a missing or malformed point reads as 0.
int GesturePointX(std::string_view gesture, int n);
int GesturePointY(std::string_view gesture, int n);

// Extends the gesture towards (x, y) in whole steps; a rest shorter than a step
// waits for the next call. An empty gesture starts at (x, y).
std::string AddGesturePoints(std::string_view gesture, int x, int y);

// -1 when either has fewer than 2 points; otherwise the number of steps that
// differ by more than the tolerance on an axis, plus the difference in length.
int GestureDistance(std::string_view pattern, std::string_view gesture);

// Onto the given image: a dot at the first point, then 3-pixel lines with a
// dark edge. Nothing for fewer than 2 points.
void DrawGesture(Image& dst, std::string_view gesture, Pixel colour, Pixel outlineColour,
                 int offsetX, int offsetY);

}  // namespace arx
