// What only game masters may ask: the cell-kind view, another player's look,
// warps, kicks and bringing back a map's objects.
#pragma once

#include <string_view>

#include "lib/game.h"
#include "lib/world.h"

namespace arx::server {

void HandleGodView(Game& game, Player& player, std::string_view payload);
// Player name; sprite number.
void HandleGodSetSprite(Game& game, Player& player, std::string_view payload);
void HandleGodKick(Game& game, Player& player, std::string_view payload);
void HandleGodRespawnObjects(Game& game, Player& player, std::string_view payload);
// Map number; tile x; tile y.
void HandleGodWarp(Game& game, Player& player, std::string_view payload);
void HandleGodWarpToMe(Game& game, Player& player, std::string_view payload);
void HandleGodWarpToPlayer(Game& game, Player& player, std::string_view payload);

}  // namespace arx::server
