/*
 * Checks how maps get from numbered files into world and what happens to them there. Each test
 * writes map files into a game folder, calls LoadMap or one of the clearing functions, and looks
 * at the cells, the header, the sky layer or the music slot. State carries over from one load to
 * the next, and several tests rely on this: they load maps in a row and check what the later load
 * leaves of the earlier one.
 */
#include "core/map_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/cell_kinds.h"
#include "render/assets_test_folder.h"

namespace arx {
namespace {

using Event = HeadlessBackend::SoundEvent;

class MapStore : public ::testing::Test {
 protected:
  // A map whose cells and header differ from every cleared value.
  static MapFile SampleMap(int8_t music = 3, const std::string& sky = "") {
    MapFile map;
    // Coordinates are stored in the values and tiles, so a mix-up of x and y shows: cell [20][19]
    // holds 19 in values[3].
    for (int x = 0; x < MAP_SIZE; ++x)
      for (int y = 0; y < MAP_SIZE; ++y)
        map.cells[x][y] = MapCell{static_cast<int8_t>((x + y) % 3 == 0 ? 2 : 0),
                                  {1, 5, static_cast<int16_t>(x), static_cast<int16_t>(y)},
                                  {x, y, 0, 0, 0, 0, 0, 0, 7, 8}};
    // A door and a cell of another kind, both with values[1] = 5, to show that loading resets it
    // for the door and not for the other.
    map.cells[2][3].kind = CELL_KIND_DOOR;
    map.cells[2][4].kind = 3;
    map.header.name = "Hollow Fen";
    map.header.skyImage = sky;
    map.header.spawns[0] = SpawnSlot{44, 1, 2, 3000, 4, 9};
    map.header.exits = {1, 2, 3, 4, 5, 6, 7, 8};
    map.header.warps[0] = WarpRecord{9, 1, 2, 4};
    map.header.zone = 2;
    map.header.mapValue2 = 77;
    map.header.music = music;
    map.header.weather1 = 4;
    return map;
  }

  // PLAY events of the music slot since the last call.
  int MusicStarts() {
    int starts = 0;
    for (const Event& e : game.backend->SoundLog())
      starts += e.kind == Event::PLAY && e.slot == SOUND_MUSIC;
    // Emptying the log makes the next call count only newer events.
    game.backend->ClearSoundLog();
    return starts;
  }

