#pragma once
// The binary map file shared by client, server and generator, and the records
// it fills. Little-endian throughout:
//   441 cell records, x = 0..20 outer, y = 0..20 inner, 66 bytes each:
//     ubyte kind, 4 x int16 values, 10 x int32 tiles, 17 reserved bytes;
//   then the header: name and sky name as CR LF lines, ubyte skyAlpha,
//     sbyte skyScrollX, 8 spawn records (int16, ubyte, ubyte, int32, int16,
//     ubyte), ubyte mapFlag, 8 x int32 exits, 50 warp records (int16 target,
//     ubyte extra, ubyte x, ubyte y), ubyte zone, int32 mapValue1,
//     ubyte mapByte1, ubyte mapByte2, int32 mapValue2, ubyte weather1,
//     ubyte weather2, sbyte music, sbyte skyScrollY, 32 reserved bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace arx {

constexpr int MAP_SIZE = 21;
constexpr int MAP_CELL_RECORD_BYTES = 66;
constexpr int MAP_CELL_BYTES = MAP_SIZE * MAP_SIZE * MAP_CELL_RECORD_BYTES;  // 29106
constexpr int MAP_SPAWNS_IN_FILE = 8;
constexpr int MAP_WARP_COUNT = 50;

struct MapCell {
  int8_t kind = 1;
  std::array<int16_t, 4> values{};
  std::array<int32_t, 10> tiles{};

  bool operator==(const MapCell&) const = default;
};

struct SpawnSlot {
  int16_t a = 0;
  int8_t b = 0;
  int8_t c = 0;
  int32_t d = 0;
  int16_t e = 0;
  int8_t f = 0;

  bool operator==(const SpawnSlot&) const = default;
};

struct WarpRecord {
  int16_t target = 0;
  int8_t extra = 0;
  int8_t x = 0;
  int8_t y = 0;

  bool operator==(const WarpRecord&) const = default;
};

struct MapHeader {
  std::string name;
  std::string skyImage;
  uint8_t skyAlpha = 0;
  int8_t skyScrollX = 0;
  std::array<SpawnSlot, 16> spawns{};
  int8_t mapFlag = 0;
  std::array<int32_t, 8> exits{};
  std::array<WarpRecord, MAP_WARP_COUNT> warps{};
  int8_t zone = 0;
  int32_t mapValue1 = 0;
  int8_t mapByte1 = 0, mapByte2 = 0;
  int32_t mapValue2 = 0;
  int8_t weather1 = 0, weather2 = 0;
  int8_t music = 0;
  int8_t skyScrollY = 0;

  bool operator==(const MapHeader&) const = default;
};

using MapGrid = std::array<std::array<MapCell, MAP_SIZE>, MAP_SIZE>;  // [x][y]

struct MapFile {
  MapGrid cells{};
  MapHeader header;

  bool operator==(const MapFile&) const = default;
};

enum class MapRead {
  // What the client keeps: every door (kind 9) starts closed (values[1] = 0);
  // spawn records keep only their first and last field, the others become
  // 0, 0, -1, 0; spawn slots 8..15 become 0, 0, 0, -1, 0, 1.
  Client,
  // Every field exactly as stored (server, generator, round trips).
  AllFields,
};

// Maps are small; a bigger file is read only up to this many bytes.
constexpr size_t MAP_MAX_FILE_BYTES = 1u << 20;

// Reads `bytes` into every cell and header field the format holds. A short
// file reads as if padded with zero bytes: missing numbers become 0 and
// missing lines "". Never reads outside `bytes` or writes outside the grid.
void DecodeMapFile(std::string_view bytes, MapGrid& cells, MapHeader& header, MapRead mode);
void DecodeMapFile(std::string_view bytes, MapFile& map, MapRead mode);
// False, with the records untouched, when the file does not open.
bool ReadMapFile(const std::string& path, MapGrid& cells, MapHeader& header, MapRead mode);
bool ReadMapFile(const std::string& path, MapFile& map, MapRead mode);

// Warp records whose own cell is not of kind 3 or 4 are written as zeros;
// texts end at their first CR, LF or zero byte so the lines stay lines.
std::string EncodeMapFile(const MapFile& map);
// Replaces the file atomically.
bool WriteMapFile(const std::string& path, const MapFile& map);

}  // namespace arx
