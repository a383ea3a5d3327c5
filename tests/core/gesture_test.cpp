/*
 * Checks gesture text of the form "x,y|x,y|" and its drawing. Points are read back by position,
 * added as the pointer moves, and scored against a pattern. These functions work on plain strings,
 * so each table row stands alone and needs no set-up, while the drawing test samples pixels of an
 * Image in memory.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ClientGesture.h"

namespace arx {
namespace {

TEST(GestureText, PointsAreReadByPosition) {
  const std::string g = "10,20|-5,7|300,0|";
  EXPECT_EQ(GesturePointCount(g), 3);
  // Positions count from 1, so position 0 is as missing as 4 is in this three-point text.
  EXPECT_EQ(GesturePointX(g, 2), -5);
  EXPECT_EQ(GesturePointY(g, 2), 7);
  EXPECT_EQ(GesturePointX(g, 3), 300);
  // Missing or malformed points read as 0.
  EXPECT_EQ(GesturePointX(g, 4), 0);
  EXPECT_EQ(GesturePointY(g, 0), 0);
  EXPECT_EQ(GesturePointY("7|", 1), 0);
  EXPECT_EQ(GesturePointX("a,b|", 1), 0);
  EXPECT_EQ(GesturePointCount(""), 0);
}

TEST(AddGesturePoints, ResamplesInWholeSteps) {
  struct Case {
    const char* name;
    std::string from;
    int x, y;
    std::string expected;
  };
  // A point is added for each full 30 pixels from the last stored one, and the rest waits for a
  // later call. The diagonal (30,30) is 42.4 long: one step, 21.2 on each axis, stored as 21.
  const Case cases[] = {
      {"first point is the pointer", "", 100, 200, "100,200|"},
      {"29 pixels wait", "100,200|", 100, 229, "100,200|"},
      {"exactly one step", "100,200|", 100, 230, "100,200|100,230|"},
      {"95 pixels: three steps, 5 wait", "100,200|", 100, 295, "100,200|100,230|100,260|100,290|"},
      {"diagonal rounds 21.2 to 21", "0,0|", 30, 30, "0,0|21,21|"},
      {"extends from the last point", "0,0|0,30|", 30, 30, "0,0|0,30|30,30|"},
      {"backwards", "100,100|", 40, 100, "100,100|70,100|40,100|"},
      // (18, 24) has length 30; its unit step gives whole numbers.
      {"3-4-5 slope", "0,0|", 36, 48, "0,0|18,24|36,48|"},
  };
  for (const Case& c : cases) EXPECT_EQ(AddGesturePoints(c.from, c.x, c.y), c.expected) << c.name;
}

TEST(GestureDistance, CountsMismatchingStepsAndLength) {
  const std::string pattern = "0,0|0,30|30,30|30,60|";
  struct Case {
    const char* name;
    std::string pattern, gesture;
    int expected;
  };
  // The score is the number of differing steps plus the difference in point count. Steps are
  // compared, not positions, which is why a shifted copy scores 0. A step differs when either axis
  // is more than 12 off. With fewer than two points there is no step, and the result is -1.
  const Case cases[] = {
      {"identical", pattern, pattern, 0},
      {"same shape 200 px to the right", pattern, "200,0|200,30|230,30|230,60|", 0},
      {"two points longer", pattern, "0,0|0,30|30,30|30,60|30,90|30,120|", 2},
      {"two points shorter", pattern, "0,0|0,30|", 2},
      {"one point shorter, both steps turned", pattern, "0,0|30,0|30,30|", 2 + 1},
      {"one-point pattern", "5,5|", pattern, -1},
      {"one-point gesture", pattern, "5,5|", -1},
      {"empty gesture", pattern, "", -1},
      {"difference of exactly 12 on both axes matches", "0,0|0,30|", "0,0|12,18|", 0},
      {"difference of 13 does not", "0,0|0,30|", "0,0|13,30|", 1},
      {"negative difference of 13 does not", "0,0|0,30|", "0,0|0,17|", 1},
      {"every step wrong", pattern, "0,0|30,0|30,-30|60,-30|", 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GestureDistance(c.pattern, c.gesture), c.expected) << c.name;
}

TEST(DrawGesture, DrawsCircleAndOutlinedLines) {
  constexpr Pixel RED = Rgb(255, 0, 0), DARK = Rgb(170, 0, 0);
  Image img(100, 100);
  // The last two arguments shift the drawing: x 10 plus 5 puts the ring's centre at 15.
  DrawGesture(img, "10,50|70,50|", RED, DARK, 5, 0);
  EXPECT_EQ(img.at(15 + 4, 50), RED);  // on the ring of radius 4 around (15,50)
  EXPECT_EQ(img.at(40, 50), RED);      // the line itself
  EXPECT_EQ(img.at(40, 49), DARK);     // the edge above
  EXPECT_EQ(img.at(40, 51), DARK);     // and below
  EXPECT_EQ(img.at(40, 53), 0u);

  Image single(100, 100);
  DrawGesture(single, "10,50|", RED, DARK, 0, 0);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(single.at(x, y), 0u);
}

}  // namespace
}  // namespace arx
