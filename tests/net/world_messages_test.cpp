/*
 * Feeds hand-built server messages straight to the world message handlers and checks what they
 * leave in the shared world, session and ui state, plus the sounds played and packets sent. Msg
 * joins the fields, Fields splits the payload again, and the handler then changes the globals that
 * the assertions read. The fixture resets that state before each test, so the message order inside
 * one test matters: a character record has to arrive before messages that refer to its id.
 * Positions come in as tiles of 48 pixels and are stored as x * 48 and y * 48 - 16.
 */
#include "net/world_messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/PreloadGraphics.h"
#include "core/TaskList.h"
#include "net/net_fixture.h"
#include "render/assets.h"
#include "render/world_view_parts.h"
#include "support/work_folder.h"

namespace arx::test {
namespace {

// Joins fields with the wire's separator.
std::string Msg(std::initializer_list<std::string> fields) {
  std::string out;
  for (const std::string& f : fields) {
    // The address test covers an empty first field: out is still empty at the second field, yet a
    // separator is due. Msg({"", "a"}) gives the separator followed by "a", so later fields keep
    // their positions.
    if (!out.empty() || &f != fields.begin()) out += FIELD_SEPARATOR;
    out += f;
  }
  return out;
}

class WorldMessagesTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    Platform p = Plat();
    sound.missing = {SOUND_MUSIC};
    p.sound = &sound;
    p.fonts = &fonts;
    SetPlatform(p);
    session.userName = "Hero";
    // Eight cells have the indexes 0 to 7, which is why the ground object test sees picture 7
    // accepted and picture 8 refused.
    sheets.itemCells.assign(8, Image(48, 48, 1));
    sheets.itemSheetHeight = 7 * 48;
    sheets.effectSheetHeight = 2 * 48;
    // Plain ground of kind 0 everywhere, so a cell that a test writes is the only one that can
    // change a walking speed or act as a door.
    for (auto& column : world.mapCells)
      for (MapCell& cell : column) cell = MapCell{0, {}, {}};
    // A fixed start time gives exact stamps: effects and map changes record 10000, and the arrival
    // freeze is measured from it.
    clock.now = 10000;
  }
  void Info(const std::string& name, int id, int x, int y, int msPerTile = 400,
            const std::string& title = "t") {
    // The order is the wire order: title, name, two fixed fields, tile x, tile y, another fixed
    // field, milliseconds per tile and last the id.
    HandleCharacterInfo(Fields(Msg({title, name, "2", "3", std::to_string(x), std::to_string(y),
                                    "1", std::to_string(msPerTile), std::to_string(id)})));
  }
  // The platform keeps pointers to these two fakes, so they are members that live as long as the
  // test. Each test gets a new fixture and so starts with no recorded sounds.
  RecordingSound sound;
  FakeFonts fonts;
};

TEST_F(WorldMessagesTest, CharacterInfoReplacesByIdAndSnapsToTheTile) {
  Info("Orc", 9, 3, 4, 500, "old");
  // A wrong position planted here shows that the second record resets the drawn position to the
  // tile, 6 * 48 = 288.
  world.characters[0].pixelX = 999;
  Info("Orc", 9, 6, 7, 300, "new");
  ASSERT_EQ(world.characters.size(), 1u);
  const Character& c = world.characters[0];
  EXPECT_EQ(c.title, "new");
  EXPECT_EQ(c.tileX, 6);
  EXPECT_EQ(c.pixelX, 6 * 48);
  EXPECT_EQ(c.pixelY, 7 * 48 - 16);
  EXPECT_EQ(c.msPerTile, 300);
  EXPECT_EQ(c.baseMsPerTile, 300);
  EXPECT_EQ(world.player(), nullptr);
}

TEST_F(WorldMessagesTest, OwnCharacterIsFoundIgnoringCaseAndResetsTheMoveClock) {
  session.lastMoveTime = 1234;
  Info("Orc", 9, 3, 4);
  EXPECT_EQ(session.lastMoveTime, 1234);
  // Differs from the session's "Hero" in case only. The Orc's record above left the move clock
  // alone; this one sets it to 0.
  Info("hERO", 1, 5, 5);
  ASSERT_NE(world.player(), nullptr);
  EXPECT_EQ(world.player()->id, 1);
  EXPECT_EQ(session.lastMoveTime, 0);
  // A new record wears nothing until the server says what is worn.
  for (int8_t slot : world.player()->equipped) EXPECT_LT(slot, 0);
}

