// Opening and saving map files for the editor: every fault of what it reads
// becomes a message, and a save never leaves half a file, keeps the previous
// version beside it and refuses a map that would strand its players.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/map_file.h"

namespace arx::mapedit {

// Map numbers a warp record can name.
constexpr int LOWEST_MAP_NUMBER = -32768;
constexpr int HIGHEST_MAP_NUMBER = 32767;

// The whole text as a map number, or nothing when it is not one or out of range.
std::optional<int> ParseMapNumber(const std::string& text);

// "<folder>/<number>.map".
std::string MapPath(const std::string& folder, int number);

struct OpenedMap {
  MapFile map;
  bool fromFile = false;  // false: a new empty map
  // Why the file could not be used, or what in it looks wrong; empty when
  // the file opened clean or there was none.
  std::vector<std::string> problems;
};

// A missing file opens as a new map; a damaged one (too short or not what
// its fields encode to) opens as a new map with the reason; a sound one
// opens as stored, with fields out of the known ranges listed.
OpenedMap OpenMap(const std::string& path);

// An empty map: free ground everywhere, named "New map", zone 1.
MapFile NewMap();

// Why the map must not be saved, or "" when it may be: no cell a player can
// stand on, or cell kinds nobody knows.
std::string SaveRefusal(const MapFile& map);

// Writes the map: the old file (when there is one) is first kept as
// "<path>.bak", then the new bytes go to a temporary file that is synced and
// renamed over `path`. "" on success, else what went wrong (the file at
// `path` is then unchanged).
std::string SaveMap(const std::string& path, const MapFile& map);

}  // namespace arx::mapedit
