/*
 * Puts the town's fixed characters on their maps, lets some of them wander, and answers players
 * who talk to them. One constant table, indexed by role, holds what does not change, while each
 * map's own list holds where a person stands and faces and when the next step is due.
 * PlaceTownsfolk fills those lists, so it has to run before ticking, announcing or talking can
 * find anyone. Addressing someone by tile or by name ends in the same talk routine, which gives
 * quests the chance to act before the stock line is said.
 */
#include "lib/townsfolk.h"

#include <cstdlib>
#include <iterator>

#include "common/cell_kinds.h"
#include "common/directions.h"
#include "lib/cell_rules.h"
#include "lib/connection.h"
#include "lib/messages.h"
#include "lib/presence.h"
#include "lib/quests.h"

namespace arx::server {
namespace {

// Indexed by TownRole. Places are the sample world's: the shopkeeper and
// the innkeeper behind their counters, the elder by the fountain. Walkers
// keep off the lane north of the fountain, the street to the shop and the
// way down to the inn, and never reach the start cell (9, 10).
constexpr TownspersonInfo TOWNSFOLK[] = {
    {"Shopkeeper Bram", 6, 10, 9, 7, 0,
     "Welcome! Step up to the counter and have a look at my wares."},
    {"Innkeeper Hilda", 14, 16, 7, 9, 0,
     "Tired? Step up to the counter; a room is ten silver and you wake as good as new."},
    {"Elder Maren", 10, 5, 13, 8, 0, "You have done all I asked. The town is grateful, friend."},
    {"Farmer Jod", 8, 5, 4, 12, 2,
     "The rats are at the grain again. Somebody ought to do something."},
    {"Lady Wyn", 15, 5, 15, 13, 3, "Have you seen the Mirror Lake? It shines like silver at noon."},
    {"Little Pip", 18, 5, 7, 18, 2, "The elder gives out errands, and pays in real silver!"},
};
constexpr int TOWNSFOLK_COUNT = static_cast<int>(std::size(TOWNSFOLK));
// Ids above those of creatures (a thousand per map, spawn slots first).
constexpr int TOWNSFOLK_ID_OFFSET = 900;

void Say(Player& player, int role, std::string_view text) {
  Tell(player, ServerOp::SAY_LINE, std::string(TOWNSFOLK[role].name) + ": " + std::string(text));
}

// The talk is reported to the quests first, whoever the person is. Only the elder may then answer
// with quest business, in which case the stock line is left out; it serves as the reply when there
// is none.
void Talk(Game& game, Player& player, const Townsperson& person) {
  const int role = person.role;
  QuestTalkedTo(game, player, role);
  if (role == ROLE_ELDER && QuestGiverTalks(game, player, role)) return;
  Say(player, role, TOWNSFOLK[role].line);
}

// Sends the current tile and direction, not the home, so walkers appear where they have got to.
void AppendInfo(std::string& out, const Townsperson& person) {
  const TownspersonInfo& info = TOWNSFOLK[person.role];
  AppendFrame(out, ServerOp::CHARACTER_INFO,
              {info.name, info.name, TOWNSFOLK_KIND, info.sprite, person.x, person.y,
               person.direction, 600, person.id});
}

}  // namespace

// A role outside the table gives entry 0, the shopkeeper, so callers get a valid reference for any
// number.
const TownspersonInfo& TownspersonOf(int role) {
  return TOWNSFOLK[role >= 0 && role < TOWNSFOLK_COUNT ? role : 0];
}

// Gives "Elder Maren in Arx Town" for someone on map 5, and the bare name for anyone elsewhere.
std::string WhereToFind(int role) {
  const TownspersonInfo& info = TownspersonOf(role);
  return std::string(info.name) + (info.map == 5 ? " in Arx Town" : "");
}

void PlaceTownsfolk(World& world) {
  for (int role = 0; role < TOWNSFOLK_COUNT; ++role) {
    const TownspersonInfo& info = TOWNSFOLK[role];
    MapInstance* map = world.FindMap(info.map);
    // A missing map or a home without a landing tile skips this person only; the others keep their
    // ids, which depend on map and role alone.
    if (!map) continue;
    int x = 0, y = 0;
    if (!FindLanding(*map, info.homeX, info.homeY, TOWNSFOLK_KIND, &x, &y)) continue;
    Townsperson person;
    // The elder, role 2 on map 5, gets FIRST_CREATURE_ID + 5902. Roles must stay below 100, or the
    // ids would run into the next map's thousand.
    person.id = FIRST_CREATURE_ID + map->number * 1000 + TOWNSFOLK_ID_OFFSET + role;
    person.role = role;
    person.x = x;
    person.y = y;
    map->AddBeing(x, y);
    map->life.townsfolk.push_back(person);
  }
}

void AppendTownsfolkInfo(std::string& out, const MapInstance& map) {
  for (const Townsperson& person : map.life.townsfolk) AppendInfo(out, person);
}

void TickTownsfolk(Game& game, MapInstance& map) {
  if (map.players.empty()) return;
  for (Townsperson& person : map.life.townsfolk) {
    const TownspersonInfo& info = TOWNSFOLK[person.role];
    if (info.roam == 0 || game.now() < person.nextStepMs) continue;
    // Set before the step is tested, so a refused step also waits for the next roll instead of
    // being retried on the next tick.
    person.nextStepMs = game.now() + game.Roll(1500, 5000);
    const int d = game.Roll(0, WALK_DIRECTIONS - 1);
    const int tx = person.x + STEP_X[d], ty = person.y + STEP_Y[d];
    const MapCell& cell = map.Cell(tx, ty);
    // Like creatures they keep off doors and warps, so no way in is blocked.
    const bool allowed = std::abs(tx - info.homeX) <= info.roam &&
                         std::abs(ty - info.homeY) <= info.roam &&
                         !StepRefused(map, tx, ty, TOWNSFOLK_KIND) && cell.kind != CELL_KIND_DOOR &&
                         !map.WarpAt(tx, ty) && !WarpsOnStep(cell.kind);
    if (!allowed) continue;
    // The old tile is given up while person.x and person.y still name it; the new one is taken
    // after they change.
    map.RemoveBeing(person.x, person.y);
    person.x = tx;
    person.y = ty;
    person.direction = d;
    map.AddBeing(tx, ty);
    std::string& frame = game.scratch();
    AppendFrame(frame, ServerOp::CHARACTER_MOVE, {person.id, tx, ty, d});
    SendToMap(map, nullptr, frame);
  }
}

// The pointer leads into the map's own list, so it should not be kept while people are being
// added.
const Townsperson* TownspersonAt(const MapInstance& map, int x, int y) {
  for (const Townsperson& person : map.life.townsfolk)
    if (person.x == x && person.y == y) return &person;
  return nullptr;
}

bool TalkAt(Game& game, Player& player, int x, int y) {
  if (!player.map) return false;
  const Townsperson* person = TownspersonAt(*player.map, x, y);
  if (!person) return false;
  Talk(game, player, *person);
  return true;
}

// Searches only the player's own map; a townsperson who lives on another one gives false.
bool TalkTo(Game& game, Player& player, std::string_view name) {
  if (!player.map) return false;
  for (const Townsperson& person : player.map->life.townsfolk) {
    if (!SameName(TOWNSFOLK[person.role].name, name)) continue;
    Talk(game, player, person);
    return true;
  }
  return false;
}

}  // namespace arx::server