TEST_F(WorldMessagesTest, CharacterMoveIgnoresTheOwnIdAndTakesSpeedFromTheGround) {
  Info("Hero", 1, 5, 5);
  Info("Orc", 9, 3, 4, 400);
  // Tile (3, 5) gets ground whose first value, 900, replaces the Orc's own 400 while it walks
  // there.
  world.mapCells[3][5] = MapCell{10, {900, 0, 0, 0}, {}};
  HandleCharacterMove(Fields(Msg({"1", "8", "8", "0"})));
  EXPECT_EQ(world.player()->tileX, 5);
  HandleCharacterMove(Fields(Msg({"9", "3", "5", "0"})));
  // The reference is read again after later moves, which works because a move neither adds nor
  // reorders records.
  const Character& orc = world.characters[1];
  EXPECT_EQ(orc.tileY, 5);
  EXPECT_EQ(orc.pixelY, 4 * 48 - 16) << "the drawn position slides later";
  EXPECT_EQ(orc.msPerTile, 900);
  // Tile (3, 6) is plain ground, so the speed returns to the character's own 400 instead of
  // keeping the 900.
  HandleCharacterMove(Fields(Msg({"9", "3", "6", "0"})));
  EXPECT_EQ(orc.msPerTile, 400);
  HandleCharacterMove(Fields(Msg({"77", "1", "1", "0"})));  // unknown id
  EXPECT_EQ(world.characters.size(), 2u);
}

TEST_F(WorldMessagesTest, RemovalsLookUpTheOwnCharacterAgain) {
  // The Orc goes in first so that removing it shifts the own record from index 1 to 0; a
  // remembered position would then point wrongly.
  Info("Orc", 9, 3, 4);
  Info("Hero", 1, 5, 5);
  HandleCharacterRemove(Fields("9"));
  ASSERT_NE(world.player(), nullptr);
  EXPECT_EQ(world.player()->id, 1) << "the own record moved in the list";
  HandleCharacterDied(Fields("1"));
  EXPECT_EQ(world.player(), nullptr);
  ASSERT_EQ(world.deathAnimations.size(), 1u);
  EXPECT_EQ(world.deathAnimations[0].frame, 12);
  EXPECT_EQ(world.deathAnimations[0].pixelX, 5 * 48);
  HandleCharacterDied(Fields("55"));
  EXPECT_EQ(world.deathAnimations.size(), 1u);
  Info("Hero", 2, 1, 1);
  HandleCharactersClear(Fields(""));
  EXPECT_TRUE(world.characters.empty());
  EXPECT_EQ(world.player(), nullptr);
}

TEST_F(WorldMessagesTest, HealthNeedsAPositiveMaximum) {
  Info("Orc", 9, 3, 4);
  HandleCharacterHealth(Fields(Msg({"9", "30", "40"})));
  EXPECT_FLOAT_EQ(world.characters[0].health, 0.75f);
  // A maximum of 0 cannot give a fraction, so the message is dropped and the earlier 30 / 40 =
  // 0.75 stays.
  HandleCharacterHealth(Fields(Msg({"9", "10", "0"})));
  EXPECT_FLOAT_EQ(world.characters[0].health, 0.75f);
}

// The bar shows what the server said; before it said anything there is none.
TEST_F(WorldMessagesTest, HealthBarIsAbsentUntilTheFirstHealthMessage) {
  constexpr Pixel BAR = Rgb(200, 0, 0);
  // Draws on a black frame and counts exact matches of the bar colour, so nothing but the bar adds
  // to the count.
  const auto barPixels = [] {
    Image frame(VIEW_WIDTH, VIEW_HEIGHT, Rgb(0, 0, 0));
    view::DrawTitlesAndHealthBars(frame);
    int count = 0;
    for (int y = 0; y < frame.height(); ++y)
      for (int x = 0; x < frame.width(); ++x) count += frame.at(x, y) == BAR;
    return count;
  };
  Info("Orc", 9, 3, 4);
  EXPECT_EQ(barPixels(), 0);
  HandleCharacterHealth(Fields(Msg({"9", "20", "40"})));
  EXPECT_EQ(barPixels(), 2 * 18) << "two lines, half of 36 pixels";
  HandleCharacterHealth(Fields(Msg({"9", "40", "40"})));
  EXPECT_EQ(barPixels(), 2 * 36);
}

