// The Sleeping Boar Inn: stepping up to its counter asks (PROMPT) whether
// the player wants a room; a yes (PROMPT_REPLY) buys a night's rest.
#pragma once

#include <string_view>

#include "lib/game.h"
#include "lib/world.h"

namespace arx::server {

inline constexpr int ROOM_PRICE = 10;

// Called after a step: asks when the player has just come up to the counter.
void OfferRoomOnArrival(Player& player, int fromX, int fromY);

// Prompt id; answer "1" or "0".
void HandlePromptReply(Game& game, Player& player, std::string_view payload);

}  // namespace arx::server
