// Day and night. The cycle is light for ServerOptions::dayMs, then dark for
// nightMs. A map header's weather1 = 1 makes the map always dark and
// weather2 = 1 never dark (interiors).
#pragma once

#include "lib/game.h"
#include "lib/world.h"

namespace arx::server {

// Whether the player's map is dark now.
bool DarkFor(const Game& game, const MapInstance& map);

// Sends DARKNESS when what the player should see differs from what it was
// last told (or always, when forced: on entering a map).
void ShowDarkness(Game& game, Player& player, bool force);

// Moves the cycle on; everyone whose darkness changes is told.
void TickDaylight(Game& game);

}  // namespace arx::server
