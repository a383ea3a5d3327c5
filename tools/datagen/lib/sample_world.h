#pragma once
// The sample world: nine overworld maps in a three by three grid, joined at
// their edges, plus interiors reached by warps. tools/datagen/README-maps.md
// describes every map, and the meaning the server gives to the numbers that
// the client only stores (warp cells, spawn slots, door values).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/cell_kinds.h"
#include "common/map_file.h"

namespace arx::datagen {

// Sky picture of the highland map: "../data/clouds.png".
constexpr const char* SKY_PICTURE = "clouds";

// The world's warp cells are of kind CELL_KIND_WARP_A: the header keeps a
// warp record (target map, 0, x, y) for each; values hold the target map and
// the landing cell beside the warp back. A door's values[0] is 0 when it
// never blocks, else the key item's picture; a pace cell's values[0] is
// milliseconds per tile.
constexpr int MUD_MS_PER_TILE = 700;

struct WorldMap {
  int number;
  std::string area;  // "town", "forest", ...; one music number per area
  MapFile file;
};

std::vector<WorldMap> BuildWorld(uint32_t seed);

// The largest music number any map uses; music files 1..n are written.
int MusicCount();

}  // namespace arx::datagen
