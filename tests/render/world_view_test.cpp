/*
 * Checks how map cells, effects, night, floating texts and name labels turn into pixels or list
 * changes, by writing the shared globals (world, sheets, images, prefs), calling the drawing code
 * and reading the result back. Map edits reach the ground layer only at the next SyncMapLayers,
 * which goes by the revision counters and the tile phase. Missiles run through a frame in a fixed
 * order: MoveBeforeFrame, then drawing, then AdvanceAnimations, which drops finished entries. The
 * label tests read recorded font calls instead of pixels. As the state is global, the fixtures
 * reset it before a test and the tests clear lists between their cases.
 */
#include "render/world_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/PreloadGraphics.h"
#include "core/animations.h"
#include "render/assets.h"
#include "render/drawing_fixture.h"
#include "render/world_view_parts.h"
#include "support/harness.h"

namespace arx {
namespace {

// The colours differ from one another, so a single pixel tells which tile was drawn last at that
// place.
constexpr Pixel GROUND = Rgb(10, 100, 10);
constexpr Pixel DECORATION = Rgb(200, 200, 0);
constexpr Pixel ANIMATION = Rgb(0, 0, 250);
constexpr Pixel ROOF = Rgb(120, 60, 30);

// A tile of one colour with a black (see-through) left half, so keyed draws
// show what lies beneath on the left.
Image HalfTile(Pixel colour) {
  Image img(48, 48, colour);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 24; ++x) img.at(x, y) = 0;
  return img;
}

// Tile references in a MapCell are column and row pairs into the 4 x 2 table set up here: entries
// 0 and 1 name the ground, 2 and 3 the decoration, 4 and 5 the animation, 6 to 9 the two overlay
// tiles. So {1, 0, 2, 0, 3, 0, ...} means GROUND below DECORATION, with ANIMATION taking over in
// the other phase.
class WorldViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetClientState();
    platform_ = std::make_unique<test::FakeCorePlatform>();
    sheets.tileCells.Resize(4, 2);
    // Unused pairs are 0, 0 and so point at this tile. It is black throughout, which keyed draws
    // skip, so an unused pair leaves no mark.
    sheets.tileCells.Cell(0, 0) = Image(48, 48, 0);
    sheets.tileCells.Cell(1, 0) = Image(48, 48, GROUND);
    sheets.tileCells.Cell(2, 0) = HalfTile(DECORATION);
    sheets.tileCells.Cell(3, 0) = HalfTile(ANIMATION);
    sheets.tileCells.Cell(1, 1) = HalfTile(ROOF);
    // The layers start in a colour that no tile has, so a square that was neither drawn nor
    // cleared can be told from one that was.
    images.groundLayer = Image(1008, 1008, Rgb(1, 2, 3));
    images.overlayLayer = Image(1008, 1008, Rgb(1, 2, 3));
    for (auto& column : world.mapCells)
      for (MapCell& cell : column) cell = MapCell{0, {}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
  }
  void TearDown() override { platform_.reset(); }
  // Reads the middle row of a cell. A dx below 24 hits the see-through half of a HalfTile, a
  // larger one its coloured half: GroundAt(4, 7, 40) is the pixel (232, 360).
  static Pixel GroundAt(int cx, int cy, int dx) {
    return images.groundLayer.at(cx * 48 + dx, cy * 48 + 24);
  }
  std::unique_ptr<test::FakeCorePlatform> platform_;
};

