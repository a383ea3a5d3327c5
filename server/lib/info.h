// Questions a player asks about itself, answered in the chat (REST, STATS,
// EXP, PURSE and INVENTORY), and about another player (INSPECT).
#pragma once

#include <string_view>

#include "lib/game.h"
#include "lib/world.h"

namespace arx::server {

void HandleRest(Game& game, Player& player, std::string_view payload);
void HandleStats(Game& game, Player& player, std::string_view payload);
void HandleExp(Game& game, Player& player, std::string_view payload);
void HandlePurse(Game& game, Player& player, std::string_view payload);
void HandleInventory(Game& game, Player& player, std::string_view payload);
void HandleInspect(Game& game, Player& player, std::string_view payload);

}  // namespace arx::server
