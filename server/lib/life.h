// What lives on a map besides the players: creatures from the header's spawn
// slots, objects lying on the ground and doors standing open.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace arx::server {

// Creature ids start far above player ids so the two never meet.
inline constexpr int FIRST_CREATURE_ID = 1000000;
inline constexpr int CREATURE_KIND = 7;
inline constexpr int GROUND_OBJECT_SLOTS = 50;

struct Creature {
  int id = 0;
  int slot = 0;  // spawn slot it belongs to
  int sprite = 0;
  int homeX = 0, homeY = 0;
  int x = 0, y = 0;
  int direction = 0;
  int hp = 0;
  int maxHp = 0;
  bool alive = false;
  int64_t nextActionMs = 0;  // next wander step or attack
  int64_t respawnAtMs = 0;   // while dead
  // A peaceful creature fights back until this long after the last blow.
  int64_t angryUntilMs = 0;
};

struct GroundObject {
  bool present = false;
  int graphic = 0;
  int x = 0, y = 0;
  // Objects the map places come back this long after being taken; 0 for
  // dropped ones, which are gone once taken.
  int64_t respawnMs = 0;
  int64_t respawnAtMs = 0;
  // The database row of a dropped item (0 for the map's own objects).
  int64_t storedId = 0;
};

struct DoorOpening {
  int x = 0, y = 0;
  int64_t closeAtMs = 0;
};

// Townsfolk: beings of the sample world that walk about (or stand behind a
// counter) and talk; nobody can fight them. `role` indexes their table.
struct Townsperson {
  int id = 0;
  int role = 0;
  int x = 0, y = 0;
  int direction = 0;
  int64_t nextStepMs = 0;
};

struct MapLife {
  std::vector<Creature> creatures;
  std::vector<Townsperson> townsfolk;
  std::array<GroundObject, GROUND_OBJECT_SLOTS> objects{};
  std::vector<DoorOpening> openDoors;
};

}  // namespace arx::server
