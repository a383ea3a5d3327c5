/*
 * Works on gestures kept as plain text: the number of '|' marks is the number of points, and
 * PointAt parses a point afresh whenever one is needed. AddGesturePoints lengthens such a text,
 * GestureDistance walks two of them in step, and DrawGesture strokes one. Nothing is remembered
 * between calls, so a caller must keep the returned text and pass it back in.
 */
#include "core/ClientGesture.h"

#include <cmath>
#include <cstdlib>

#include "core/ClientUtil.h"

namespace arx {

namespace {

struct Point {
  int x = 0, y = 0;
};

// The n-th point (1-based) read straight from the text, without copies.
Point PointAt(std::string_view gesture, int n) {
  if (n < 1) return {};
  size_t start = 0;
  for (int i = 1; i < n; ++i) {
    const size_t bar = gesture.find('|', start);
    if (bar == std::string_view::npos) return {};
    start = bar + 1;
  }
  // A closing '|' leaves nothing after it: in "5,7|35,7|" point 2 starts at 4, while point 3 would
  // start at 9, the size, and reads as (0, 0).
  if (start >= gesture.size()) return {};
  size_t end = gesture.find('|', start);
  if (end == std::string_view::npos) end = gesture.size();
  const std::string_view field = gesture.substr(start, end - start);
  const size_t comma = field.find(',');
  Point p;
  // Without a comma the whole field is x and y stays 0.
  p.x = ReadNumber(field.substr(0, comma));
  if (comma != std::string_view::npos) {
    const std::string_view rest = field.substr(comma + 1);
    p.y = ReadNumber(rest.substr(0, rest.find(',')));
  }
  return p;
}

void AppendPoint(std::string& gesture, int x, int y) {
  gesture += std::to_string(x);
  gesture += ',';
  gesture += std::to_string(y);
  gesture += '|';
}

}  // namespace

int GesturePointCount(std::string_view gesture) {
  int count = 0;
  // A last point lacking its '|' is not counted, though PointAt can read it.
  for (char c : gesture)
    if (c == '|') ++count;
  return count;
}

int GesturePointX(std::string_view gesture, int n) { return PointAt(gesture, n).x; }
int GesturePointY(std::string_view gesture, int n) { return PointAt(gesture, n).y; }

std::string AddGesturePoints(std::string_view gesture, int x, int y) {
  std::string out(gesture);
  int count = GesturePointCount(out);
  if (count == 0) {
    AppendPoint(out, x, y);
    return out;
  }
  Point last = PointAt(out, count);
  for (;;) {
    const double dx = x - last.x, dy = y - last.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // Also keeps d above zero for the divisions below. From (0, 0) to (70, 0) this adds 30 and 60,
    // then stops with 10 left.
    if (d < GESTURE_STEP) return out;
    // nearbyint rounds halves to even under the default rounding mode.
    last = Point{static_cast<int>(std::nearbyint(last.x + dx / d * GESTURE_STEP)),
                 static_cast<int>(std::nearbyint(last.y + dy / d * GESTURE_STEP))};
    AppendPoint(out, last.x, last.y);
  }
}

int GestureDistance(std::string_view pattern, std::string_view gesture) {
  const int np = GesturePointCount(pattern), ng = GesturePointCount(gesture);
  if (np < 2 || ng < 2) return -1;
  int errors = 0;
  Point prevP = PointAt(pattern, 1), prevG = PointAt(gesture, 1);
  for (int i = 2; i <= np; ++i) {
    // The gesture ran out first: 5 pattern points against 3 add 2.
    if (i > ng) return errors + std::abs(np - ng);
    const Point p = PointAt(pattern, i), g = PointAt(gesture, i);
    const int stepDiffX = std::abs((p.x - prevP.x) - (g.x - prevG.x));
    const int stepDiffY = std::abs((p.y - prevP.y) - (g.y - prevG.y));
    // Steps are compared, not positions, so where the gesture was drawn does not matter. Steps
    // (30, 0) and (21, 21) differ by 9 and 21: one error.
    if (stepDiffX > GESTURE_TOLERANCE || stepDiffY > GESTURE_TOLERANCE) ++errors;
    prevP = p;
    prevG = g;
  }
  if (np < ng) errors += ng - np;
  return errors;
}

void DrawGesture(Image& dst, std::string_view gesture, Pixel colour, Pixel outlineColour,
                 int offsetX, int offsetY) {
  const int count = GesturePointCount(gesture);
  if (count < 2) return;
  Point prev = PointAt(gesture, 1);
  DrawCircle(dst, prev.x + offsetX, prev.y + offsetY, 4, colour, false);
  for (int i = 2; i <= count; ++i) {
    const Point p = PointAt(gesture, i);
    const int x1 = prev.x + offsetX, y1 = prev.y + offsetY;
    const int x2 = p.x + offsetX, y2 = p.y + offsetY;
    DrawLine(dst, x1 - 1, y1, x2 - 1, y2, outlineColour);
    DrawLine(dst, x1 + 1, y1, x2 + 1, y2, outlineColour);
    DrawLine(dst, x1, y1 - 1, x2, y2 - 1, outlineColour);
    DrawLine(dst, x1, y1 + 1, x2, y2 + 1, outlineColour);
    // Drawn last, over the four shifted outline strokes.
    DrawLine(dst, x1, y1, x2, y2, colour);
    prev = p;
  }
}

}  // namespace arx