TEST_F(WorldMessagesTest, FloatingTexts) {
  struct Case {
    const char* name;
    void (*handler)(const Fields&);
    std::string payload;
    int hitPoints;
    int kind;
    int x, y;
    std::vector<int> sounds;
    int strength;
  };
  // The middle of tile (5, 6): X = 264 and Y = 272. The text ahead of a character facing up sits
  // one tile higher, at 224.
  const int X = 5 * 48 + 24, Y = 6 * 48 - 16;
  const Case cases[] = {
      {"ahead, facing up", HandleFloatTextAhead, " 7 ", 0, 1, X, Y - 48, {SOUND_HIT}, 10},
      {"self, survives", HandleFloatTextSelf, "5", 6, 0, X, Y, {SOUND_HIT}, 10},
      {"self, dies", HandleFloatTextSelf, "5", 5, 0, X, Y, {SOUND_HIT, SOUND_PLAYERDIE}, 10},
      {"gain of strength", HandleFloatTextGain, "12S", 0, 2, X, Y, {SOUND_PLAYERDIE}, 22},
      {"gain without a letter", HandleFloatTextGain, "12", 0, 2, X, Y, {SOUND_PLAYERDIE}, 10},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    world.characters.clear();
    world.floatTexts.clear();
    sound.played.clear();
    Info("Hero", 1, 5, 6);
    world.strength = 10;
    // A loss of 5 kills at 5 hit points but not at 6. The handler only compares: the hit points
    // themselves stay as they were, as the last check in the loop shows.
    world.hitPoints = k.hitPoints;
    k.handler(Fields(k.payload));
    ASSERT_EQ(world.floatTexts.size(), 1u);
    const FloatText& t = world.floatTexts[0];
    EXPECT_EQ(t.kind, k.kind);
    EXPECT_EQ(t.x, k.x);
    EXPECT_EQ(t.y, k.y);
    EXPECT_EQ(t.rise, 0);
    EXPECT_EQ(sound.played, k.sounds);
    EXPECT_EQ(world.strength, k.strength);
    EXPECT_EQ(world.hitPoints, k.hitPoints);
  }
  // Without an own character the handlers have no place for a text and must do nothing else
  // either. Strength stays at the 10 left by the last case, not 22.
  HandleCharactersClear(Fields(""));
  sound.played.clear();
  world.floatTexts.clear();
  HandleFloatTextGain(Fields("12S"));
  HandleFloatTextSelf(Fields("3"));
  EXPECT_TRUE(world.floatTexts.empty());
  EXPECT_TRUE(sound.played.empty());
  EXPECT_EQ(world.strength, 10);
}

TEST_F(WorldMessagesTest, AttributeProgressAndVitals) {
  HandleAttributeProgress(Fields(Msg({"E", "4", "90"})));
  // An unknown letter changes none of the attributes.
  HandleAttributeProgress(Fields(Msg({"X", "5", "5"})));
  EXPECT_EQ(world.endurance, 4);
  EXPECT_EQ(world.enduranceNeeded, 90);
  EXPECT_EQ(world.strength + world.agility + world.wisdom, 0);
  HandleHp(Fields(" 42"));
  HandleMaxBlood(Fields("-3"));
  EXPECT_EQ(world.hitPoints, 42);
  EXPECT_EQ(world.maxBlood, -3);
}

TEST_F(WorldMessagesTest, InventorySlotsAndGroundObjectsAreRangeChecked) {
  // Slot 32 is accepted while 33 and -1 are refused. The sound count stays at 1 because a refused
  // gain is silent.
  HandleInventoryGain(Fields(Msg({"4", "Sword", "32"})));
  EXPECT_TRUE(world.inventory[32].present);
  EXPECT_EQ(world.inventory[32].name, "Sword");
  EXPECT_EQ(sound.played, std::vector<int>{SOUND_NEWITEM});
  HandleInventorySet(Fields(Msg({"4", "Axe", "33"})));
  HandleInventoryGain(Fields(Msg({"4", "Axe", "-1"})));
  EXPECT_EQ(sound.played.size(), 1u);
  HandleInventoryClear(Fields("32"));
  EXPECT_FALSE(world.inventory[32].present);

  HandleObjectSet(Fields(Msg({"50", "7", "3", "4"})));
  EXPECT_TRUE(world.groundItems[50].present);
  // The refused picture leaves entry 7 untouched, and the chat line names the entry, not the
  // picture.
  HandleObjectSet(Fields(Msg({"7", "8", "3", "4"})));  // one past the item table
  EXPECT_FALSE(world.groundItems[7].present);
  EXPECT_EQ(world.groundItems[7].picture, 0);
  ASSERT_FALSE(ui.chatLog.empty());
  EXPECT_EQ(ui.chatLog[0].text, "Map object data error, #7");
  EXPECT_EQ(ui.chatLog[0].colour, 15);
  HandleObjectSet(Fields(Msg({"51", "1", "3", "4"})));
  HandleObjectsClear(Fields(""));
  EXPECT_TRUE(world.groundItems[50].present) << "the last entry is not cleared";
}

