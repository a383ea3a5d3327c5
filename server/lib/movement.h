// Walking: steps, turns, map exits at the edges, warp cells and step reports.
#pragma once

#include <string_view>

#include "lib/game.h"
#include "lib/world.h"

namespace arx::server {

void HandleMove(Game& game, Player& player, std::string_view payload);
void HandleTurn(Game& game, Player& player, std::string_view payload);
void HandleMapExit(Game& game, Player& player, std::string_view payload);
void HandlePathReport(Game& game, Player& player, std::string_view payload);

// Puts the player on the free cell nearest (wantX, wantY) of the target map,
// or back where it stands when the map has none.
void Arrive(Game& game, Player& player, MapInstance& target, int wantX, int wantY);

}  // namespace arx::server