TEST_F(WorldViewTest, GroundCellShowsDecorationOrAnimationByPhaseAndHidesOpenDoorDecoration) {
  struct Case {
    const char* name;
    MapCell cell;
    bool phase;
    Pixel right;  // right half of the cell: the topmost drawn tile
  };
  const MapCell plain{0, {}, {1, 0, 2, 0, 0, 0, 0, 0, 0, 0}};
  const MapCell animated{0, {}, {1, 0, 2, 0, 3, 0, 0, 0, 0, 0}};
  // Kind 9 is a door here, and values[1] tells whether it is open; the closed door below differs
  // in that value. Only the decoration goes when it opens, so the animation tile still shows in
  // its phase.
  const MapCell openDoor{9, {1, 1, 0, 0}, {1, 0, 2, 0, 3, 0, 0, 0, 0, 0}};
  const MapCell closedDoor{9, {1, 0, 0, 0}, {1, 0, 2, 0, 0, 0, 0, 0, 0, 0}};
  // The table has columns 0 to 3 and rows 0 and 1, so the pairs 9, 9 and 0, 7 both lie outside it.
  // They must be skipped without reading past the table.
  const MapCell missingTiles{0, {}, {1, 0, 9, 9, 0, 7, 0, 0, 0, 0}};
  const Case cases[] = {
      {"plain, phase off", plain, false, DECORATION},
      {"plain, phase on: not animated, decoration stays", plain, true, DECORATION},
      {"animated, phase off", animated, false, DECORATION},
      {"animated, phase on", animated, true, ANIMATION},
      {"open door, phase off", openDoor, false, GROUND},
      {"open door, phase on", openDoor, true, ANIMATION},
      {"closed door", closedDoor, false, DECORATION},
      {"references outside the table draw nothing", missingTiles, true, GROUND},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    world.mapCells[4][7] = k.cell;
    world.tilePhase = k.phase;
    DrawGroundCell(4, 7);
    // The upper tiles are black on this side, so the ground must show through in every case,
    // whatever the right half holds.
    EXPECT_EQ(GroundAt(4, 7, 10), GROUND);
    EXPECT_EQ(GroundAt(4, 7, 40), k.right);
  }
}

TEST_F(WorldViewTest, TogglingThePhaseRedrawsOnlyAnimatedCells) {
  world.mapCells[2][2] = MapCell{0, {}, {1, 0, 2, 0, 3, 0, 0, 0, 0, 0}};
  world.mapCells[3][3] = MapCell{0, {}, {1, 0, 2, 0, 0, 0, 0, 0, 0, 0}};
  // A raised map revision makes the next sync draw the whole map. It has to happen before the
  // stale pixel is planted, or that full redraw would wipe the mark.
  ++world.mapRevision;
  SyncMapLayers();
  images.groundLayer.at(3 * 48 + 40, 3 * 48 + 24) = Rgb(9, 9, 9);  // marks a stale pixel
  ToggleTilePhase();
  EXPECT_TRUE(world.tilePhase);
  SyncMapLayers();
  EXPECT_EQ(GroundAt(2, 2, 40), ANIMATION);
  // The mark survives because cell (3, 3) has no animation tile; a sync that redrew the whole
  // layer on a phase change would fail here.
  EXPECT_EQ(GroundAt(3, 3, 40), Rgb(9, 9, 9));
  ToggleTilePhase();
  SyncMapLayers();
  EXPECT_EQ(GroundAt(2, 2, 40), DECORATION);
}

TEST_F(WorldViewTest, AChangedCellIsRedrawnAloneAndANewMapWhole) {
  world.mapCells[2][2] = MapCell{9, {0, 0}, {1, 0, 2, 0, 0, 0, 0, 0, 0, 0}};
  ++world.mapRevision;
  SyncMapLayers();
  EXPECT_EQ(GroundAt(2, 2, 40), DECORATION);
  images.groundLayer.at(3 * 48 + 40, 3 * 48 + 24) = Rgb(9, 9, 9);  // marks a stale pixel
  world.mapCells[2][2].values[1] = 1;  // the door opens: its decoration goes
  // The counter of the cell is what announces the edit to the sync; code that changes a cell in
  // place has to raise it too.
  ++world.cellRevision[2][2];
  SyncMapLayers();
  EXPECT_EQ(GroundAt(2, 2, 40), GROUND);
  EXPECT_EQ(GroundAt(3, 3, 40), Rgb(9, 9, 9));
  ++world.mapRevision;
  SyncMapLayers();
  // Cell (3, 3) itself never changed, so only the full redraw for the new map revision can have
  // removed the mark.
  EXPECT_NE(GroundAt(3, 3, 40), Rgb(9, 9, 9));
}