TEST_F(WorldMessagesTest, EffectWithARowOutsideTheTableUsesRowZero) {
  // A bad row does not drop the effect: it is still added with row 0, its direction, tile and flag
  // kept, and an error goes to the chat.
  HandleEffect(Fields(Msg({"3", "800", "100", "5", "4", "6", "1"})));
  ASSERT_EQ(world.effects.size(), 1u);
  const Effect& e = world.effects[0];
  EXPECT_EQ(e.row, 0);
  EXPECT_EQ(e.direction, 5);
  EXPECT_EQ(e.pixelX, 4 * 48);
  EXPECT_EQ(e.pixelY, 6 * 48 - 16);
  EXPECT_EQ(e.frameTime, 10000);
  EXPECT_EQ(e.flag, 1);
  EXPECT_EQ(ui.chatLog[0].text, "Effects data error, #0");
}

TEST_F(WorldMessagesTest, DoorsSetTheirFlagOnTheMapOnly) {
  world.mapCells[4][5].kind = 9;
  HandleDoorOpen(Fields(Msg({"4", "5"})));
  EXPECT_EQ(world.mapCells[4][5].values[1], 1);
  EXPECT_EQ(sound.played, std::vector<int>{SOUND_DOOR});
  HandleDoorClose(Fields(Msg({"4", "5"})));
  EXPECT_EQ(world.mapCells[4][5].values[1], 0);
  // Column 21 is off the map, so no sound follows. The count of 1 also shows that closing the door
  // was silent.
  HandleDoorOpen(Fields(Msg({"21", "5"})));
  EXPECT_EQ(sound.played.size(), 1u);
}

TEST_F(WorldMessagesTest, MapChangeFreezesInputAndKeepsEffectsOnTheSameMap) {
  const test::WorkFolder work;
  const auto& dir = work.path();
  world.currentMap = 3;
  world.effects.push_back(Effect{});
  world.stepHistory.push_back({3, 1, 1});
  // Entering map 3 from map 3 keeps the effects but still clears the step history and starts the
  // freeze.
  HandleMapChange(Fields(Msg({"3", "0", "0", "0", "0"})));
  EXPECT_EQ(world.effects.size(), 1u);
  EXPECT_TRUE(world.stepHistory.empty());
  EXPECT_TRUE(world.arrivalFreeze);
  EXPECT_EQ(world.mapEnteredAt, 10000);
  EXPECT_EQ(ui.walkTargetX, -1);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "maps"));
  // The freeze lasts 299 ms from 10000: still on at 10298, gone at 10299.
  RunDueTasks(10298);
  EXPECT_TRUE(world.arrivalFreeze);
  RunDueTasks(10299);
  EXPECT_FALSE(world.arrivalFreeze);
  HandleMapChange(Fields(Msg({"4"})));
  EXPECT_TRUE(world.effects.empty());
  EXPECT_EQ(world.currentMap, 4);
}

TEST_F(WorldMessagesTest, PathRequestSendsTheStepHistory) {
  HandlePathRequest(Fields(""));
  EXPECT_TRUE(Sent().empty());
  world.stepHistory.push_back({12, 3, 4});
  HandlePathRequest(Fields(""));
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].opcode, static_cast<uint8_t>(ToServer::PATH_REPORT));
  // Commas part the map and the two coordinates, and the byte 2 closes the step even when it is
  // the last one.
  EXPECT_EQ(sent[0].payload, "12,3,4\x02");
}

}  // namespace
}  // namespace arx::test
