// Doors (cell kind 9): values[0] = 0 never blocks but is shown opening when
// someone comes through; values[0] = n > 0 is locked and opens only for a
// holder of item picture n. An opened door stays open for a while for
// everyone on the map, and closes once nobody stands in it.
#pragma once

#include "lib/game.h"
#include "lib/world.h"

namespace arx::server {

inline constexpr int64_t DOOR_OPEN_MS = 10000;

// Opens the door at (x, y) or keeps it open longer; false, with the player
// told why, when it is locked and the player lacks its key.
bool OpenDoor(Game& game, Player& player, MapInstance& map, int x, int y);

void AppendOpenDoors(std::string& out, const MapInstance& map);

void TickDoors(Game& game, MapInstance& map);

}  // namespace arx::server