TEST_F(WorldViewTest, OverlayLayerClearsEachSquareThenDrawsBothOverlayTiles) {
  // One cell uses the first overlay pair and the next cell the second, both naming the ROOF tile
  // at column 1, row 1. This way a skipped pair cannot hide behind the other.
  world.mapCells[5][5] = MapCell{0, {}, {1, 0, 0, 0, 0, 0, 1, 1, 0, 0}};
  world.mapCells[6][5] = MapCell{0, {}, {1, 0, 0, 0, 0, 0, 0, 0, 1, 1}};
  BuildOverlayLayer();
  // Even a cell without overlay tiles must turn from the filler colour to 0, since 0 is what lets
  // the ground show through.
  EXPECT_EQ(images.overlayLayer.at(0, 0), 0u);
  EXPECT_EQ(images.overlayLayer.at(5 * 48 + 10, 5 * 48 + 10), 0u);
  EXPECT_EQ(images.overlayLayer.at(5 * 48 + 40, 5 * 48 + 10), ROOF);
  EXPECT_EQ(images.overlayLayer.at(6 * 48 + 40, 5 * 48 + 10), ROOF);
}

class EffectTest : public WorldViewTest {
 protected:
  // The returned reference points into world.effects, so it is valid only until the next call,
  // whose push_back may move the vector; change the missile at once or index the list later. The
  // long duration keeps the animation from ending it during a test, and both time stamps start at
  // now so that the first Frame measures exactly its own ms. The tests for edges and obstacles
  // keep flag at 1, the others clear it.
  Effect& Missile(int x, int y, int direction, int msPerTile) {
    Effect e;
    e.pixelX = static_cast<float>(x * 48);
    e.pixelY = static_cast<float>(y * 48 - 16);
    e.direction = static_cast<int8_t>(direction);
    e.msPerTile = msPerTile;
    e.duration = 1000000;
    e.flag = 1;
    e.frameTime = e.moveTime = now;
    world.effects.push_back(e);
    return world.effects.back();
  }
  // Plays one frame, ms after the last. The clock keeps running across the cases of a test, which
  // does no harm because Missile stamps new effects with the current now.
  void Frame(int ms) {
    now += ms;
    MoveBeforeFrame(now);
    view::DrawEffects(frame);
    AdvanceAnimations(now);
  }
  Image frame{800, 596};
  int32_t now = 1000;
};

TEST_F(EffectTest, MissileFliesOneCellPastTheEdgeAndIsRemovedTwoCellsPast) {
  struct Case {
    int x, y, direction;
  };
  // Cells run from 0 to 20, as 1008 / 48 = 21. At 100 ms a tile, a missile from column 20 is at 21
  // after the first frame and stays, then at 22 after the second and is gone; to the left of
  // column 0 the same cells are -1 and -2.
  for (const Case& k : {Case{20, 5, DIR_RIGHT}, Case{0, 5, DIR_LEFT}, Case{5, 20, DIR_DOWN}}) {
    SCOPED_TRACE(k.direction);
    world.effects.clear();
    Missile(k.x, k.y, k.direction, 100);
    Frame(100);  // one cell beyond the edge
    ASSERT_EQ(world.effects.size(), 1u);
    Frame(100);  // two cells beyond
    EXPECT_TRUE(world.effects.empty());
  }
}

TEST_F(EffectTest, MissileStopsOnBlockingKindsAndOnBeings) {
  for (int kind : {1, 2, 7, 8, 9, 11, 0, 3, 10}) {
    SCOPED_TRACE(kind);
    world.effects.clear();
    // The missile starts one cell to the left and enters this cell after exactly 100 ms. The kinds
    // 0, 3 and 10 are the ones it must fly through.
    world.mapCells[6][5].kind = static_cast<int8_t>(kind);
    Missile(5, 5, DIR_RIGHT, 100);
    Frame(100);
    const bool stops = kind == 1 || kind == 2 || kind == 7 || kind == 8 || kind == 9 || kind == 11;
    EXPECT_EQ(world.effects.empty(), stops);
  }
  world.effects.clear();
  Character c;
  c.tileX = 5;
  c.tileY = 5;
  world.characters.push_back(c);
  Missile(5, 5, DIR_UP, 100);
  // No time passes, so the missile cannot leave its cell; its removal shows that the starting cell
  // is checked for beings as well.
  Frame(0);
  EXPECT_TRUE(world.effects.empty())
      << "a missile starting on a being is removed in its first frame";
}

