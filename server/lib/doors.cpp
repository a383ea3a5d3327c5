/*
 * Opens doors on request and shuts them by time. An open door is recorded twice, as values[1] = 1
 * in its cell and as an entry in life.openDoors with its closing time; OpenDoor and TickDoors
 * change both together.
 */
#include "lib/doors.h"

#include <algorithm>

#include "common/cell_kinds.h"
#include "lib/connection.h"
#include "lib/item_catalogue.h"
#include "lib/messages.h"
#include "lib/presence.h"

namespace arx::server {
namespace {

bool Carries(const Player& player, int graphic) {
  for (const InventoryItem& item : player.character().inventory)
    if (item.present && item.graphic == graphic) return true;
  return false;
}

constexpr int64_t RETRY_CLOSE_MS = 1000;

}  // namespace

bool OpenDoor(Game& game, Player& player, MapInstance& map, int x, int y) {
  if (!MapInstance::Inside(x, y)) return false;
  MapCell& cell = map.file.cells[x][y];
  if (cell.kind != CELL_KIND_DOOR) return false;
  int key = cell.values[0];
  // The key is asked for only while the door is shut, so anyone can keep an open one open. The key
  // is not used up.
  if (cell.values[1] == 0 && key > 0 && !Carries(player, key)) {
    if (player.connection) {
      std::string text = std::string("It is locked. You need the ") + ItemInfoOf(key).name + ".";
      AppendFrame(player.connection->output(), ServerOp::NOTICE, {text});
    }
    return false;
  }
  int64_t closeAt = game.now() + DOOR_OPEN_MS;
  for (DoorOpening& open : map.life.openDoors) {
    if (open.x == x && open.y == y) {
      // An open door gets more time but no second entry and no second DOOR_OPEN frame.
      open.closeAtMs = std::max(open.closeAtMs, closeAt);
      return true;
    }
  }
  cell.values[1] = 1;
  map.life.openDoors.push_back({x, y, closeAt});
  std::string& frame = game.scratch();
  AppendFrame(frame, ServerOp::DOOR_OPEN, {x, y});
  SendToMap(map, nullptr, frame);
  return true;
}

void AppendOpenDoors(std::string& out, const MapInstance& map) {
  for (const DoorOpening& open : map.life.openDoors)
    AppendFrame(out, ServerOp::DOOR_OPEN, {open.x, open.y});
}

void TickDoors(Game& game, MapInstance& map) {
  auto& doors = map.life.openDoors;
  // The index moves on only past doors that stay open. A closed one is overwritten by the last
  // entry, which is then examined at the same index.
  for (size_t i = 0; i < doors.size();) {
    DoorOpening& open = doors[i];
    if (game.now() < open.closeAtMs) {
      ++i;
      continue;
    }
    // Nobody is shut inside a door.
    if (map.BeingsAt(open.x, open.y) > 0) {
      // Looks again in a second instead of granting the full ten.
      open.closeAtMs = game.now() + RETRY_CLOSE_MS;
      ++i;
      continue;
    }
    map.file.cells[open.x][open.y].values[1] = 0;
    std::string& frame = game.scratch();
    AppendFrame(frame, ServerOp::DOOR_CLOSE, {open.x, open.y});
    SendToMap(map, nullptr, frame);
    doors[i] = doors.back();
    doors.pop_back();
  }
}

}  // namespace arx::server
