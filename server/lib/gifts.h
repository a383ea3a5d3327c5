// Giving silver to another player on the same map.
#pragma once

#include <string_view>

#include "lib/game.h"
#include "lib/world.h"

namespace arx::server {

// Fields: the receiver's name, the amount. Both purses are saved in one
// transaction, so silver is never doubled or lost.
void HandleGiveSilver(Game& game, Player& player, std::string_view payload);

}  // namespace arx::server
