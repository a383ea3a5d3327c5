#pragma once
// Directions and the tile step each one makes, for client, server and
// generator alike.

#include <cstdint>

namespace arx {

// The four walking directions as the protocol numbers them.
enum Direction : int8_t { DIR_DOWN = 0, DIR_UP = 1, DIR_LEFT = 2, DIR_RIGHT = 3 };
constexpr int WALK_DIRECTIONS = 4;

// Missiles also fly the diagonals 4 up-left, 5 up-right, 6 down-left and
// 7 down-right.
constexpr int STEP_DIRECTIONS = 8;
constexpr int STEP_X[STEP_DIRECTIONS] = {0, 0, -1, 1, -1, 1, -1, 1};
constexpr int STEP_Y[STEP_DIRECTIONS] = {1, -1, 0, 0, -1, -1, 1, 1};

// The step of one of the four walking directions; no step for any other
// number, so a bad direction from outside moves nothing.
constexpr int WalkStepX(int direction) {
  return direction >= 0 && direction < WALK_DIRECTIONS ? STEP_X[direction] : 0;
}
constexpr int WalkStepY(int direction) {
  return direction >= 0 && direction < WALK_DIRECTIONS ? STEP_Y[direction] : 0;
}

}  // namespace arx
