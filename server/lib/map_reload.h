// The game master's map reload: the map editor saves a map file and asks for
// it, so everyone on that map sees the new map at once.
#pragma once

#include <string>
#include <string_view>

#include "lib/game.h"

namespace arx::server {

class Connection;

// GOD_RELOAD_MAP: account name; password fingerprint; client version; map
// number. Sent on a connection of its own (the editor's), so the game
// master's character stays in the world: the account and fingerprint are
// checked as a log-in would check them, and only a game master's request is
// carried out. The answer is one INFO_LINE or ERROR_LINE.
void HandleGodReloadMap(Game& game, Connection& connection, std::string_view payload);

// Re-reads "<maps folder>/<number>.map", checks it, puts it in place of the
// loaded map, moves every player and creature left on a cell it cannot stand
// on to the nearest free one, and sends everyone on the map the map-entry
// messages (MAP_CHANGE first), so their clients read the new file. A map the
// server did not have is added. "" when done, else why the map was kept.
std::string ReloadMap(Game& game, int number);

}  // namespace arx::server
