#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ClientGesture.h"
#include "game_input_fixture.h"
#include "render/assets.h"
#include "ui/ClientInput.h"
#include "ui/game_input.h"

namespace arx::test {
namespace {

using Msgs = std::vector<std::string>;

// With the own character near the top-left corner, screen pixels are world
// pixels: tile (x, y) spans x*48.. and y*48.. (beings are picked 16 higher).
class GameMouseTest : public GameInputTest {
 public:
  void PointAt(int x, int y) { mouse.x = x, mouse.y = y; }
  // A full press and release of the left button at the point.
  void LeftClick(int x, int y) {
    PointAt(x, y);
    mouse.left = true;
    GameMouse();
    mouse.left = false;
    GameMouse();
  }
  void RightClick(int x, int y) {
    PointAt(x, y);
    mouse.right = true;
    GameMouse();
    mouse.right = false;
    GameMouse();
  }
  static int Centre(int tile) { return tile * TILE_SIZE + 24; }
};

TEST_F(GameMouseTest, DroppingAnItemFollowsTheTileRules) {
  struct Case {
    const char* name;
    int x, y;  // pointer
    Msgs sent;
    bool refused;
    int draggedAfter;
  };
  const Case cases[] = {
      {"own tile", Centre(3), Centre(3), {"DROP_ITEM 4,3,3"}, false, -1},
      {"free neighbour", Centre(4), Centre(3), {"DROP_ITEM 4,4,3"}, false, -1},
      {"diagonal neighbour", Centre(4), Centre(4), {}, true, -1},
      {"wall next to the character", Centre(3), Centre(2), {}, true, -1},
      {"two tiles away", Centre(5), Centre(3), {}, true, -1},
      {"pointer past the map area: the drag goes on", 730, Centre(3), {}, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Own(3, 3);
    Wall(3, 2);
    ui.draggedSlot = 4;
    PointAt(c.x, c.y);
    GameMouse();
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(ui.draggedSlot, c.draggedAfter);
    const bool refused =
        !ui.chatLog.empty() && ui.chatLog[0].text == "You can not drop an item here.";
    EXPECT_EQ(refused, c.refused);
  }
}

TEST_F(GameMouseTest, RightReleaseInspectsSeesOrAttacksInsideTheMapAreaOnly) {
  struct Case {
    const char* name;
    int x, y;
    Msgs sent;
    std::string chat;
  };
  // The own character on (3, 3); a statue (kind 7) and a player share (5, 3);
  // a creature stands right of the map area's last column, on (15, 3).
  const Case cases[] = {
      {"statue then player", Centre(5), Centre(3) - 16, {"INSPECT Bob"}, "You see a Statue."},
      {"empty neighbour tile: attack", Centre(3), Centre(4) - 16, {"ATTACK 0"}, ""},
      {"empty tile further away", Centre(8), Centre(8) - 16, {}, ""},
      {"x 721 is outside the map area", 721, Centre(3) - 16, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Own(3, 3);
    Other("Statue", 5, 3, 7);
    Other("Bob", 5, 3);
    Other("Rat", 15, 3);
    session.skillReady = false;  // no gesture starts
    RightClick(c.x, c.y);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(ui.chatLog.empty() ? "" : ui.chatLog[0].text, c.chat);
  }
}

TEST_F(GameMouseTest, ClickNextToTheCharacterAttacksAndHoldingWalksThere) {
  Own(3, 3);
  Other("Rat", 4, 3);
  const Character& me = *world.player();
  PointAt(Centre(4), Centre(3));
  mouse.left = true;
  GameMouse();
  EXPECT_EQ(ui.walkTargetX, 4);
  EXPECT_EQ(ui.walkTargetY, 3);
  EXPECT_TRUE(Sent().empty()) << "the rat blocks the step";
  mouse.left = false;
  GameMouse();
  EXPECT_EQ(Sent(), Msgs{"ATTACK 3"});

  // Holding further away walks, row first, one step per step delay.
  ClearSent();
  world.characters.pop_back();
  Wall(3, 4);
  PointAt(Centre(5), Centre(6));
  mouse.left = true;
  GameMouse();
  EXPECT_EQ(Sent(), Msgs{"MOVE 3"}) << "a blocked row falls through to the column";
  EXPECT_EQ(me.tileX, 4);
  GameMouse();
  Wait(OWN_SPEED);
  GameMouse();
  EXPECT_EQ(Sent(), (Msgs{"MOVE 3", "MOVE 0"}));
}

TEST_F(GameMouseTest, TheLastColumnAndRowStillSetAWalkTargetButNotTheStatusBox) {
  Own(3, 3);
  session.stepReady = false;
  PointAt(740, 560);
  mouse.left = true;
  GameMouse();
  EXPECT_EQ(ui.walkTargetX, 740 / 48);
  EXPECT_EQ(ui.walkTargetY, 560 / 48);

  ClearWalkTarget();
  images.statusImage = Image(100, 70);
  PointAt(750, 10);
  GameMouse();
  EXPECT_EQ(ui.walkTargetX, -1);
  images.statusImage = Image();
}

TEST_F(GameMouseTest, HoldingOnAnEdgeTileWhileOnThatEdgeLeavesTheMap) {
  Own(3, 0);
  world.mapHeader.exits[0] = 31;
  PointAt(Centre(5), 10);
  mouse.left = true;
  GameMouse();
  EXPECT_EQ(Sent(), Msgs{"MAP_EXIT 1,31"});

  Restart();
  Own(3, 0);
  world.mapHeader.exits[0] = 31;
  clock.now = MAP_ENTERED + 1000;  // the arrival guard holds
  PointAt(Centre(5), 10);
  mouse.left = true;
  GameMouse();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(GameMouseTest, ADrawnGestureUsesTheMatchingSkill) {
  Own(3, 3);
  world.skills = {{"Bolt", 2, "0,0|30,0|60,0|90,0|"}, {"Fall", 5, "0,0|0,30|0,60|0,90|"}};
  PointAt(Centre(8), Centre(8));
  mouse.right = true;
  GameMouse();
  ASSERT_EQ(GesturePointCount(ui.gesture), 1);
  EXPECT_EQ(mouse.x, 384);
  EXPECT_EQ(mouse.y, 408);
  for (int y = 408; y <= 408 + 95; y += 19) {
    PointAt(384, y);
    GameMouse();
  }
  mouse.right = false;
  GameMouse();
  EXPECT_EQ(Sent(), Msgs{"USE_SKILL 5"});
  // The request is only sent: the server may still refuse it (it then says
  // why in the chat), so the notice names the skill and claims no success.
  EXPECT_EQ(ui.notices, std::vector<std::string>{"You try to use the Fall skill."});
  EXPECT_EQ(ui.gesture, "");

  RightClick(Centre(8), Centre(8));
  EXPECT_EQ(ui.notices[0], "You must wait to use another skill.");
}

TEST_F(GameMouseTest, RecognitionPrefersTheLongerPatternOnATieAndReportsMisses) {
  // The gesture: nine points straight down.
  std::string down;
  for (int i = 0; i < 9; ++i) down += "0," + std::to_string(30 * i) + "|";
  // Eight points with one turned step: 2 mismatches / 8.
  const std::string shorter = "0,0|0,30|30,30|30,60|30,90|30,120|30,150|30,180|";
  // Twelve points whose first nine are the gesture: 3 / 12.
  std::string longer = down + "0,270|0,300|0,330|";
  ASSERT_EQ(GestureDistance(shorter, down), 2);
  ASSERT_EQ(GestureDistance(longer, down), 3);

  for (bool longerFirst : {false, true}) {
    SCOPED_TRACE(longerFirst ? "longer listed first" : "shorter listed first");
    Restart();
    world.skills = {{"Short", 1, shorter}, {"Long", 2, longer}};
    if (longerFirst) std::swap(world.skills[0], world.skills[1]);
    ui.gesture = down;
    RecogniseGesture();
    EXPECT_EQ(Sent(), Msgs{"USE_SKILL 2"});
  }

  Restart();
  world.skills = {{"Bolt", 2, "0,0|30,0|60,0|90,0|"}};
  ui.gesture = down;
  RecogniseGesture();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(ui.notices, std::vector<std::string>{"No skill matched that pattern."});

  ui.notices.clear();
  ui.gesture = "0,0|0,30|0,60|";  // three points: too short to judge
  RecogniseGesture();
  EXPECT_TRUE(ui.notices.empty());
}

TEST_F(GameMouseTest, BottomBarOpensMenusUsesTheSkillAndDragsTheWindow) {
  Own(3, 3);
  world.skills = {{"Heal", 4, ""}, {"Fire", 7, ""}};
  images.skillMenuImage = Image(100, 20);

  LeftClick(60, 580);
  EXPECT_TRUE(ui.skillMenuOpen);
  LeftClick(80, 576 - 30);  // upper row: the second skill
  EXPECT_FALSE(ui.skillMenuOpen);
  EXPECT_EQ(prefs.lastSkill, "Fire");

  LeftClick(120, 585);
  EXPECT_EQ(Sent(), Msgs{"USE_SKILL 7"});

  LeftClick(180, 585);
  EXPECT_TRUE(window.maximised);
  LeftClick(180, 585);
  EXPECT_FALSE(window.maximised);

  PointAt(300, 585);
  mouse.left = true;
  mouse.moveX = 7, mouse.moveY = -3;
  GameMouse();
  EXPECT_EQ(window.x, 107);
  EXPECT_EQ(window.y, 47);
  PointAt(0, 0);  // the pointer is frozen while dragging
  GameMouse();
  EXPECT_EQ(ui.pointerY, 585);
  EXPECT_EQ(window.x, 114);

  mouse.left = false;
  GameMouse();
  EXPECT_FALSE(ui.windowDragging);
  images.skillMenuImage = Image();
}

TEST_F(GameMouseTest, StatusBoxClicksCycleThePage) {
  images.statusImage = Image(80, 70);
  for (const char* expected : {"E", "W", "A", "S"}) {
    LeftClick(730, 30);
    EXPECT_EQ(ui.statusPage, expected);
  }
  ui.statusPage = "Q";
  LeftClick(730, 30);
  EXPECT_EQ(ui.statusPage, "S");
  images.statusImage = Image();
}

}  // namespace
}  // namespace arx::test
