#include <gtest/gtest.h>

#include "core/ClientGlobals.h"
#include "core/camera.h"

namespace arx {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetClientState(); }
  void Own(float pixelX, float pixelY) {
    Character c;
    c.pixelX = pixelX;
    c.pixelY = pixelY;
    world.characters.push_back(c);
    world.playerIndex = 0;
  }
};

TEST_F(CameraTest, FollowsTheOwnCharacterBetweenTheMapEdges) {
  struct Case {
    float own;    // own pixel position on the axis
    int world;    // a world position
    int screenX;  // expected on the horizontal axis
    int screenY;  // expected on the vertical axis
  };
  const Case cases[] = {
      {300, 480, 480, 444},  // x: left edge, no scroll; y: 300 is held at 264
      {480, 480, 360, 264},  // held at the centre
      {700, 700, 460, 268},  // both axes past their last held position
      {360, 100, 100, 4},    // x: first scrolled position
      {600, 600, 360, 264},  // x: last held position
      {696, 696, 456, 264},  // y: last held position
      {900, 900, 660, 468},  // y: bottom edge, shifted by 432
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.own);
    ResetClientState();
    Own(k.own, k.own);
    EXPECT_EQ(WorldToScreenX(k.world), k.screenX);
    EXPECT_EQ(WorldToScreenY(k.world), k.screenY);
    EXPECT_EQ(ScreenToWorldX(k.screenX), k.world);
    EXPECT_EQ(ScreenToWorldY(k.screenY), k.world);
  }
}

TEST_F(CameraTest, WithoutOwnCharacterPositionsAreUntransformed) {
  for (int v : {-48, 0, 480, 1007}) {
    EXPECT_EQ(WorldToScreenX(v), v);
    EXPECT_EQ(WorldToScreenY(v), v);
    EXPECT_EQ(ScreenToWorldX(v), v);
    EXPECT_EQ(ScreenToWorldY(v), v);
  }
}

}  // namespace
}  // namespace arx
