/*
 * Converts between the binary map format and a MapGrid with its MapHeader. Decoding takes the
 * cells, then the header, through one ByteReader whose position alone tells where a field starts,
 * so every read must come in file order. Encoding repeats that order through ByteWriter, and a
 * field added or moved on one side needs the same change on the other. Client reads overwrite some
 * fields after consuming their bytes, so a map read that way may not encode back to the same file.
 */
#include "common/map_file.h"

#include "common/cell_kinds.h"
#include "common/file_bytes.h"

namespace arx {
namespace {

// Fills the record up to MAP_CELL_RECORD_BYTES: 1 for the kind, 8 for the values and 40 for the
// tiles make 49, and 17 more make 66.
constexpr int CELL_RESERVED_BYTES = 17;
// Only the encoder uses this; decoding stops before the reserved tail.
constexpr int HEADER_RESERVED_BYTES = 32;

// Reads little-endian numbers; past the end every byte reads as zero.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  uint8_t U8() { return pos_ < bytes_.size() ? static_cast<uint8_t>(bytes_[pos_++]) : 0; }
  int8_t S8() { return static_cast<int8_t>(U8()); }
  int16_t S16() {
    // Two statements fix the order of the reads; inside one expression the two U8 calls could run
    // in either order. Bytes 34 12 (hex) give 0x1234.
    const uint16_t lo = U8();
    const uint16_t hi = U8();
    return static_cast<int16_t>(lo | (hi << 8));
  }
  int32_t S32() {
    uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) value |= static_cast<uint32_t>(U8()) << shift;
    return static_cast<int32_t>(value);
  }
  // Comparing with the bytes left, not with pos_ + count, cannot overflow. pos_ never passes the
  // size, so the subtraction cannot wrap either.
  void Skip(size_t count) { pos_ = count < bytes_.size() - pos_ ? pos_ + count : bytes_.size(); }

