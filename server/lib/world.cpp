/*
 * Keeps the maps, the players and a count of beings per cell in step with one another. Maps come
 * in through LoadMaps or straight through AddMap, which shuts their doors and prepares their life.
 * A player is added to the world first, then placed, moved and unplaced. These steps use the
 * character's saved position to find the cell whose count must drop, so changing that position by
 * other means would leave a count behind on the old cell.
 */
#include "lib/world.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/cell_kinds.h"
#include "lib/connection.h"
#include "lib/creatures.h"
#include "lib/log.h"
#include "lib/map_check.h"

namespace arx::server {
namespace {

// The client closes every door when it reads a map; the server starts from
// the same state so both agree on what blocks.
void CloseDoors(MapFile& file) {
  for (auto& column : file.cells)
    for (MapCell& cell : column)
      if (cell.kind == CELL_KIND_DOOR) cell.values[1] = 0;
}

// Folds only A to Z; any other byte, such as those of an accented letter, has to match exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

const MapCell& MapInstance::Cell(int x, int y) const {
  static const MapCell OUTSIDE{};  // kind 1, blocked
  return Inside(x, y) ? file.cells[x][y] : OUTSIDE;
}

// The cell's kind decides first, so a record lying on a cell of another kind is ignored. A record
// with target 0 counts as none.
const WarpRecord* MapInstance::WarpAt(int x, int y) const {
  int kind = Cell(x, y).kind;
  if (!HoldsWarpRecord(kind)) return nullptr;
  for (const WarpRecord& warp : file.header.warps) {
    if (warp.x == x && warp.y == y && warp.target != 0) return &warp;
  }
  return nullptr;
}

bool World::LoadMaps(const std::string& folder) {
  std::error_code error;
  // With the error code passed in, a folder that cannot be opened is reported here instead of
  // throwing.
  std::filesystem::directory_iterator it(folder, error);
  if (error) {
    ARX_LOG_ERROR("cannot read the maps folder %s: %s", folder.c_str(), error.message().c_str());
    return false;
  }
  for (const auto& entry : it) {
    if (entry.path().extension() != ".map") continue;
    std::string stem = entry.path().stem().string();
    int number = 0;
    auto [end, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
    // The whole stem must be a number: "12.map" is map 12, while "12b.map" stops at the b and is
    // passed over without a fault.
    if (ec != std::errc() || end != stem.data() + stem.size()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes;
    if (in) {
      bytes.assign(std::istreambuf_iterator<char>(in), {});
      // Cut to one byte past the limit, not to the limit itself, so the check still gets a length
      // that is too big.
      if (bytes.size() > MAP_MAX_FILE_BYTES) bytes.resize(MAP_MAX_FILE_BYTES + 1);
    }
    MapFile file;
    std::string fault = !in ? "cannot be read" : CheckMapBytes(bytes, &file);
    if (!fault.empty()) {
      ARX_LOG_WARN("map %s skipped: %s", entry.path().string().c_str(), fault.c_str());
      faults_[number] = fault;
      continue;
    }
    AddMap(number, file);
  }
  ARX_LOG_INFO("%zu maps loaded from %s", maps_.size(), folder.c_str());
  return true;
}

void World::AddMap(int number, const MapFile& file) {
  // Replacing a number reuses its entry, so pointers to that MapInstance stay valid. The doors are
  // closed in the map's own copy, not in the caller's file.
  MapInstance& map = maps_[number];
  map.number = number;
  map.file = file;
  CloseDoors(map.file);
  PrepareLife(map);
}

MapInstance* World::FindMap(int number) {
  auto it = maps_.find(number);
  return it == maps_.end() ? nullptr : &it->second;
}

Player* World::AddPlayer(Account account, Connection* connection) {
  auto player = std::make_unique<Player>();
  player->id = nextId_++;
  player->account = std::move(account);
  player->connection = connection;
  // The list owns each Player through a pointer, so its address holds when the list grows; maps
  // keep plain pointers to it.
  players_.push_back(std::move(player));
  return players_.back().get();
}

void World::RemovePlayer(Player* player) {
  // Must come before the erase, which destroys the Player while its map would still list it.
  Unplace(*player);
  auto it = std::find_if(players_.begin(), players_.end(),
                         [player](const auto& p) { return p.get() == player; });
  if (it != players_.end()) players_.erase(it);
}

Player* World::FindByName(std::string_view name) {
  for (auto& p : players_)
    if (SameName(p->name(), name)) return p.get();
  return nullptr;
}

Player* World::FindByAccount(int64_t accountId) {
  for (auto& p : players_)
    if (p->account.id == accountId) return p.get();
  return nullptr;
}

void World::Unplace(Player& player) {
  MapInstance* map = MapOf(player);
  if (!map) return;
  const SavedCharacter& c = player.character();
  // The counts are unsigned, so one lowered below zero would wrap to 65535 and the cell would look
  // crowded.
  if (MapInstance::Inside(c.x, c.y) && map->beings[c.x * MAP_SIZE + c.y] > 0)
    --map->beings[c.x * MAP_SIZE + c.y];
  std::erase(map->players, &player);
  if (player.connection) player.connection->Follow(nullptr);
  player.map = nullptr;
}

void World::Place(Player& player, MapInstance& map, int x, int y) {
  // Has to run before the position is overwritten, or it would lower the count of the new cell
  // instead of the old one. Placing a player on the same map again moves it to the end of the
  // arrival order.
  Unplace(player);
  SavedCharacter& c = player.character();
  c.map = map.number;
  c.x = x;
  c.y = y;
  map.players.push_back(&player);
  if (player.connection) player.connection->Follow(&map.outbox);
  player.map = &map;
  if (MapInstance::Inside(x, y)) ++map.beings[x * MAP_SIZE + y];
}

// Changes only the position and the two counts; whether the cell is free to enter is not checked
// here. From (3, 4) to (3, 5) the count at 3 * MAP_SIZE + 4 drops and the next one rises.
void World::MoveOnMap(Player& player, int x, int y) {
  MapInstance* map = MapOf(player);
  if (!map) return;
  SavedCharacter& c = player.character();
  if (MapInstance::Inside(c.x, c.y) && map->beings[c.x * MAP_SIZE + c.y] > 0)
    --map->beings[c.x * MAP_SIZE + c.y];
  c.x = x;
  c.y = y;
  if (MapInstance::Inside(x, y)) ++map->beings[x * MAP_SIZE + y];
}

}  // namespace arx::server
