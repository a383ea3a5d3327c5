/*
 * Turns typed text into changes of a map's header, warps and cell values, and header values back
 * into one-line text. The header fields are a fixed list of closures that hold no map themselves;
 * each reads or writes the MapFile it is handed. Numeric answers go through ParseNumbers, then
 * through range checks, and are written last, so a refused answer has changed nothing. An empty
 * string reports success, a sentence for the user reports failure.
 */
#include "lib/edit_header.h"

#include <charconv>
#include <cstdint>

#include "common/cell_kinds.h"
#include "lib/edit_map_io.h"

namespace arx::mapedit {
namespace {

// Indexed like MapHeader::exits. Past the four directions the name is the index plus one, so
// exits[4] is labelled "Exit 5".
constexpr const char* EXIT_NAMES[8] = {"north", "south", "west", "east", "5", "6", "7", "8"};

std::string RangeError(const std::string& what, int low, int high) {
  return what + " must be a whole number from " + std::to_string(low) + " to " +
         std::to_string(high) + ".";
}

// A field holding one number of the given range.
template <typename Member>
HeaderField NumberField(std::string label, Member member, int low, int high) {
  HeaderField f;
  f.label = label;
  f.hint = std::to_string(low) + " to " + std::to_string(high);
  f.show = [member](const MapFile& m) {
    return std::to_string(static_cast<int>(m.header.*member));
  };
  f.set = [label, member, low, high](MapFile& m, const std::string& typed) {
    const auto numbers = ParseNumbers(typed, 1, low, high);
    if (!numbers) return RangeError(label, low, high);
    // The cast narrows without a check of its own, so low and high must fit the member's type.
    m.header.*member =
        static_cast<std::remove_reference_t<decltype(m.header.*member)>>((*numbers)[0]);
    return std::string();
  };
  return f;
}

HeaderField TextField(std::string label, std::string MapHeader::*member) {
  HeaderField f;
  f.label = label;
  f.hint = "text";
  f.show = [member](const MapFile& m) { return m.header.*member; };
  // The explicit length 3 keeps the NUL in the search set; a view built from the bare literal
  // would end before it. Empty text is accepted.
  f.set = [label, member](MapFile& m, const std::string& typed) {
    // The file keeps each text as one line.
    if (typed.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
      return label + " must be one line.";
    m.header.*member = typed;
    return std::string();
  };
  return f;
}

HeaderField ExitField(int i) {
  HeaderField f;
  f.label = std::string("Exit ") + EXIT_NAMES[i];
  f.hint = "map number, 0 for none";
  f.show = [i](const MapFile& m) {
    return m.header.exits[i] == 0 ? std::string("none") : std::to_string(m.header.exits[i]);
  };
  // The label is copied into the closure because f is a local that is gone when set runs.
  f.set = [i, label = f.label](MapFile& m, const std::string& typed) {
    const auto numbers = ParseNumbers(typed, 1, LOWEST_MAP_NUMBER, HIGHEST_MAP_NUMBER);
    if (!numbers) return RangeError(label, LOWEST_MAP_NUMBER, HIGHEST_MAP_NUMBER);
    m.header.exits[i] = (*numbers)[0];
    return std::string();
  };
  return f;
}

// Spawn records: a = sprite (> 0: creatures; < 0: the map's object of that
// graphic), b and c = the cell, d = respawn milliseconds, e = hit points,
// f = how many.
HeaderField SpawnField(int i) {
  HeaderField f;
  f.label = "Spawn " + std::to_string(i + 1);
  f.hint = "sprite x y count hp respawn-ms (sprite 0: empty; < 0: object)";
  f.show = [i](const MapFile& m) {
    const SpawnSlot& s = m.header.spawns[i];
    if (s.a == 0) return std::string("empty");
    return std::to_string(s.a) + " at " + std::to_string(s.b) + "," + std::to_string(s.c) + " x" +
           std::to_string(s.f) + " hp " + std::to_string(s.e) + " " + std::to_string(s.d) + "ms";
  };
  // The first word is parsed alone so that a plain "0" empties the slot without five more numbers.
  // When that word is no number, the six-number parse below produces the message.
  f.set = [i, label = f.label](MapFile& m, const std::string& typed) {
    const auto sprite =
        ParseNumbers(typed.substr(0, typed.find_first_of(" ,")), 1, INT16_MIN, INT16_MAX);
    if (sprite && (*sprite)[0] == 0) {
      m.header.spawns[i] = SpawnSlot{};
      return std::string();
    }
    // One range serves all six numbers, so it spans from negative sprites up to long respawn
    // times. The checks that follow narrow each value before it is cast to a smaller type.
    const auto n = ParseNumbers(typed, 6, INT16_MIN, INT32_MAX);
    if (!n) return label + ": type six numbers: sprite x y count hp respawn-ms.";
    const std::vector<int>& v = *n;
    if (v[0] < INT16_MIN || v[0] > INT16_MAX) return RangeError("The sprite", INT16_MIN, INT16_MAX);
    if (v[1] < 0 || v[1] >= MAP_SIZE || v[2] < 0 || v[2] >= MAP_SIZE)
      return label + ": the cell must be on the map (0 to 20).";
    if (v[3] < 1 || v[3] > 8) return RangeError("The count", 1, 8);
    if (v[4] < 0 || v[4] > INT16_MAX) return RangeError("The hit points", 0, INT16_MAX);
    if (v[5] < 0) return RangeError("The respawn time", 0, INT32_MAX);
    // The typed order is not the record's order: "12 3 4 2 50 9000" is stored as a=12, b=3, c=4,
    // d=9000, e=50, f=2.
    m.header.spawns[i] = SpawnSlot{static_cast<int16_t>(v[0]), static_cast<int8_t>(v[1]),
                                   static_cast<int8_t>(v[2]),  v[5],
                                   static_cast<int16_t>(v[4]), static_cast<int8_t>(v[3])};
    return std::string();
  };
  return f;
}

// The position in this list is the panel row that ClickPanel uses as an index: 0 to 9 are the
// entries below, 10 to 17 the exits, and the spawn slots start at 18.
std::vector<HeaderField> BuildFields() {
  std::vector<HeaderField> fields{
      TextField("Name", &MapHeader::name),
      TextField("Sky picture", &MapHeader::skyImage),
      NumberField("Sky alpha", &MapHeader::skyAlpha, 0, 255),
      NumberField("Sky drift x", &MapHeader::skyScrollX, -128, 127),
      NumberField("Sky drift y", &MapHeader::skyScrollY, -128, 127),
      NumberField("Music", &MapHeader::music, -128, 127),
      NumberField("Zone", &MapHeader::zone, 0, 2),
      NumberField("Weather 1", &MapHeader::weather1, -128, 127),
      NumberField("Weather 2", &MapHeader::weather2, -128, 127),
      NumberField("Map flag", &MapHeader::mapFlag, -128, 127),
  };
  for (int i = 0; i < 8; ++i) fields.push_back(ExitField(i));
  for (int i = 0; i < MAP_SPAWNS_IN_FILE; ++i) fields.push_back(SpawnField(i));
  return fields;
}

}  // namespace

// Built on the first call and kept until the program ends, so references to the entries stay
// valid.
const std::vector<HeaderField>& HeaderFields() {
  static const std::vector<HeaderField> fields = BuildFields();
  return fields;
}

// Skips separators, converts one number, then demands a separator or the end. So "3,,4" gives two
// numbers, "12x" fails at the x, and blank text gives none, which fails for any count but 0.
std::optional<std::vector<int>> ParseNumbers(const std::string& text, size_t count, int low,
                                             int high) {
  std::vector<int> numbers;
  size_t at = 0;
  for (;;) {
    while (at < text.size() && (text[at] == ' ' || text[at] == ',' || text[at] == '\t')) ++at;
    if (at == text.size()) break;
    long value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    // A number too big for long comes back as an error, and the range is tested before the value
    // is narrowed to int.
    if (error != std::errc() || value < low || value > high) return std::nullopt;
    numbers.push_back(static_cast<int>(value));
    at = static_cast<size_t>(end - text.data());
    if (at < text.size() && text[at] != ' ' && text[at] != ',' && text[at] != '\t')
      return std::nullopt;
  }
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

// A target of 0 marks an unused record. Without that test a cleared record could pass for a warp
// at cell (0, 0).
const WarpRecord* WarpRecordAt(const MapFile& map, int x, int y) {
  for (const WarpRecord& w : map.header.warps)
    if (w.target != 0 && w.x == x && w.y == y) return &w;
  return nullptr;
}

// Looks for the cell's own record, else takes the first free one, then writes record and cell
// together. For cell (2, 3), "12 5 7" gives a record with target 12 at (2, 3) and cell values 12,
// 5, 7; values[3] is left alone.
std::string SetWarp(MapFile& map, int x, int y, const std::string& typed) {
  if (x < 0 || y < 0 || x >= MAP_SIZE || y >= MAP_SIZE) return "That cell is not on the map.";
  WarpRecord* record = nullptr;
  for (WarpRecord& w : map.header.warps)
    if (w.target != 0 && w.x == x && w.y == y) record = &w;
  MapCell& cell = map.cells[x][y];
  if (typed.find_first_not_of(" \t") == std::string::npos) {
    if (record) *record = WarpRecord{};
    return "";
  }
  const auto n = ParseNumbers(typed, 3, LOWEST_MAP_NUMBER, HIGHEST_MAP_NUMBER);
  if (!n || (*n)[0] == 0) return "Type the target map (not 0), then the landing x and y.";
  if ((*n)[1] < 0 || (*n)[1] >= MAP_SIZE || (*n)[2] < 0 || (*n)[2] >= MAP_SIZE)
    return "The landing must be a cell of the map (0 to 20).";
  // A record whose cell is no longer a warp cell is not written to the file,
  // so it is free again.
  auto inUse = [&](const WarpRecord& w) {
    // Through uint8_t a negative coordinate becomes large (-1 turns into 255), so the MAP_SIZE
    // tests also keep negative indexes away from map.cells.
    const int wx = static_cast<uint8_t>(w.x), wy = static_cast<uint8_t>(w.y);
    return w.target != 0 && wx < MAP_SIZE && wy < MAP_SIZE &&
           HoldsWarpRecord(map.cells[wx][wy].kind);
  };
  for (WarpRecord& w : map.header.warps) {
    // A cell that has a record reuses it, so its warp can be edited even when the table is full.
    if (record) break;
    if (!inUse(w)) record = &w;
  }
  if (!record) return "All 50 warp records are in use.";
  // The kind must hold a warp record, or inUse would treat the new record as free. A cell already
  // of such a kind keeps it.
  if (!HoldsWarpRecord(cell.kind)) cell.kind = CELL_KIND_WARP_A;
  *record =
      WarpRecord{static_cast<int16_t>((*n)[0]), 0, static_cast<int8_t>(x), static_cast<int8_t>(y)};
  cell.values[0] = static_cast<int16_t>((*n)[0]);
  cell.values[1] = static_cast<int16_t>((*n)[1]);
  cell.values[2] = static_cast<int16_t>((*n)[2]);
  return "";
}

std::string SetCellValues(MapFile& map, int x, int y, const std::string& typed) {
  if (x < 0 || y < 0 || x >= MAP_SIZE || y >= MAP_SIZE) return "That cell is not on the map.";
  const auto n = ParseNumbers(typed, 4, INT16_MIN, INT16_MAX);
  if (!n) return "Type four whole numbers from -32768 to 32767.";
  // The four numbers are known to be in range before the first write, so a cell is never left half
  // changed.
  for (int i = 0; i < 4; ++i) map.cells[x][y].values[i] = static_cast<int16_t>((*n)[i]);
  return "";
}

}  // namespace arx::mapedit
