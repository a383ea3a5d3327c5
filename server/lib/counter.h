// The row of tiles in front of a counter on one map: a player standing there
// is served, and the step onto it is when the counter speaks up.
#pragma once

#include "lib/world.h"

namespace arx::server {

struct Counter {
  int map;
  int row, firstX, lastX;

  bool Holds(const Player& player, int x, int y) const {
    return player.map && player.map->number == map && y == row && x >= firstX && x <= lastX;
  }
  bool Serves(const Player& player) const {
    return Holds(player, player.character().x, player.character().y);
  }
  // True after the step from (fromX, fromY) that brought the player up to it.
  bool JustReached(const Player& player, int fromX, int fromY) const {
    return Serves(player) && !Holds(player, fromX, fromY);
  }
};

}  // namespace arx::server