  // Declared before game, so the folder is set up first and removed last.
  test::GameFolder folder;
  test::HeadlessGame game;
};

TEST_F(MapStore, LoadsTheNumberedFile) {
  for (int number : {7, -3}) {
    SCOPED_TRACE(number);
    folder.WriteMap(number, SampleMap());
    // Wipes the first round's map, or the second could pass on what the first had loaded.
    ClearMapStore(true);
    LoadMap(number);
    EXPECT_EQ(world.mapHeader.name, "Hollow Fen");
    EXPECT_EQ(world.mapCells[20][19].values[3], 19);
    EXPECT_EQ(world.mapCells[5][1].tiles[9], 8);
    EXPECT_EQ(world.mapCells[2][3].values[1], 0) << "doors start closed";
    EXPECT_EQ(world.mapCells[2][4].values[1], 5);
    // The file held {44, 1, 2, 3000, 4, 9}: the first and last fields survive loading, the others
    // go to their start values.
    EXPECT_EQ(world.mapHeader.spawns[0], (SpawnSlot{44, 0, 0, -1, 0, 9}));
    EXPECT_EQ(world.mapHeader.spawns[15], (SpawnSlot{0, 0, 0, -1, 0, 1}));
    EXPECT_EQ(world.mapHeader.warps[0], (WarpRecord{9, 1, 2, 4}));
    EXPECT_EQ(world.mapHeader.zone, 2);
  }
  EXPECT_EQ(MapFilePath(-3), "../Server/maps/-3.map");
  EXPECT_TRUE(std::filesystem::is_directory("./maps"));
}

TEST_F(MapStore, MissingFileGivesFreeCellsAndKeepsTheRestOfTheHeader) {
  folder.WriteMap(1, SampleMap(3, "clouds"));
  LoadMap(1);
  // Number 2 has no file here, so this load clears the cells and part of map 1's header.
  LoadMap(2);
  for (const auto& column : world.mapCells)
    for (const MapCell& cell : column) ASSERT_EQ(cell, (MapCell{0, {}, {}}));
  const MapHeader& h = world.mapHeader;
  EXPECT_EQ(h.name, "-1");
  EXPECT_EQ(h.zone, 1);
  EXPECT_EQ(h.mapValue2, 0);
  EXPECT_EQ(h.exits, (std::array<int32_t, 8>{}));
  EXPECT_EQ(h.warps[0], WarpRecord{});
  // Not part of the clearing: still the previous map's.
  EXPECT_EQ(h.skyImage, "clouds");
  EXPECT_EQ(h.weather1, 4);
  EXPECT_EQ(h.music, 3);
  EXPECT_EQ(images.skyLayer.width(), 768);
}

TEST_F(MapStore, FileEndingAfterTheCells) {
  // Cut exactly where the header would begin. The cells load, but the header reads as empty and
  // zero, unlike the "-1" and zone 1 of a missing file.
  const std::string bytes = EncodeMapFile(SampleMap()).substr(0, MAP_CELL_BYTES);
  std::FILE* f = std::fopen((folder.Root() / "Server/maps/4.map").c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  LoadMap(4);
  EXPECT_EQ(world.mapHeader.name, "");
  EXPECT_EQ(world.mapHeader.zone, 0);
  EXPECT_EQ(world.mapHeader.music, 0);
  EXPECT_EQ(world.mapCells[20][19].values[3], 19);
}

TEST_F(MapStore, ClearingAndBlocking) {
  folder.WriteMap(1, SampleMap(3, "clouds"));
  LoadMap(1);
  BlockAllCells();
  EXPECT_EQ(world.mapCells[0][0].kind, CELL_KIND_BLOCKED);
  EXPECT_EQ(world.mapCells[20][20].tiles[8], 7) << "blocking changes only the kind";
  EXPECT_EQ(world.mapHeader.name, "Hollow Fen");

  // The two clearings differ only in the kind, 1 or 0; the sky name outlives both.
  for (bool blocked : {true, false}) {
    ClearMapStore(blocked);
    EXPECT_EQ(world.mapCells[7][9], (MapCell{static_cast<int8_t>(blocked ? 1 : 0), {}, {}}));
    EXPECT_EQ(world.mapHeader.name, "[Unused Map]");
    EXPECT_EQ(world.mapHeader.zone, 1);
    EXPECT_EQ(world.mapHeader.skyImage, "clouds");
  }
}

TEST_F(MapStore, LeavingForAMapWithoutSkyDropsTheSky) {
  // One colour throughout, so pixel (5, 5) has it however the 8 x 8 picture is brought to 768
  // pixels of width.
  folder.WritePicture("clouds.png", Image(8, 8, Rgb(1, 2, 3)));
  folder.WriteMap(1, SampleMap(0, "clouds"));
  folder.WriteMap(2, SampleMap(0, ""));
  LoadMap(1);
  ASSERT_EQ(images.skyLayer.width(), 768);
  EXPECT_EQ(images.skyLayer.at(5, 5), Rgb(1, 2, 3));
  LoadMap(2);
  EXPECT_TRUE(images.skyLayer.empty());
}

TEST_F(MapStore, MusicContinuesAcrossMapsWithTheSameNumber) {
  folder.WriteSound("3.ogg");
  folder.WriteSound("5.ogg");
  folder.WriteMap(1, SampleMap(3));
  folder.WriteMap(2, SampleMap(3));
  folder.WriteMap(3, SampleMap(5));
  LoadMap(1);
  EXPECT_EQ(MusicStarts(), 1);
  EXPECT_TRUE(game.backend->SlotLooping(SOUND_MUSIC));
  EXPECT_EQ(game.backend->SlotVolume(SOUND_MUSIC), 50);
  LoadMap(2);
  EXPECT_EQ(MusicStarts(), 0);
  EXPECT_TRUE(Plat().sound->IsPlaying(SOUND_MUSIC));
  LoadMap(3);
  EXPECT_EQ(MusicStarts(), 1);
  EXPECT_EQ(ui.currentMusic, 5);
}

TEST_F(MapStore, MusicSwitchedOffThenOnStaysSilentUntilANewNumber) {
  folder.WriteSound("3.ogg");
  folder.WriteSound("5.ogg");
  folder.WriteMap(1, SampleMap(3));
  folder.WriteMap(2, SampleMap(5));
  LoadMap(1);
  SetMusicOption(false);
  EXPECT_FALSE(Plat().sound->IsLoaded(SOUND_MUSIC));
  // The number stays although the sound is unloaded. LoadMap(1) therefore finds nothing new to
  // start, and only map 2 with number 5 brings music back.
  EXPECT_EQ(ui.currentMusic, 3);
  SetMusicOption(true);
  LoadMap(1);
  // Discards the events so far, so the count below covers LoadMap(2) alone.
  MusicStarts();
  EXPECT_FALSE(Plat().sound->IsPlaying(SOUND_MUSIC));
  LoadMap(2);
  EXPECT_EQ(MusicStarts(), 1);
}

TEST_F(MapStore, MusicThatDoesNotStart) {
  folder.WriteSound("0.ogg");
  folder.WriteMap(1, SampleMap(0));  // 0 is the number loaded at start
  folder.WriteMap(2, SampleMap(9));  // no 9.ogg
  LoadMap(1);
  EXPECT_EQ(MusicStarts(), 0);
  LoadMap(2);
  EXPECT_EQ(MusicStarts(), 0);
  // The number is taken over even though there is no file to play.
  EXPECT_EQ(ui.currentMusic, 9);
  EXPECT_FALSE(Plat().sound->IsLoaded(SOUND_MUSIC));
  prefs.musicOn = false;
  LoadMap(1);
  EXPECT_EQ(ui.currentMusic, 9) << "music off changes nothing";
}

}  // namespace
}  // namespace arx
