/*
 * Saves, opens and damages map files in a temporary folder to check what SaveMap writes or refuses
 * and what OpenMap makes of the bytes. Tests go through SaveMap where its checks and backup
 * matter, and write encoded bytes directly where the file must be one that SaveMap would refuse or
 * that is damaged. EveryHeaderField supplies a map rich enough for a lost or swapped field to
 * show.
 */
#include "lib/edit_map_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/cell_kinds.h"
#include "common/file_bytes.h"

namespace arx::mapedit {
namespace {

namespace fs = std::filesystem;

class MapFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep parallel runs out of each other's folders; the removal below
    // clears what an aborted run may have left.
    folder_ = fs::temp_directory_path() /
              ("arx-mapedit-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Path(int n) const { return MapPath(folder_.string(), n); }
  void WriteBytes(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file can be opened right away.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string Bytes(const std::string& path) {
    std::string out;
    ReadFileBytes(path, 1 << 20, out);
    return out;
  }

  fs::path folder_;
};

// Every header field set away from its default, as the side panel may.
MapFile EveryHeaderField() {
  // Values added here must stay ones that OpenMap accepts without complaint: one test expects no
  // problems from this map, another exactly the two it adds itself.
  MapFile map = NewMap();
  MapHeader& h = map.header;
  h.name = "Old Mill";
  h.skyImage = "clouds.png";
  h.skyAlpha = 200;
  h.skyScrollX = -3;
  h.skyScrollY = 2;
  // The values vary with i, so slots written in the wrong order would not compare equal.
  for (int i = 0; i < MAP_SPAWNS_IN_FILE; ++i)
    h.spawns[i] = SpawnSlot{static_cast<int16_t>(i + 1),
                            static_cast<int8_t>(i),
                            4,
                            30000 + i,
                            static_cast<int16_t>(50 + i),
                            2};
  h.mapFlag = 1;
  for (int i = 0; i < 8; ++i) h.exits[i] = 100 + i;
  map.cells[3][4].kind = CELL_KIND_WARP_A;
  map.cells[6][7].kind = CELL_KIND_WARP_B;
  h.warps[0] = WarpRecord{12, 1, 3, 4};
  h.warps[49] = WarpRecord{-7, 0, 6, 7};
  h.zone = 2;
  h.mapValue1 = 123456;
  h.mapByte1 = 5;
  h.mapByte2 = -6;
  h.mapValue2 = -99;
  h.weather1 = 1;
  h.weather2 = 3;
  h.music = 7;
  // Opposite corners with different contents reveal columns and rows swapped between saving and
  // opening.
  map.cells[20][0].tiles = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  map.cells[0][20].values = {1, -2, 3, -4};
  return map;
}

TEST_F(MapFilesTest, EveryFieldSurvivesSaveAndOpen) {
  const MapFile map = EveryHeaderField();
  ASSERT_EQ(SaveMap(Path(7), map), "");
  const OpenedMap opened = OpenMap(Path(7));
  EXPECT_TRUE(opened.fromFile);
  EXPECT_TRUE(opened.problems.empty());
  // Compared before the whole map so that a failure tells whether the header or the cells differ.
  EXPECT_EQ(opened.map.header, map.header);
  EXPECT_EQ(opened.map, map);
  EXPECT_FALSE(fs::exists(Path(7) + ".bak")) << "nothing to keep the first time";
  EXPECT_FALSE(fs::exists(Path(7) + ".tmp"));
}

TEST_F(MapFilesTest, SavingKeepsThePreviousVersionAsBak) {
  MapFile first = NewMap();
  first.header.name = "first";
  MapFile second = NewMap();
  second.header.name = "second";
  ASSERT_EQ(SaveMap(Path(3), first), "");
  const std::string firstBytes = Bytes(Path(3));
  ASSERT_EQ(SaveMap(Path(3), second), "");
  EXPECT_EQ(Bytes(Path(3) + ".bak"), firstBytes);
  EXPECT_EQ(OpenMap(Path(3)).map.header.name, "second");
}

TEST_F(MapFilesTest, AMapWithoutAStandableCellIsRefusedAndTheFileKept) {
  MapFile good = NewMap();
  // Puts a good file in place first, so that the refused saves have something they could wrongly
  // overwrite.
  ASSERT_EQ(SaveMap(Path(1), good), "");
  const std::string before = Bytes(Path(1));

  struct Case {
    const char* name;
    int kind;
  };
  // Every kind that no player can be put down on: walls, game-master cells,
  // and warps (arriving there would warp again).
  for (const Case& c : {Case{"walls", CELL_KIND_BLOCKED}, Case{"game-master cells", 8},
                        Case{"warps", CELL_KIND_WARP}, Case{"warp records", CELL_KIND_WARP_A}}) {
    SCOPED_TRACE(c.name);
    MapFile bad = NewMap();
    for (auto& column : bad.cells)
      for (MapCell& cell : column) cell.kind = static_cast<int8_t>(c.kind);
    const std::string refusal = SaveMap(Path(1), bad);
    EXPECT_NE(refusal.find("stranded"), std::string::npos) << refusal;
    EXPECT_EQ(Bytes(Path(1)), before);
    // SaveRefusal runs the check without writing, so the file on disk stays as the next case
    // expects it.
    bad.cells[20][20].kind = CELL_KIND_FREE;
    EXPECT_EQ(SaveRefusal(bad), "") << "one free cell is enough";
  }
  MapFile unknown = NewMap();
  // The other cells are still free, so the refusal comes from the one unknown kind, and the
  // message has to name it.
  unknown.cells[2][2].kind = 40;
  EXPECT_NE(SaveRefusal(unknown).find("kind 40"), std::string::npos);
}

TEST_F(MapFilesTest, WhatCannotBeUsedOpensANewMapWithTheReason) {
  EXPECT_EQ(OpenMap(Path(9)).fromFile, false) << "missing";
  EXPECT_TRUE(OpenMap(Path(9)).problems.empty()) << "a missing map is simply new";

  std::string sound = EncodeMapFile(EveryHeaderField());
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  // The length has to match exactly: too short at either place and two bytes too long are both
  // damage. The result must equal NewMap(), so nothing read before the fault may remain in it.
  for (const Case& c :
       {Case{"empty", "", "damaged"}, Case{"cut in the cells", sound.substr(0, 500), "damaged"},
        Case{"cut in the header", sound.substr(0, sound.size() - 10), "damaged"},
        Case{"padded", sound + "xx", "damaged"}}) {
    SCOPED_TRACE(c.name);
    WriteBytes(Path(4), c.bytes);
    const OpenedMap opened = OpenMap(Path(4));
    EXPECT_FALSE(opened.fromFile);
    ASSERT_EQ(opened.problems.size(), 1u);
    EXPECT_NE(opened.problems[0].find(c.says), std::string::npos) << opened.problems[0];
    EXPECT_EQ(opened.map, NewMap());
  }
  MapFile odd = EveryHeaderField();
  odd.cells[1][1].kind = 77;
  odd.cells[1][2].tiles[3] = -5;
  // Encoded directly because SaveMap refuses unknown kinds. The kind 77 and the tile -5 give one
  // problem each.
  WriteBytes(Path(4), EncodeMapFile(odd));
  const OpenedMap opened = OpenMap(Path(4));
  EXPECT_TRUE(opened.fromFile) << "odd fields are shown, not dropped";
  EXPECT_EQ(opened.problems.size(), 2u);
}

// The range is that of a signed 16-bit number, so 32768 and -32769 are each one step outside. The
// eleven-digit text would not even fit 32 bits, and leading blanks or trailing letters are
// refused.
TEST(MapNumberTest, OnlyWholeNumbersAWarpCanNameAreMaps) {
  EXPECT_EQ(ParseMapNumber("12"), 12);
  EXPECT_EQ(ParseMapNumber("-3"), -3);
  for (const char* bad : {"", "x", "12a", " 1", "32768", "-32769", "99999999999"})
    EXPECT_FALSE(ParseMapNumber(bad).has_value()) << bad;
}

}  // namespace
}  // namespace arx::mapedit