TEST_F(EffectTest, DiagonalMotionAndStationaryEffectsKeepTheirPlace) {
  // At 200 ms a tile, 100 ms is half a tile, so direction 7 adds 24 pixels to both x and y. The
  // reference is used only before the second Missile call, and the checks below index the list
  // instead.
  Effect& moving = Missile(5, 5, 7, 200);
  moving.flag = 0;
  Missile(8, 8, DIR_RIGHT, 0).flag = 0;
  Frame(100);
  EXPECT_FLOAT_EQ(world.effects[0].pixelX, 5 * 48 + 24);
  EXPECT_FLOAT_EQ(world.effects[0].pixelY, 5 * 48 - 16 + 24);
  EXPECT_FLOAT_EQ(world.effects[1].pixelX, 8 * 48);
  // An msPerTile of 0 means no speed, and must not become a divisor. The effect stays put, yet its
  // moveTime still follows the clock, here from 1000 to 1100.
  EXPECT_EQ(world.effects[1].moveTime, now);
}

TEST_F(EffectTest, EffectShorterThanEightMillisecondsAdvancesOneFramePerFrameDrawn) {
  Effect& e = Missile(5, 5, DIR_RIGHT, 0);
  e.flag = 0;
  // Eight steps share 5 ms, which is less than 1 ms a step. Still a drawn frame may advance the
  // effect by one step only: seven frames give 1 to 7, and the eighth removes it.
  e.duration = 5;
  for (int i = 1; i < 8; ++i) {
    Frame(1);
    ASSERT_EQ(world.effects.size(), 1u);
    EXPECT_EQ(world.effects[0].frame, i);
  }
  Frame(1);
  EXPECT_TRUE(world.effects.empty());
}

TEST_F(WorldViewTest, NightFadesPerFrameAndTheOptionFreezesItsLevel) {
  images.nightImage = Image(800, 596, Rgb(0, 0, 40));
  Image frame(800, 596, Rgb(200, 200, 200));
  world.darkness = true;
  // The level moves by 2 a frame even though the time passed is 0, so the fade counts frames, not
  // milliseconds. From 0 it needs 60 frames to reach 120; the ten extra ones show that it stops
  // there.
  for (int i = 0; i < 70; ++i) {
    MoveBeforeFrame(0);
    view::DrawNight(frame);
  }
  EXPECT_EQ(world.nightLevel, 120);
  EXPECT_NE(frame.at(10, 10), Rgb(200, 200, 200));

  // With the option off nothing is drawn and the level stands still, although darkness has ended
  // and would otherwise lower it.
  prefs.nightOn = false;
  world.darkness = false;
  Image untouched(800, 596, Rgb(200, 200, 200));
  MoveBeforeFrame(0);
  view::DrawNight(untouched);
  EXPECT_EQ(world.nightLevel, 120);
  EXPECT_EQ(untouched.at(10, 10), Rgb(200, 200, 200));

  // The fade goes on from the frozen level: 120 becomes 118, with no jump to 0.
  prefs.nightOn = true;
  MoveBeforeFrame(0);
  view::DrawNight(untouched);
  EXPECT_EQ(world.nightLevel, 118);

  world.nightLevel = 0;
  world.mapHeader.weather1 = 1;
  MoveBeforeFrame(0);
  view::DrawNight(untouched);
  EXPECT_EQ(world.nightLevel, 2) << "weather1 asks for night in daylight";
  // weather1 is still set, so this also shows that weather2 wins over it: the level falls from 2
  // back to 0.
  world.mapHeader.weather2 = 1;
  MoveBeforeFrame(0);
  view::DrawNight(untouched);
  EXPECT_EQ(world.nightLevel, 0) << "weather2 forbids it";
}

