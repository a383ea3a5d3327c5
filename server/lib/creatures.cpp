/*
 * Runs the life of a map's creatures. PrepareLife builds the list from the spawn slots, and
 * TickCreatures then drives it: a dead creature goes to Spawn when its time comes, a living one
 * attacks a player beside it or wanders. DamageCreature is the way in for blows from outside and
 * sets the respawn time that the tick waits for. A creature's position and the map's count of
 * beings must change together, which is why Spawn, Wander and DamageCreature pair them.
 */
#include "lib/creatures.h"

#include <algorithm>
#include <cstdlib>

#include "lib/cell_rules.h"
#include "lib/combat.h"
#include "lib/connection.h"
#include "lib/creature_kinds.h"
#include "lib/ground_objects.h"
#include "lib/log.h"
#include "lib/messages.h"
#include "lib/presence.h"
#include "lib/quests.h"

namespace arx::server {
namespace {

// Creatures keep within this many tiles of home (in each axis).
constexpr int ROAM_RADIUS = 4;
constexpr int MAX_PER_SLOT = 8;
constexpr int64_t MIN_RESPAWN_MS = 3000;
constexpr int64_t ATTACK_EVERY_MS = 1500;
// A peaceful creature struck answers for this long after the blow, then
// calms down, so a fight left off does not go on by itself.
constexpr int64_t ANGRY_MS = 6000;
constexpr int DEFAULT_HP = 10;

void SendFrameToMap(Game& game, MapInstance& map, ServerOp op, std::initializer_list<Field> f) {
  std::string& frame = game.scratch();
  AppendFrame(frame, op, f);
  SendToMap(map, nullptr, frame);
}

// The slot's own delay with a floor: 1000 becomes 3000, while 60000 stays.
int64_t RespawnDelay(const MapInstance& map, const Creature& creature) {
  return std::max<int64_t>(MIN_RESPAWN_MS, map.file.header.spawns[creature.slot].d);
}

void Spawn(Game& game, MapInstance& map, Creature& creature) {
  int x = 0, y = 0;
  // With no free tile near home the creature stays dead and tries again after a whole respawn
  // delay.
  if (!FindLanding(map, creature.homeX, creature.homeY, CREATURE_KIND, &x, &y)) {
    creature.respawnAtMs = game.now() + RespawnDelay(map, creature);
    return;
  }
  creature.alive = true;
  creature.hp = creature.maxHp;
  creature.x = x;
  creature.y = y;
  creature.direction = 0;
  // The random wait of one to three seconds keeps creatures that appear together from acting in
  // step.
  creature.nextActionMs = game.now() + game.Roll(1000, 3000);
  map.AddBeing(x, y);
  std::string& frame = game.scratch();
  AppendCreatureInfo(frame, creature);
  SendToMap(map, nullptr, frame);
}

// Finds the first living player, in the order of map.players, one walking step away. The direction
// is written only when a player is found, and is the way the creature must face to strike.
Player* PlayerNextTo(MapInstance& map, const Creature& creature, int* direction) {
  for (Player* player : map.players) {
    const SavedCharacter& c = player->character();
    if (c.hp <= 0) continue;
    for (int d = 0; d < WALK_DIRECTIONS; ++d) {
      if (creature.x + STEP_X[d] == c.x && creature.y + STEP_Y[d] == c.y) {
        *direction = d;
        return player;
      }
    }
  }
  return nullptr;
}

void Face(Game& game, MapInstance& map, Creature& creature, int direction) {
  if (creature.direction == direction) return;
  creature.direction = direction;
  SendFrameToMap(game, map, ServerOp::CHARACTER_FACE, {creature.id, direction});
}

void Attack(Game& game, MapInstance& map, Creature& creature, Player& target, int direction) {
  Face(game, map, creature, direction);
  SendFrameToMap(game, map, ServerOp::CHARACTER_ATTACK, {creature.id});
  const CreatureKind& kind = CreatureKindOf(creature.sprite);
  // The inner max keeps the upper bound of the roll from falling below 1. The blow may kill the
  // target and move it elsewhere, so the target is not used after this call.
  HurtPlayer(game, target, game.Roll(1, std::max(1, kind.damage)));
  creature.nextActionMs = game.now() + ATTACK_EVERY_MS;
}

// A square around home, not a circle: from home (10, 10) both 6 and 14 are still allowed on either
// axis.
bool InRoam(const Creature& creature, int x, int y) {
  return std::abs(x - creature.homeX) <= ROAM_RADIUS && std::abs(y - creature.homeY) <= ROAM_RADIUS;
}

void Wander(Game& game, MapInstance& map, Creature& creature) {
  const CreatureKind& kind = CreatureKindOf(creature.sprite);
  // Set before the step is tried, so a refused step costs the same wait. A pace of 900 gives 1400
  // to 3400 ms.
  creature.nextActionMs = game.now() + kind.msPerTile + game.Roll(500, 2500);
  int d = game.Roll(0, 3);
  int tx = creature.x + STEP_X[d], ty = creature.y + STEP_Y[d];
  const MapCell& cell = map.Cell(tx, ty);
  // Creatures keep off warps and doors so they never block a way in or out.
  bool allowed = InRoam(creature, tx, ty) && !StepRefused(map, tx, ty, CREATURE_KIND) &&
                 cell.kind != CELL_KIND_DOOR && !map.WarpAt(tx, ty) && !WarpsOnStep(cell.kind);
  // A refused step still turns the creature that way, and no other direction is tried until its
  // next action.
  if (!allowed) {
    Face(game, map, creature, d);
    return;
  }
  // Must run before x and y are overwritten, since it needs the tile being left.
  map.RemoveBeing(creature.x, creature.y);
  creature.x = tx;
  creature.y = ty;
  creature.direction = d;
  map.AddBeing(tx, ty);
  SendFrameToMap(game, map, ServerOp::CHARACTER_MOVE, {creature.id, tx, ty, d});
}

void Drop(Game& game, MapInstance& map, const Creature& creature, Player* killer) {
  const CreatureKind& kind = CreatureKindOf(creature.sprite);
  // With a dropPercent of 35, rolls of 1 to 35 leave the item. This does not depend on the killer,
  // while the silver below needs one with a connection.
  if (kind.dropGraphic >= 0 && game.Roll(1, 100) <= kind.dropPercent)
    PlaceGroundObject(game, map, kind.dropGraphic, creature.x, creature.y, 0);
  if (!killer || !killer->connection) return;
  int silver = kind.silver > 0 ? game.Roll(1, kind.silver) : 0;
  killer->character().silver += silver;
  if (silver > 0) game.CommitNow({killer});
  std::string text = "You have slain the " + std::string(kind.name) + ".";
  if (silver > 0) text += " You find " + std::to_string(silver) + " silver.";
  AppendFrame(killer->connection->output(), ServerOp::INFO_LINE, {text});
}

}  // namespace

void PrepareLife(MapInstance& map) {
  map.life = MapLife{};
  // Each map numbers from its own block of 1000, map 3 from FIRST_CREATURE_ID + 3000, so ids stay
  // apart between maps while no map makes more than 1000 creatures.
  int nextId = FIRST_CREATURE_ID + map.number * 1000;
  for (int slot = 0; slot < MAP_SPAWNS_IN_FILE; ++slot) {
    const SpawnSlot& spawn = map.file.header.spawns[slot];
    if (spawn.a > 0) {
      // A count of 0 or less still makes one creature, and 20 makes 8.
      int count = std::clamp<int>(spawn.f, 1, MAX_PER_SLOT);
      for (int i = 0; i < count; ++i) {
        Creature creature;
        creature.id = nextId++;
        creature.slot = slot;
        creature.sprite = spawn.a;
        // The cast reads the coordinate as 0 to 255, so a stored -56 means tile 200.
        creature.homeX = static_cast<uint8_t>(spawn.b);
        creature.homeY = static_cast<uint8_t>(spawn.c);
        creature.maxHp = spawn.e > 0 ? spawn.e : DEFAULT_HP;
        map.life.creatures.push_back(creature);
      }
    } else if (spawn.a < 0) {
      PlaceObjectRecord(map, -spawn.a, static_cast<uint8_t>(spawn.b), static_cast<uint8_t>(spawn.c),
                        std::max<int64_t>(MIN_RESPAWN_MS, spawn.d));
    }
  }
}

void AppendCreatureInfo(std::string& out, const Creature& creature) {
  const CreatureKind& kind = CreatureKindOf(creature.sprite);
  AppendFrame(out, ServerOp::CHARACTER_INFO,
              {kind.name, kind.name, CREATURE_KIND, creature.sprite, creature.x, creature.y,
               creature.direction, kind.msPerTile, creature.id});
}

// The dead keep their last position in the list, hence the test of alive. The pointer is into
// life.creatures, so it must not be kept across PrepareLife, which replaces that list.
Creature* CreatureAt(MapInstance& map, int x, int y) {
  for (Creature& creature : map.life.creatures)
    if (creature.alive && creature.x == x && creature.y == y) return &creature;
  return nullptr;
}

// The creature must be alive, as one from CreatureAt is; a second death would take it off its tile
// twice. The killer may be passed with any blow but matters only for the fatal one.
bool DamageCreature(Game& game, MapInstance& map, Creature& creature, int damage, Player* killer) {
  creature.hp = std::max(0, creature.hp - damage);
  SendFrameToMap(game, map, ServerOp::CHARACTER_HEALTH, {creature.id, creature.hp, creature.maxHp});
  if (creature.hp > 0) {
    // A struck creature answers soon, however peaceful it is.
    creature.nextActionMs = std::min(creature.nextActionMs, game.now() + ATTACK_EVERY_MS);
    creature.angryUntilMs = game.now() + ANGRY_MS;
    return false;
  }
  creature.alive = false;
  map.RemoveBeing(creature.x, creature.y);
  creature.respawnAtMs = game.now() + RespawnDelay(map, creature);
  SendFrameToMap(game, map, ServerOp::CHARACTER_DIED, {creature.id});
  ARX_LOG_DEBUG("%s %d on map %d killed by %s", CreatureKindOf(creature.sprite).name, creature.id,
                map.number, killer ? killer->name().c_str() : "nobody");
  Drop(game, map, creature, killer);
  if (killer) QuestCreatureSlain(game, *killer, creature.sprite);
  return true;
}

void TickCreatures(Game& game, MapInstance& map) {
  for (Creature& creature : map.life.creatures) {
    if (!creature.alive) {
      // Comes before the test for players, so the dead return on empty maps too.
      if (game.now() >= creature.respawnAtMs) Spawn(game, map, creature);
      continue;
    }
    // Nobody watches an empty map: its creatures rest.
    if (map.players.empty() || game.now() < creature.nextActionMs) continue;
    int direction = 0;
    Player* target = PlayerNextTo(map, creature, &direction);
    bool fights = CreatureKindOf(creature.sprite).aggressive || game.now() < creature.angryUntilMs;
    if (target && fights)
      Attack(game, map, creature, *target, direction);
    else
      Wander(game, map, creature);
  }
}

}  // namespace arx::server
