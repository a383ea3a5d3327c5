/*
 * Finds faults in map files, first in one file alone and later between maps. A single file passes
 * through a size test, decoding, a comparison with its re-encoded size and then field ranges; the
 * first fault met comes back as text, and "" means none. Once the maps are loaded, CheckWorld
 * follows their exits and warps, skips those that lead nowhere, and repeats until a pass finds no
 * fault. Only a fault of the start map makes it return false.
 */
#include "lib/map_check.h"

#include <cstdio>
#include <vector>

#include "common/cell_kinds.h"
#include "lib/cell_rules.h"
#include "lib/log.h"
#include "lib/world.h"

namespace arx::server {
namespace {

// Spawn slots the server reads (creatures and the map's own objects).
constexpr int USED_SPAWN_SLOTS = 8;
constexpr int MOST_CREATURES_PER_SLOT = 8;

bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < MAP_SIZE && y < MAP_SIZE; }

// The values go through C varargs, so strings must be passed as char pointers. Text longer than
// 255 characters is cut.
std::string Format(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// A warp or exit that leads to no map file at all, or "". One that leads to
// a map skipped as damaged is only warned about: the damage is the fault.
std::string ReferenceFault(World& world, const MapInstance& map, const std::string& file) {
  const MapHeader& h = map.file.header;
  // Called only after FindMap has found nothing, so the warning is written just for references to
  // maps that are not loaded.
  auto skipped = [&](int target) {
    if (!world.faults().count(target)) return false;
    ARX_LOG_WARN("map %s leads to map %d, which was skipped", file.c_str(), target);
    return true;
  };
  for (size_t i = 0; i < h.exits.size(); ++i) {
    if (h.exits[i] != 0 && !world.FindMap(h.exits[i]) && !skipped(h.exits[i]))
      return Format("exit %zu leads to map %d, which does not exist", i, h.exits[i]);
  }
  for (size_t i = 0; i < h.warps.size(); ++i) {
    const WarpRecord& w = h.warps[i];
    if (w.target == 0) continue;
    // The cell is looked up only once the position is known to be inside; a record outside falls
    // back on the kind of cell (0, 0).
    int kind = map.file.cells[0][0].kind;
    if (Inside(w.x, w.y)) kind = map.file.cells[w.x][w.y].kind;
    if (kind != CELL_KIND_WARP_A && kind != CELL_KIND_WARP_B) continue;  // not used
    if (!world.FindMap(w.target) && !skipped(w.target))
      return Format("warp %zu at (%d, %d) leads to map %d, which does not exist", i, w.x, w.y,
                    w.target);
  }
  return "";
}

}  // namespace

std::string CheckMapFields(const MapFile& map) {
  for (int x = 0; x < MAP_SIZE; ++x) {
    for (int y = 0; y < MAP_SIZE; ++y) {
      const MapCell& cell = map.cells[x][y];
      // This upper bound follows the shared table, so a kind added there is accepted here without
      // a change.
      if (cell.kind < 0 || cell.kind > HIGHEST_CELL_KIND)
        return Format("cell (%d, %d) has kind %d (known kinds are 0 to %d)", x, y, cell.kind,
                      HIGHEST_CELL_KIND);
      // A warp cell's own landing (target map, x, y) must be a cell.
      if ((cell.kind == CELL_KIND_WARP_A || cell.kind == CELL_KIND_WARP_B) && cell.values[0] != 0 &&
          !Inside(cell.values[1], cell.values[2]))
        return Format("warp cell (%d, %d) lands on (%d, %d), outside the map", x, y, cell.values[1],
                      cell.values[2]);
      if (cell.kind == CELL_KIND_PACE && cell.values[0] < 0)
        return Format("slow ground (%d, %d) has a pace of %d ms", x, y, cell.values[0]);
    }
  }
  const MapHeader& h = map.header;
  for (int i = 0; i < USED_SPAWN_SLOTS; ++i) {
    const SpawnSlot& s = h.spawns[i];
    // A slot whose `a` is 0 is empty and not tested further. Position and respawn time are tested
    // for all others, count and hit points only when `a` is positive: with f = 9, a slot with a =
    // 3 is refused for its count, while one with a = -3 is not.
    if (s.a == 0) continue;
    if (!Inside(s.b, s.c))
      return Format("spawn slot %d is placed at (%d, %d), outside the map", i, s.b, s.c);
    if (s.d < 0) return Format("spawn slot %d has a respawn time of %d ms", i, s.d);
    if (s.a > 0 && (s.f < 1 || s.f > MOST_CREATURES_PER_SLOT))
      return Format("spawn slot %d puts out %d creatures (1 to %d)", i, s.f,
                    MOST_CREATURES_PER_SLOT);
    if (s.a > 0 && s.e <= 0) return Format("spawn slot %d has %d hit points", i, s.e);
  }
  for (size_t i = 0; i < h.warps.size(); ++i) {
    const WarpRecord& w = h.warps[i];
    if (w.target != 0 && !Inside(w.x, w.y))
      return Format("warp %zu is at (%d, %d), outside the map", i, w.x, w.y);
  }
  if (h.zone < 0 || h.zone > 2) return Format("zone %d (0 to 2)", h.zone);
  return "";
}

std::string CheckMapBytes(std::string_view bytes, MapFile* map) {
  // Shorter input is turned away before decoding, so *map is left as it was.
  if (bytes.size() < static_cast<size_t>(MAP_CELL_BYTES))
    return Format("truncated: %zu bytes, a map holds at least %d", bytes.size(), MAP_CELL_BYTES);
  // From here on *map is filled even when a fault is returned, so callers must look at the
  // returned text before using it.
  DecodeMapFile(bytes, *map, MapRead::AllFields);
  // A sound file is exactly what its fields encode to; anything else was cut
  // short, padded or overwritten.
  size_t expected = EncodeMapFile(*map).size();
  if (bytes.size() != expected)
    return Format("%zu bytes where its fields take %zu: damaged", bytes.size(), expected);
  return CheckMapFields(*map);
}

bool CheckWorld(World& world, int startMap, const std::string& mapsFolder) {
  auto fileOf = [&](int number) { return mapsFolder + "/" + std::to_string(number) + ".map"; };
  // Asked before FindMap, so that a damaged start map is reported with its own fault and not as
  // missing.
  if (auto fault = world.faults().find(startMap); fault != world.faults().end()) {
    ARX_LOG_ERROR("start map %s: %s", fileOf(startMap).c_str(), fault->second.c_str());
    return false;
  }
  if (!world.FindMap(startMap)) {
    ARX_LOG_ERROR("start map %s: missing", fileOf(startMap).c_str());
    return false;
  }
  // A pass that skipped maps is followed by another, because the maps that remain may lead to
  // those just skipped.
  for (bool changed = true; changed;) {
    changed = false;
    // Bad maps are gathered here and skipped after the loop, so world.maps() is not changed while
    // it is being walked.
    std::vector<int> bad;
    for (auto& [number, map] : world.maps()) {
      std::string fault = ReferenceFault(world, map, fileOf(number));
      if (fault.empty()) continue;
      if (number == startMap) {
        ARX_LOG_ERROR("start map %s: %s", fileOf(number).c_str(), fault.c_str());
        return false;
      }
      ARX_LOG_WARN("map %s skipped: %s", fileOf(number).c_str(), fault.c_str());
      bad.push_back(number);
    }
    for (int number : bad) world.Skip(number, "leads nowhere");
    changed = !bad.empty();
  }
  return true;
}

}  // namespace arx::server
