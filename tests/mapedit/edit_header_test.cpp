/*
 * Types text into the map's header fields and warps and checks both the answer and the map left
 * behind. A HeaderField is looked up by label, its set parses the text and returns an empty string
 * or an error, and its show renders the value. SetWarp works the same way on a cell, keeping the
 * cell's kind and values in step with a record in the header.
 */
#include "lib/edit_header.h"

#include <gtest/gtest.h>

#include "common/cell_kinds.h"
#include "lib/edit_map_io.h"

namespace arx::mapedit {
namespace {

const HeaderField& Field(const std::string& label) {
  for (const HeaderField& f : HeaderFields())
    if (f.label == label) return f;
  // An unknown label fails the test without ending it, so a valid reference still has to be
  // returned; the first field serves for that.
  ADD_FAILURE() << "no field " << label;
  return HeaderFields().front();
}

TEST(HeaderFieldsTest, TypedAnswersChangeTheirFieldOrAreRefusedWithoutChange) {
  struct Case {
    const char* field;
    const char* typed;
    bool taken;
    const char* shownAfter;  // what the line then shows
  };
  // Several rows sit on a limit: 255 passes and 256 does not, column 21 is one past the last, and
  // "3 4" is refused although it starts with a number. For a refused row, shownAfter is the value
  // of a new map.
  const Case cases[] = {
      {"Name", "Old Mill", true, "Old Mill"},
      {"Name", "two\nlines", false, "New map"},
      {"Sky alpha", "255", true, "255"},
      {"Sky alpha", "256", false, "0"},
      {"Sky drift x", "-128", true, "-128"},
      {"Sky drift y", "3 4", false, "0"},
      {"Zone", "2", true, "2"},
      {"Zone", "3", false, "1"},
      {"Music", "x", false, "0"},
      {"Exit north", "12", true, "12"},
      {"Exit west", "0", true, "none"},
      {"Spawn 1", "3 5 6 2 50 30000", true, "3 at 5,6 x2 hp 50 30000ms"},
      {"Spawn 2", "3 21 6 2 50 30000", false, "empty"},
      {"Spawn 3", "3 5 6 9 50 30000", false, "empty"},
      {"Spawn 4", "-4 1 1 1 0 60000", true, "-4 at 1,1 x1 hp 0 60000ms"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " <- " + c.typed);
    MapFile map = NewMap();
    const MapFile before = map;
    const HeaderField& f = Field(c.field);
    const std::string error = f.set(map, c.typed);
    EXPECT_EQ(error.empty(), c.taken) << error;
    if (!c.taken) {
      EXPECT_EQ(map, before);
    }
    EXPECT_EQ(f.show(map), c.shownAfter);
  }
  MapFile map = NewMap();
  Field("Spawn 1").set(map, "3 5 6 2 50 30000");
  EXPECT_EQ(Field("Spawn 1").set(map, "0"), "");
  EXPECT_EQ(map.header.spawns[0], SpawnSlot{}) << "sprite 0 empties the slot";
}

TEST(HeaderFieldsTest, AWarpSetOnACellSurvivesTheFileAndCanBeRemoved) {
  MapFile map = NewMap();
  ASSERT_EQ(SetWarp(map, 4, 20, "12 10 0"), "");
  EXPECT_EQ(map.cells[4][20].kind, CELL_KIND_WARP_A) << "a free cell becomes a warp cell";
  EXPECT_EQ(map.cells[4][20].values[0], 12);
  EXPECT_EQ(map.cells[4][20].values[1], 10);
  MapFile reread;
  DecodeMapFile(EncodeMapFile(map), reread, MapRead::AllFields);
  ASSERT_NE(WarpRecordAt(reread, 4, 20), nullptr);
  EXPECT_EQ(WarpRecordAt(reread, 4, 20)->target, 12);

  ASSERT_EQ(SetWarp(map, 4, 20, "13 1 1"), "");
  int records = 0;
  // An unused record has target 0, so the sum counts the records in use.
  for (const WarpRecord& w : map.header.warps) records += w.target != 0;
  EXPECT_EQ(records, 1) << "changing a warp reuses its record";

  EXPECT_NE(SetWarp(map, 4, 20, "13 21 1"), "") << "landing off the map";
  EXPECT_NE(SetWarp(map, 4, 20, "0 1 1"), "") << "map 0 is no target";
  ASSERT_EQ(SetWarp(map, 4, 20, ""), "");
  EXPECT_EQ(WarpRecordAt(map, 4, 20), nullptr);

  // A record whose cell stopped being a warp cell is free for the next warp.
  MapFile full = NewMap();
  // Gives each warp its own cell: i = 22 lands on column 1, row 1. Cell (20,20) stays unused for
  // the attempt that must find no record.
  for (int i = 0; i < MAP_WARP_COUNT; ++i) ASSERT_EQ(SetWarp(full, i % 21, i / 21, "5 1 1"), "");
  EXPECT_NE(SetWarp(full, 20, 20, "5 1 1"), "") << "all records in use";
  // Changing the kind alone leaves the record filled in; SetWarp has to notice that its cell no
  // longer warps and take it over.
  full.cells[0][0].kind = CELL_KIND_FREE;
  EXPECT_EQ(SetWarp(full, 20, 20, "5 1 1"), "");
}

}  // namespace
}  // namespace arx::mapedit
