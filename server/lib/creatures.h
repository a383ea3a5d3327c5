// Creatures: made from the map header's spawn slots, they appear, wander
// near their home, fight back and come again after their respawn time.
#pragma once

#include <string>

#include "lib/game.h"
#include "lib/world.h"

namespace arx::server {

// Fills the map's creature list and placed objects from its spawn slots.
// Slot fields: a > 0 creature sprite row, b and c the home tile, d the
// respawn time in ms, e hit points, f how many at once. A slot with a < 0
// places the object with picture -a at (b, c), back d ms after it is taken.
void PrepareLife(MapInstance& map);

void AppendCreatureInfo(std::string& out, const Creature& creature);

// The living creature standing on (x, y), or null.
Creature* CreatureAt(MapInstance& map, int x, int y);

// Takes the damage off the creature and shows its health to the map. The
// killer, when there is one, gets the silver and may see loot dropped.
// True when the creature died.
bool DamageCreature(Game& game, MapInstance& map, Creature& creature, int damage, Player* killer);

// Spawning, wandering and attacking on one map.
void TickCreatures(Game& game, MapInstance& map);

}  // namespace arx::server
