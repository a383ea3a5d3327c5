// The town shop: stepping up to its counter opens the list of wares, and the
// list's rows buy (TRADE_BUY) or sell back (TRADE_SELL) one item for silver.
#pragma once

#include <string_view>

#include "lib/game.h"
#include "lib/world.h"

namespace arx::server {

// Called after a step: opens the wares when the player has just come up to a
// counter.
void OfferWaresOnArrival(Player& player, int fromX, int fromY);

// One digit, the row 0 to 7.
void HandleTradeBuy(Game& game, Player& player, std::string_view payload);
void HandleTradeSell(Game& game, Player& player, std::string_view payload);

}  // namespace arx::server
