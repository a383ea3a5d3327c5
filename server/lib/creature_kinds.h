// What the server makes of a spawn slot's look: the creature's name, how
// hard it hits, how fast it walks, whether it starts fights, and what it
// may leave behind.
#pragma once

namespace arx::server {

struct CreatureKind {
  int sprite;
  const char* name;
  int damage;     // most a hit takes away
  int msPerTile;  // walking pace
  bool aggressive;
  int dropGraphic;  // item picture, or -1 for none
  int dropPercent;
  int silver;  // most silver the killer finds
};

// The kind for a sprite row; unknown rows get a plain, peaceful creature.
const CreatureKind& CreatureKindOf(int sprite);

}  // namespace arx::server
