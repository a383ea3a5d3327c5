// What a player may do to its own account from inside the game: change the
// password and delete the character.
#pragma once

#include <string_view>

#include "lib/game.h"
#include "lib/world.h"

namespace arx::server {

// The new fingerprint is hashed on the worker like at account creation and
// replaces the stored hash; the player is told when it is done.
void HandleChangePassword(Game& game, Player& player, std::string_view payload);

// Removes the character, its pack and its guild place for good, then says
// farewell (KICKED) and closes the connection.
void HandleDeleteCharacter(Game& game, Player& player, std::string_view payload);

}  // namespace arx::server
