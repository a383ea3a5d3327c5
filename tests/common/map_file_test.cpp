/*
 * Checks the map file format by encoding a map, sometimes cutting or replacing the bytes, and
 * decoding it again. Most tests start from MakeDistinctMap, whose values make a shifted or
 * narrowed field visible. An AllFields read must give back what was written, while a Client read
 * closes doors and drops part of each spawn. Other tests cover short files, the accepted line
 * endings, what the writer leaves out, and reading and writing on disk.
 */
#include "common/map_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/cell_kinds.h"
#include "support/work_folder.h"

namespace arx {
namespace {

// Every field holds a value that differs from its neighbours, so a field read
// from the wrong offset or with the wrong width shows up.
MapFile MakeDistinctMap() {
  MapFile map;
  for (int x = 0; x < MAP_SIZE; ++x) {
    for (int y = 0; y < MAP_SIZE; ++y) {
      MapCell& cell = map.cells[x][y];
      // Kinds run through 0 to 11, so doors (9) and pacing cells (10) occur as well as plain ones.
      cell.kind = static_cast<int8_t>((x * 7 + y) % 12);
      for (int i = 0; i < 4; ++i) cell.values[i] = static_cast<int16_t>(-300 * i + x * 21 + y);
      // Column, row and index sit in separate bits: x = 1, y = 2, i = 3 gives 0x100203, so swapped
      // axes or a wrong tile index change the number.
      for (int i = 0; i < 10; ++i) cell.tiles[i] = (x << 20) | (y << 8) | i;
    }
  }
  // The writer keeps a warp only on a cell of a warp-record kind. These two cells carry the warps
  // in slots 0 and 49 below; without them the round trip would lose both.
  map.cells[4][5].kind = 3;
  map.cells[6][7].kind = 4;
  MapHeader& h = map.header;
  h.name = "Hollow Fen";
  h.skyImage = "clouds";
  h.skyAlpha = 200;
  h.skyScrollX = -3;
  // The fourth field starts at 70000, which does not fit in 16 bits, so reading it too narrow
  // would show.
  for (int i = 0; i < MAP_SPAWNS_IN_FILE; ++i)
    h.spawns[i] = SpawnSlot{static_cast<int16_t>(100 + i), static_cast<int8_t>(i + 1),
                            static_cast<int8_t>(i + 2),    70000 + i,
                            static_cast<int16_t>(-i),      static_cast<int8_t>(i + 9)};
  h.mapFlag = 5;
  for (int i = 0; i < 8; ++i) h.exits[i] = -1000000 - i;
  h.warps[0] = WarpRecord{12, 2, 4, 5};
  h.warps[49] = WarpRecord{-7, 1, 6, 7};
  h.zone = 2;
  h.mapValue1 = 123456789;
  h.mapByte1 = 17;
  h.mapByte2 = -18;
  h.mapValue2 = -98765;
  h.weather1 = 3;
  h.weather2 = 4;
  h.music = 6;
  h.skyScrollY = -2;
  return map;
}

// The header starts after the cells; its fixed part follows the two lines.
size_t HeaderNumbersOffset(const MapFile& map) {
  // Each text line ends in two bytes. With "Hollow Fen" (10) and "clouds" (6) the numbers start 20
  // bytes after the cells.
  return MAP_CELL_BYTES + map.header.name.size() + 2 + map.header.skyImage.size() + 2;
}

TEST(MapFile, AllFieldsRoundTripThroughTheFormat) {
  const MapFile written = MakeDistinctMap();
  const std::string bytes = EncodeMapFile(written);
  // Cells, two lines, then 2 + 88 + 1 + 32 + 250 + 15 bytes of numbers and 32 reserved.
  EXPECT_EQ(bytes.size(), HeaderNumbersOffset(written) + 2 + 88 + 1 + 32 + 250 + 15 + 32);

  MapFile read;
  DecodeMapFile(bytes, read, MapRead::AllFields);
  EXPECT_TRUE(read == written);
}

TEST(MapFile, CellsAreStoredColumnByColumnInLittleEndian) {
  MapFile map;
  for (auto& column : map.cells)
    for (MapCell& cell : column) cell = MapCell{0, {}, {}};
  map.cells[1][0] = MapCell{7, {0x1234, 0, 0, 0}, {0x0A0B0C0D}};
  const std::string bytes = EncodeMapFile(map);
  // Inside a record the kind takes byte 0, the four 16-bit values bytes 1 to 8, and the tiles
  // start at byte 9. The bytes compared are all below 0x80, so the signedness of char does not
  // matter.
  const size_t at = 21 * MAP_CELL_RECORD_BYTES;  // x = 1, y = 0 follows the whole column x = 0
  EXPECT_EQ(bytes[at], 7);
  EXPECT_EQ(bytes[at + 1], 0x34);
  EXPECT_EQ(bytes[at + 2], 0x12);
  EXPECT_EQ(bytes[at + 9], 0x0D);
  EXPECT_EQ(bytes[at + 12], 0x0A);
}

TEST(MapFile, ClientReadClosesDoorsOnly) {
  MapFile map = MakeDistinctMap();
  // The second value marks a door as open. A Client read sets that 5 to 0 and keeps the others;
  // the kind 3 cell with equal values shows that the rule depends on the kind.
  map.cells[2][3] = MapCell{CELL_KIND_DOOR, {1, 5, 2, 3}, {}};
  map.cells[2][4] = MapCell{3, {1, 5, 2, 3}, {}};
  MapFile read;
  DecodeMapFile(EncodeMapFile(map), read, MapRead::Client);
  EXPECT_EQ(read.cells[2][3].values, (std::array<int16_t, 4>{1, 0, 2, 3}));
  EXPECT_EQ(read.cells[2][4].values, (std::array<int16_t, 4>{1, 5, 2, 3}));
}

// The four middle fields come back as 0, 0, -1 and 0 whatever the file holds. Slots beyond those
// stored in the file get the same defaults, with 0 in the first field and 1 in the last.
TEST(MapFile, ClientReadKeepsOnlyFirstAndLastSpawnField) {
  const MapFile map = MakeDistinctMap();
  MapFile read;
  DecodeMapFile(EncodeMapFile(map), read, MapRead::Client);
  for (int i = 0; i < MAP_SPAWNS_IN_FILE; ++i) {
    SCOPED_TRACE(i);
    const SpawnSlot& s = read.header.spawns[i];
    EXPECT_EQ(s, (SpawnSlot{map.header.spawns[i].a, 0, 0, -1, 0, map.header.spawns[i].f}));
  }
  for (size_t i = MAP_SPAWNS_IN_FILE; i < read.header.spawns.size(); ++i)
    EXPECT_EQ(read.header.spawns[i], (SpawnSlot{0, 0, 0, -1, 0, 1})) << i;
  // Everything after the spawns still lines up.
  EXPECT_EQ(read.header.exits, map.header.exits);
  EXPECT_EQ(read.header.skyScrollY, map.header.skyScrollY);
}

TEST(MapFile, FileEndingAfterTheCellsGivesEmptyTextsAndZeroNumbers) {
  MapFile map = MakeDistinctMap();
  // The cut falls right after the last cell, so not even the name line is present.
  const std::string bytes = EncodeMapFile(map).substr(0, MAP_CELL_BYTES);
  MapFile read = map;  // stale values must not survive
  DecodeMapFile(bytes, read, MapRead::AllFields);
  EXPECT_TRUE(read.cells == map.cells);
  EXPECT_EQ(read.header.name, "");
  EXPECT_EQ(read.header.skyImage, "");
  EXPECT_EQ(read.header.zone, 0);
  EXPECT_EQ(read.header.music, 0);
  EXPECT_EQ(read.header.mapValue2, 0);
  EXPECT_EQ(read.header.exits, (std::array<int32_t, 8>{}));
  EXPECT_EQ(read.header.warps[0], WarpRecord{});
}

TEST(MapFile, EveryTruncationReadsAPrefixAndZeros) {
  const MapFile map = MakeDistinctMap();
  const std::string full = EncodeMapFile(map);
  // Cuts inside the cells are sampled every 997 bytes. Beyond them the cut moves one byte at a
  // time, so the loop ends on the complete file, which must equal the source map.
  for (size_t length = 0; length <= full.size(); length += (length < MAP_CELL_BYTES ? 997 : 1)) {
    MapFile read;
    DecodeMapFile(std::string_view(full).substr(0, length), read, MapRead::AllFields);
    // From this length on both text lines are complete, so any difference is an error.
    if (length >= HeaderNumbersOffset(map)) {
      ASSERT_EQ(read.header.name, map.header.name) << length;
      ASSERT_EQ(read.header.skyImage, map.header.skyImage) << length;
    }
    if (length == full.size()) EXPECT_TRUE(read == map);
  }
}

TEST(MapFile, LineEndings) {
  struct Case {
    std::string text;
    std::string name, sky;
    uint8_t alpha;
  } cases[] = {
      {"Fen\r\nsky\r\nA", "Fen", "sky", 'A'},
      {"Fen\nsky\nA", "Fen", "sky", 'A'},
      {"Fen\rsky\rA", "Fen", "sky", 'A'},
      {std::string("Fen\0sky\0A", 9), "Fen", "sky", 'A'},
      // A lone CR ends the first line; the CR LF after it ends an empty one.
      {"Fen\r\r\nA", "Fen", "", 'A'},
      {"Fen", "Fen", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + "/" + c.sky);
    MapFile read;
    DecodeMapFile(std::string(MAP_CELL_BYTES, '\0') + c.text, read, MapRead::AllFields);
    EXPECT_EQ(read.header.name, c.name);
    EXPECT_EQ(read.header.skyImage, c.sky);
    // The alpha is the byte right after the second line ending. If the LF of a CR LF were left
    // unread, it would give 10 here instead of 65 for 'A'.
    EXPECT_EQ(read.header.skyAlpha, c.alpha);
  }
}

// Dropped warps are blanked in their own slots, not closed up, so the record in slot 49 stays
// there. The warp at (-1, 30) names no cell at all and must be dropped too.
TEST(MapFile, WriterKeepsWarpsOnlyOnWarpCells) {
  MapFile map = MakeDistinctMap();
  map.cells[8][9].kind = 0;
  map.header.warps[1] = WarpRecord{5, 1, 8, 9};    // on a plain cell
  map.header.warps[2] = WarpRecord{5, 1, -1, 30};  // off the map
  MapFile read;
  DecodeMapFile(EncodeMapFile(map), read, MapRead::AllFields);
  EXPECT_EQ(read.header.warps[0], map.header.warps[0]);
  EXPECT_EQ(read.header.warps[1], WarpRecord{});
  EXPECT_EQ(read.header.warps[2], WarpRecord{});
  EXPECT_EQ(read.header.warps[49], map.header.warps[49]);
}

TEST(MapFile, WriterCutsTextsAtLineEndings) {
  MapFile map = MakeDistinctMap();
  // Written whole, this name would take up two lines: "Lines" would be read as the sky image and
  // all numbers after it would shift.
  map.header.name = "Two\r\nLines";
  MapFile read;
  DecodeMapFile(EncodeMapFile(map), read, MapRead::AllFields);
  EXPECT_EQ(read.header.name, "Two");
  EXPECT_EQ(read.header.skyImage, "clouds");
  EXPECT_EQ(read.header.skyScrollY, map.header.skyScrollY);
}

TEST(MapFile, FilesOnDisk) {
  const test::WorkFolder work;
  const auto& folder = work.path();
  const std::string path = (folder / "12.map").string();
  const MapFile map = MakeDistinctMap();
  ASSERT_TRUE(WriteMapFile(path, map));
  // No temporary file is left beside it, and others may read it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0644));

  MapFile read;
  ASSERT_TRUE(ReadMapFile(path, read, MapRead::AllFields));
  EXPECT_TRUE(read == map);

  // A failed read must leave the caller's map as it was, so this one starts filled.
  MapFile untouched = map;
  EXPECT_FALSE(ReadMapFile((folder / "13.map").string(), untouched, MapRead::Client));
  EXPECT_TRUE(untouched == map);
}

}  // namespace
}  // namespace arx
