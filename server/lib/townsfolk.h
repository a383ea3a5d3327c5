// The sample world's townsfolk: a shopkeeper and an innkeeper behind their
// counters, the elder who gives quests, and townspeople walking about the
// town. They are beings the client draws with a title; walking into one or
// inspecting one makes it talk.
#pragma once

#include <string>
#include <string_view>

#include "lib/game.h"
#include "lib/world.h"

namespace arx::server {

// Character kind of townsfolk: a green title, and the client inspects them
// (it only looks at kind 7).
inline constexpr int TOWNSFOLK_KIND = 4;

enum TownRole {
  ROLE_SHOPKEEPER = 0,
  ROLE_INNKEEPER,
  ROLE_ELDER,
  ROLE_FARMER,
  ROLE_LADY,
  ROLE_CHILD
};

struct TownspersonInfo {
  const char* name;  // with a space, so no account name can be the same
  int sprite;
  int map;
  int homeX, homeY;
  int roam;  // tiles from home it wanders; 0 stands still
  const char* line;
};

const TownspersonInfo& TownspersonOf(int role);
// "Elder Maren of Arx Town" and the like, for the quest log.
std::string WhereToFind(int role);

// Puts every townsperson on its map (the maps must be loaded).
void PlaceTownsfolk(World& world);
void AppendTownsfolkInfo(std::string& out, const MapInstance& map);
// Walkers take a step now and then while someone is on the map to see it.
void TickTownsfolk(Game& game, MapInstance& map);

// The townsperson on (x, y), or null.
const Townsperson* TownspersonAt(const MapInstance& map, int x, int y);
// Talking: the townsperson answers the player with a line or a question.
// False when no townsperson stands there (or is called so on its map).
bool TalkAt(Game& game, Player& player, int x, int y);
bool TalkTo(Game& game, Player& player, std::string_view name);

}  // namespace arx::server
