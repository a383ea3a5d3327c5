#pragma once
// The hand-drawn plans of every map: 21 text rows of 21 characters, one
// character per cell (the legend is in world.cpp), with the map's header
// values, warps and spawn slots.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace arx::datagen {

struct WarpPlan {
  char mark;     // the character in the plan
  int target;    // map number
  int toX, toY;  // landing cell
  int markTile;  // 0 none (under a roof), 1 stairs down, 2 stairs up, 3 portal, 4 doormat
};

struct SpawnPlan {
  std::string look;  // sprite catalogue name
  int x, y;          // centre of the roaming area
  int respawnMs;
  int health;
  int count;
};

struct MapPlan {
  int number;
  std::string name;
  std::string area;
  int zone;
  int music;
  bool dark;
  bool sky;
  std::array<int, 4> exits;  // up, down, left, right
  char base;                 // ground under decorations, trees and warp marks
  std::array<const char*, 21> rows;
  std::vector<WarpPlan> warps;
  std::vector<SpawnPlan> spawns;
};

const std::vector<MapPlan>& MapPlans();

}  // namespace arx::datagen