  // Up to the first CR, LF, zero byte or the end; CR LF counts as one ending.
  std::string Line() {
    const size_t start = pos_;
    while (pos_ < bytes_.size() && bytes_[pos_] != '\r' && bytes_[pos_] != '\n' &&
           bytes_[pos_] != '\0')
      ++pos_;
    std::string text(bytes_.substr(start, pos_ - start));
    if (pos_ < bytes_.size()) {
      const char end = bytes_[pos_++];
      if (end == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
    }
    return text;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

class ByteWriter {
 public:
  std::string bytes;

  // Takes signed and unsigned fields alike: -1 is written as 255, which S8 reads back as -1.
  void U8(int value) { bytes.push_back(static_cast<char>(value & 0xff)); }
  void S16(int16_t value) {
    const auto v = static_cast<uint16_t>(value);
    U8(v & 0xff);
    U8(v >> 8);
  }
  void S32(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) U8(static_cast<int>((v >> shift) & 0xff));
  }
  void Zeros(size_t count) { bytes.append(count, '\0'); }
  void Line(std::string_view text) {
    // The explicit length 3 keeps the zero byte in the search set; a plain C string would end
    // before it. When nothing is found, substr takes the whole text.
    const size_t end = text.find_first_of(std::string_view("\r\n\0", 3));
    bytes.append(text.substr(0, end));
    bytes.append("\r\n");
  }
};

void ReadCells(ByteReader& in, MapGrid& cells, MapRead mode) {
  for (auto& column : cells) {
    for (MapCell& cell : column) {
      cell.kind = in.S8();
      for (int16_t& value : cell.values) value = in.S16();
      for (int32_t& tile : cell.tiles) tile = in.S32();
      if (mode == MapRead::Client && cell.kind == CELL_KIND_DOOR) cell.values[1] = 0;
      in.Skip(CELL_RESERVED_BYTES);
    }
  }
}

void ReadSpawn(ByteReader& in, SpawnSlot& spawn, MapRead mode) {
  spawn.a = in.S16();
  spawn.b = in.S8();
  spawn.c = in.S8();
  spawn.d = in.S32();
  spawn.e = in.S16();
  spawn.f = in.S8();
  // All fields are read before this point, so both modes consume the same 11 bytes and the next
  // record starts in the right place.
  if (mode == MapRead::Client) {
    spawn.b = 0;
    spawn.c = 0;
    spawn.d = -1;
    spawn.e = 0;
  }
}

void ReadHeader(ByteReader& in, MapHeader& header, MapRead mode) {
  header.name = in.Line();
  header.skyImage = in.Line();
  header.skyAlpha = in.U8();
  header.skyScrollX = in.S8();
  // The file fills only the first 8 of the 16 slots. With AllFields the others keep whatever the
  // caller's header held, which matters when a header is reused.
  for (int i = 0; i < MAP_SPAWNS_IN_FILE; ++i) ReadSpawn(in, header.spawns[i], mode);
  if (mode == MapRead::Client) {
    for (size_t i = MAP_SPAWNS_IN_FILE; i < header.spawns.size(); ++i)
      header.spawns[i] = SpawnSlot{0, 0, 0, -1, 0, 1};
  }
  header.mapFlag = in.S8();
  for (int32_t& exit : header.exits) exit = in.S32();
  for (WarpRecord& warp : header.warps) {
    warp.target = in.S16();
    warp.extra = in.S8();
    warp.x = in.S8();
    warp.y = in.S8();
  }
  header.zone = in.S8();
  header.mapValue1 = in.S32();
  header.mapByte1 = in.S8();
  header.mapByte2 = in.S8();
  header.mapValue2 = in.S32();
  header.weather1 = in.S8();
  header.weather2 = in.S8();
  header.music = in.S8();
  header.skyScrollY = in.S8();
}

bool WarpCellIsWarp(const MapGrid& cells, const WarpRecord& warp) {
  // x and y are unsigned bytes in the file.
  const int x = static_cast<uint8_t>(warp.x);
  const int y = static_cast<uint8_t>(warp.y);
  // The range tests must come before the grid access, because a stored byte can reach 255 while
  // the grid ends at 20.
  return x < MAP_SIZE && y < MAP_SIZE && HoldsWarpRecord(cells[x][y].kind);
}

}  // namespace

void DecodeMapFile(std::string_view bytes, MapGrid& cells, MapHeader& header, MapRead mode) {
  ByteReader in(bytes);
  ReadCells(in, cells, mode);
  ReadHeader(in, header, mode);
}

void DecodeMapFile(std::string_view bytes, MapFile& map, MapRead mode) {
  DecodeMapFile(bytes, map.cells, map.header, mode);
}

bool ReadMapFile(const std::string& path, MapGrid& cells, MapHeader& header, MapRead mode) {
  std::string bytes;
  if (!ReadFilePrefix(path, MAP_MAX_FILE_BYTES, bytes)) return false;
  DecodeMapFile(bytes, cells, header, mode);
  return true;
}

bool ReadMapFile(const std::string& path, MapFile& map, MapRead mode) {
  return ReadMapFile(path, map.cells, map.header, mode);
}

std::string EncodeMapFile(const MapFile& map) {
  ByteWriter out;
  // The fixed header fields, both line endings and the reserved tail take 424 bytes, so 512 leaves
  // room and the string need not grow while it is filled.
  out.bytes.reserve(MAP_CELL_BYTES + 512 + map.header.name.size() + map.header.skyImage.size());
  for (const auto& column : map.cells) {
    for (const MapCell& cell : column) {
      out.U8(cell.kind);
      for (int16_t value : cell.values) out.S16(value);
      for (int32_t tile : cell.tiles) out.S32(tile);
      out.Zeros(CELL_RESERVED_BYTES);
    }
  }
  const MapHeader& h = map.header;
  out.Line(h.name);
  out.Line(h.skyImage);
  out.U8(h.skyAlpha);
  out.U8(h.skyScrollX);
  for (int i = 0; i < MAP_SPAWNS_IN_FILE; ++i) {
    const SpawnSlot& s = h.spawns[i];
    out.S16(s.a);
    out.U8(s.b);
    out.U8(s.c);
    out.S32(s.d);
    out.S16(s.e);
    out.U8(s.f);
  }
  out.U8(h.mapFlag);
  for (int32_t exit : h.exits) out.S32(exit);
  for (const WarpRecord& warp : h.warps) {
    if (!WarpCellIsWarp(map.cells, warp)) {
      // Five zeros are exactly one record (2 + 1 + 1 + 1), so later warps keep their index and the
      // fields after them their offset.
      out.Zeros(5);
      continue;
    }
    out.S16(warp.target);
    out.U8(warp.extra);
    out.U8(warp.x);
    out.U8(warp.y);
  }
  out.U8(h.zone);
  out.S32(h.mapValue1);
  out.U8(h.mapByte1);
  out.U8(h.mapByte2);
  out.S32(h.mapValue2);
  out.U8(h.weather1);
  out.U8(h.weather2);
  out.U8(h.music);
  out.U8(h.skyScrollY);
  out.Zeros(HEADER_RESERVED_BYTES);
  // bytes is a member of a local object, not a local itself, so without the move the return would
  // copy it.
  return std::move(out.bytes);
}

bool WriteMapFile(const std::string& path, const MapFile& map) {
  return WriteFileAtomically(path, EncodeMapFile(map));
}

}  // namespace arx