// The overlay, sky and night are drawn band by band in a frame; whatever the
// bands, the pixels must be those of the three steps drawn whole, in order.
TEST_F(WorldViewTest, OverlaySkyAndNightInBandsMatchTheWholeSteps) {
  // The patterns vary along both axes and contain see-through zeros, so a band that is shifted by
  // a row or column, or that ignores the key, gives different pixels.
  for (int y = 0; y < 1008; ++y)
    for (int x = 0; x < 1008; ++x)
      images.overlayLayer.at(x, y) = (x / 5 + y / 3) % 4 == 0 ? 0 : Rgb(x, y, x + y);
  images.skyLayer = Image(VIEW_WIDTH, VIEW_HEIGHT);
  for (int y = 0; y < VIEW_HEIGHT; ++y)
    for (int x = 0; x < VIEW_WIDTH; ++x)
      images.skyLayer.at(x, y) = (x + 2 * y) % 7 == 0 ? 0 : Rgb(y, 255 - x, x * y);
  images.nightImage = Image(SCREEN_WIDTH, SCREEN_HEIGHT);
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x)
      images.nightImage.at(x, y) = x % 11 == 0 ? 0 : Rgb(x / 4, 20, 60 + y / 8);
  world.mapHeader.skyImage = "clouds";
  world.mapHeader.skyAlpha = 90;
  // Set by hand because MoveBeforeFrame is not called here. A level between 0 and 120 makes the
  // night a partial blend, where drawing a row twice would show.
  world.nightShown = true;
  world.nightLevel = 117;
  world.characters = {Character{}};
  world.playerIndex = 0;
  struct Case {
    float skyX, skyY;
    int playerX, playerY, bandRows;
  };
  // The sky offsets cover whole, fractional and negative values. The player at 480, 400 scrolls
  // the view on both axes, while 30, 900 and 960, 10 hold it at opposite corners of the map. The
  // bands range from a single row to 600 rows.
  for (const Case& c : {Case{0, 0, 480, 400, 16}, Case{-301.4f, 123.6f, 30, 900, 7},
                        Case{767, -575, 960, 10, 1}, Case{12.5f, -0.5f, 500, 500, 600}}) {
    world.skyOffsetX = c.skyX;
    world.skyOffsetY = c.skyY;
    world.characters[0].pixelX = static_cast<float>(c.playerX);
    world.characters[0].pixelY = static_cast<float>(c.playerY);
    Image whole(SCREEN_WIDTH, SCREEN_HEIGHT);
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
      for (int x = 0; x < SCREEN_WIDTH; ++x) whole.at(x, y) = Rgb(x, y / 3, 77);
    // The copy must be taken before the first step draws, so that both images start from the same
    // background.
    Image banded = whole;
    view::DrawOverlayLayer(whole);
    view::DrawSky(whole);
    view::DrawNight(whole);
    for (int top = 0; top < SCREEN_HEIGHT; top += c.bandRows) {
      // The second number is the first row of the next band and is not drawn itself, or shared
      // rows would be blended twice. The last band may reach below the frame, so the steps have to
      // clip it.
      const view::Rows band{top, top + c.bandRows};
      view::DrawOverlayLayer(banded, band);
      view::DrawSky(banded, band);
      view::DrawNight(banded, band);
    }
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
      for (int x = 0; x < SCREEN_WIDTH; ++x)
        ASSERT_EQ(banded.at(x, y), whole.at(x, y))
            << "at " << x << "," << y << " with bands of " << c.bandRows;
  }
}

TEST_F(WorldViewTest, FloatingTextsRiseAndExpireByKindAndUnknownKindsStay) {
  struct Case {
    int kind;
    int frames;  // frames drawn before it is gone; 0 = never
  };
  Image frame(800, 596);
  for (const Case& k : {Case{0, 28}, Case{1, 28}, Case{2, 49}, Case{5, 0}}) {
    SCOPED_TRACE(k.kind);
    world.floatTexts.assign(1, FloatText{240, 224, 0, "12", k.kind});
    int drawn = 0;
    // The limit of 200 ends the loop for a kind that never expires. Time stays at 0, so the texts
    // rise and expire by frames drawn, not by the clock.
    while (!world.floatTexts.empty() && drawn < 200) {
      view::DrawFloatTexts(frame);
      AdvanceAnimations(0);
      ++drawn;
    }
    if (k.frames == 0) {
      EXPECT_EQ(world.floatTexts.size(), 1u);
      EXPECT_EQ(world.floatTexts[0].rise, 0);
    } else {
      EXPECT_EQ(drawn, k.frames);
    }
  }
}

