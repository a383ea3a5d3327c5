// The header fields of the side panel: how each is shown on one line and how
// a typed answer changes it, with the range each number must keep.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/map_file.h"

namespace arx::mapedit {

struct HeaderField {
  std::string label;
  std::function<std::string(const MapFile&)> show;
  // What to type, shown in the prompt.
  std::string hint;
  // Applies the typed text; "" when it was taken, else why not (the map is
  // then unchanged).
  std::function<std::string(MapFile&, const std::string&)> set;
};

// Name, sky picture, sky alpha and drift, music, zone, weather flags, map
// flag, the eight exits and the eight spawn slots, in panel order.
const std::vector<HeaderField>& HeaderFields();

// `count` whole numbers separated by blanks or commas, each within
// [low, high]; nothing when the text is not exactly that.
std::optional<std::vector<int>> ParseNumbers(const std::string& text, size_t count, int low,
                                             int high);

// The warp record at (x, y) of the header, or nullptr.
const WarpRecord* WarpRecordAt(const MapFile& map, int x, int y);

// Sets the warp of cell (x, y) from "map x y": the cell becomes a warp cell
// (kind 3) when it is not one, its record and its landing values are set.
// An empty text removes the warp. "" when taken, else why not.
std::string SetWarp(MapFile& map, int x, int y, const std::string& typed);

// Sets values[0..3] of cell (x, y) from four numbers.
std::string SetCellValues(MapFile& map, int x, int y, const std::string& typed);

}  // namespace arx::mapedit
