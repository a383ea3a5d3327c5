// Whether map files are sound before the server trusts them: the file's
// size, each field within its range, and warps and exits that lead to maps
// and cells that exist.
#pragma once

#include <string>
#include <string_view>

#include "common/cell_kinds.h"
#include "common/map_file.h"

namespace arx::server {

class World;

// Cell kinds the server, the client and the editor know: every row of the
// shared table (0 free ... 11 missile wall).
inline constexpr int HIGHEST_CELL_KIND = CELL_KINDS - 1;

// The fault of a map file's bytes on their own (size and field ranges), or
// "" when sound; `map` holds what they decode to.
std::string CheckMapBytes(std::string_view bytes, MapFile* map);
// The fault of the decoded fields alone, or "".
std::string CheckMapFields(const MapFile& map);

// Checks every loaded map against the others (warps and exits must lead to
// loaded maps and to cells inside them). A bad map other than the start map
// is taken out with a warning; a bad or missing start map is an error.
// False, with one line naming the file and the fault, when the server
// must not start.
bool CheckWorld(World& world, int startMap, const std::string& mapsFolder);

}  // namespace arx::server
