// Walking: steps, turns, map exits at the edges, warp cells and step reports.
#pragma once

#include <string_view>

#include "lib/game.h"

namespace arx::server {

void HandleMove(Game& game, Player& player, std::string_view payload);
void HandleTurn(Game& game, Player& player, std::string_view payload);
void HandleMapExit(Game& game, Player& player, std::string_view payload);
void HandlePathReport(Game& game, Player& player, std::string_view payload);

}  // namespace arx::server