TEST_F(WorldViewTest, DeathAnimationStepsEvery70MsAndEndsAtStep50) {
  sheets.spriteSheetWidth = 16 * 48;
  Character c;
  c.sprite = 1;
  c.pixelX = 100;
  c.pixelY = 50;
  // The animation takes its start time from the platform clock, so this must be set before it is
  // added; the first step is then due at 5070.
  platform_->clock.now = 5000;
  AddDeathAnimation(c);
  AdvanceAnimations(5069);
  EXPECT_EQ(world.deathAnimations[0].frame, 12);
  AdvanceAnimations(5070);
  EXPECT_EQ(world.deathAnimations[0].frame, 13);
  int32_t t = 5070;
  // 36 more steps of 70 ms lead from 13 to 49. The next one, at 7660, would be step 50, and the
  // entry is removed instead.
  for (int i = 0; i < 36; ++i) AdvanceAnimations(t += 70);
  EXPECT_EQ(world.deathAnimations[0].frame, 49);
  AdvanceAnimations(t += 70);
  EXPECT_TRUE(world.deathAnimations.empty());
}

// Name labels over beings: with the own character near the top-left corner
// the view does not scroll, so a being on tile (x, y) is drawn at
// (48x, 48y - 16). The recording fonts are 8 pixels a character, 16 a line.
class WorldLabelTest : public test::DrawingTest {
 protected:
  struct Being {
    const char* title;
    int kind, x, y;
  };
  // Replaces the beings of the last scene. The user name has to be set before FindOwnCharacter
  // looks for it; a scene without a "Hero" has no own character, and its positions are then not
  // scrolled at all.
  static void Place(const std::vector<Being>& beings) {
    world.characters.clear();
    session.userName = "Hero";
    int id = 1;
    for (const Being& b : beings) {
      Character c;
      c.id = id++;
      c.name = c.title = b.title;
      c.kind = static_cast<int8_t>(b.kind);
      c.sprite = 1;
      c.tileX = static_cast<int8_t>(b.x);
      c.tileY = static_cast<int8_t>(b.y);
      c.pixelX = static_cast<float>(b.x * 48);
      c.pixelY = static_cast<float>(b.y * 48 - 16);
      world.characters.push_back(c);
    }
    FindOwnCharacter();
  }
  // What a drawn label covers: the text and its shadow.
  static Rect LabelBox(const test::DrawnText& d) {
    // "Rat" gives a box of 3 * 8 + 1 = 25 by 17 pixels; the extra pixel each way is the shadow.
    return Rect{d.x, d.y, static_cast<int>(d.text.size()) * 8 + 1, 17};
  }
  // The middle of a being's cell, where its figure stands.
  static Rect Body(const Character& c) {
    // World pixels, yet comparable with label boxes in screen pixels because no scene scrolls:
    // even the Hero on tile (7, 5), at 336, 224, stays short of the points 360 and 264 where
    // scrolling begins.
    return Rect{static_cast<int>(c.pixelX) + 12, static_cast<int>(c.pixelY) + 8, 24, 40};
  }
  // Boxes that merely touch do not count: one ending at x = 25 and one starting there are apart.
  static bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  }
};

TEST_F(WorldLabelTest, LabelsNeitherOverlapEachOtherNorHideOtherBeings) {
  struct Scene {
    const char* name;
    std::vector<Being> beings;
    std::vector<std::string> shown;
  };
  // A label that finds no free place is left out. With the Hero on (3, 3), his label would cover
  // rows 110 to 126, and a Rat on (3, 2) has its body in rows 88 to 127, so only "Rat" is shown.
  // The far-off Hero of the later scene keeps his label while the Guard loses his.
  const Scene scenes[] = {
      {"alone", {{"Hero", 2, 3, 3}}, {"Hero"}},
      {"two neighbours with long labels",
       {{"Elder Maren", 4, 3, 3}, {"Bo <Iron Oath>", 2, 4, 3}},
       {"Elder Maren", "Bo <Iron Oath>"}},
      {"three in a row",
       {{"Elder Maren", 4, 3, 3}, {"Bo <Iron Oath>", 2, 4, 3}, {"Lia <Iron Oath>", 2, 5, 3}},
       {"Elder Maren", "Bo <Iron Oath>", "Lia <Iron Oath>"}},
      {"a creature just above the own character", {{"Hero", 2, 3, 3}, {"Rat", 1, 3, 2}}, {"Rat"}},
      {"a creature just above another being",
       {{"Hero", 2, 7, 5}, {"Guard", 4, 3, 3}, {"Rat", 1, 3, 2}},
       {"Hero", "Rat"}},
      {"a creature diagonally above", {{"Hero", 2, 3, 3}, {"Rat", 1, 4, 2}}, {"Hero", "Rat"}},
  };
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.name);
    fonts.drawn.clear();
    Place(scene.beings);
    view::DrawTitlesAndHealthBars(screen.frame);
    const std::vector<test::DrawnText> labels = fonts.Coloured();
    std::vector<std::string> shown;
    for (const test::DrawnText& d : labels) shown.push_back(d.text);
    // Both lists are sorted because only the set of labels matters here, not the order in which
    // they are drawn.
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> expected = scene.shown;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    for (size_t i = 0; i < labels.size(); ++i) {
      for (size_t j = i + 1; j < labels.size(); ++j)
        EXPECT_FALSE(Overlap(LabelBox(labels[i]), LabelBox(labels[j])))
            << labels[i].text << " over " << labels[j].text;
      for (const Character& c : world.characters) {
        // A label may cover its own being. The match goes by title, so titles must be unique
        // within a scene.
        if (c.title == labels[i].text) continue;
        EXPECT_FALSE(Overlap(LabelBox(labels[i]), Body(c)))
            << labels[i].text << " hides " << c.title;
      }
    }
  }
}

TEST_F(WorldLabelTest, ALabelStaysOverTheHeadWhenFreeAndTheOwnOneGivesWay) {
  Place({{"Hero", 2, 3, 3}});
  view::DrawTitlesAndHealthBars(screen.frame);
  // Centred over the cell, 18 above its top; the shadow one pixel right and down.
  ASSERT_EQ(fonts.drawn.size(), 2u);
  // The shadow is recorded first, so the text lies over it. "Hero" is 32 pixels wide, so centring
  // puts the text at 144 + 24 - 16 = 152 and the shadow at 153.
  EXPECT_EQ(fonts.drawn[0].x, 3 * 48 - 16 + 24 + 1);
  EXPECT_EQ(fonts.drawn[0].y, 3 * 48 - 16 - 18 + 1);
  EXPECT_EQ(fonts.drawn[1].x, 3 * 48 - 16 + 24);
  EXPECT_EQ(fonts.drawn[1].y, 3 * 48 - 16 - 18);

  // The own character comes first in the list, yet the neighbour's label
  // keeps its place over the head and the own one moves up.
  fonts.drawn.clear();
  // Over the heads, "Hero" would span x = 152 to 184 and "Elder Maren" 172 to 260, on the same
  // rows, so one of them has to move.
  Place({{"Hero", 2, 3, 3}, {"Elder Maren", 4, 4, 3}});
  view::DrawTitlesAndHealthBars(screen.frame);
  const std::vector<test::DrawnText> labels = fonts.Coloured();
  ASSERT_EQ(labels.size(), 2u);
  // The neighbour's label is drawn first despite its later place in the list, which leaves the own
  // one to take what room remains.
  EXPECT_EQ(labels[0].text, "Elder Maren");
  EXPECT_EQ(labels[0].y, 3 * 48 - 16 - 18);
  EXPECT_EQ(labels[1].text, "Hero");
  EXPECT_LT(labels[1].y, 3 * 48 - 16 - 18);
}

}  // namespace
}  // namespace arx
