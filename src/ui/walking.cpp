/*
 * Decides whether the own character may step one tile, tells the server and paces the next step.
 * StepBlocked judges the target cell and sets msPerTile; for a step it allowed, TakeStep clears
 * stepReady, sends MOVE and shifts the tile. At a map edge StepBlocked itself asks for the map
 * exit and answers true without moving the tile. A delayed task sets session.stepReady again, and
 * both movement messages stamp session.lastMoveTime.
 */
#include "ui/walking.h"

#include "common/cell_kinds.h"
#include "common/directions.h"
#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/TaskList.h"
#include "core/assets.h"
#include "net/senders.h"
#include "platform/platform.h"

namespace arx {

namespace {

constexpr int ARRIVAL_GUARD_MS = 2000;
constexpr int LAST_SILENT_TILE = MAP_SIZE - 2;  // a step from 19 onto 20 is silent

int32_t Now() { return static_cast<int32_t>(Plat().clock->Ticks()); }

bool OnEdge(const Character& c, int direction) {
  switch (direction) {
    case DIR_DOWN:
      return c.tileY >= MAP_SIZE - 1;
    case DIR_UP:
      return c.tileY <= 0;
    case DIR_LEFT:
      return c.tileX <= 0;
    case DIR_RIGHT:
      return c.tileX >= MAP_SIZE - 1;
    default:
      return false;
  }
}

// exits[0] up, [1] down, [2] left, [3] right.
int32_t NeighbourMap(int direction) {
  switch (direction) {
    case DIR_DOWN:
      return world.mapHeader.exits[1];
    case DIR_UP:
      return world.mapHeader.exits[0];
    case DIR_LEFT:
      return world.mapHeader.exits[2];
    case DIR_RIGHT:
      return world.mapHeader.exits[3];
    default:
      return 0;
  }
}

// Expects the tile before the step. The limits are uneven: going down from 18 to 19 sounds and
// from 19 to 20 does not, while going up from 1 to 0 does.
void PlayFootstepFrom(const Character* c, int direction) {
  if (c == nullptr) return;
  bool audible = false;
  switch (direction) {
    case DIR_DOWN:
      audible = c->tileY < LAST_SILENT_TILE;
      break;
    case DIR_UP:
      audible = c->tileY > 0;
      break;
    case DIR_LEFT:
      audible = c->tileX > 0;
      break;
    case DIR_RIGHT:
      audible = c->tileX < LAST_SILENT_TILE;
      break;
    default:
      break;
  }
  if (audible) PlaySoundEffect(SOUND_FOOTSTEP);
}

int32_t OwnMsPerTile() {
  const Character* own = world.player();
  return own ? own->msPerTile : 0;
}

// While arrivalFreeze lasts, the task queues itself again for another msPerTile instead of setting
// stepReady.
void StepReArm() {
  if (!world.arrivalFreeze) {
    session.stepReady = true;
    return;
  }
  AddTask(StepReArm, OwnMsPerTile(), true);
}

bool Occupied(int x, int y) {
  for (const Character& c : world.characters)
    if (c.tileX == x && c.tileY == y) return true;
  return false;
}

}  // namespace

bool BeingAhead(int direction) {
  const Character* own = world.player();
  return own != nullptr &&
         Occupied(own->tileX + WalkStepX(direction), own->tileY + WalkStepY(direction));
}

bool ArrivalGuard(int direction) {
  const Character* own = world.player();
  if (own == nullptr) return false;
  const int x = own->tileX + WalkStepX(direction), y = own->tileY + WalkStepY(direction);
  const bool outside = x < 0 || x >= MAP_SIZE || y < 0 || y >= MAP_SIZE;
  // The bounds come first, so CellKind is asked only about cells on the map.
  const bool warps = outside || WarpsOnStep(CellKind(x, y));
  return warps && Now() - world.mapEnteredAt <= ARRIVAL_GUARD_MS;
}

bool StepBlocked(int direction) {
  Character* own = world.player();
  if (own == nullptr) return true;
  if (OnEdge(*own, direction)) {
    if (NeighbourMap(direction) > 0) {
      // Under the guard no exit is sent, but stepReady is still cleared and re-armed.
      if (!ArrivalGuard(direction)) SendMapExit(direction);
      ScheduleStepReady();
    }
    return true;
  }
  const int x = own->tileX + WalkStepX(direction), y = own->tileY + WalkStepY(direction);
  if (x < 0 || x >= MAP_SIZE || y < 0 || y >= MAP_SIZE) return true;  // outside counts as wall
  const MapCell& cell = world.mapCells[x][y];
  const int kind = cell.kind;
  if (CellBlocks(cell, own->kind == CHARACTER_KIND_GAME_MASTER)) return true;
  // A passable door still goes through the occupancy and pace checks below, unlike a warp cell,
  // which returns early and leaves msPerTile as it was.
  if (kind == CELL_KIND_DOOR) SendPathReport();
  if (WarpsOnStep(kind)) {
    // Beings standing on a warp cell do not block it.
    SendPathReport();
    return false;
  }
  if (Occupied(x, y)) return true;
  // A pacing cell with values[0] of 600 makes msPerTile 600; a later step onto an ordinary cell
  // brings baseMsPerTile back. This has to happen before TakeStep, which reads its delay from
  // msPerTile.
  own->msPerTile = PacesWalker(kind) ? cell.values[0] : own->baseMsPerTile;
  return false;
}

void SendMove(int direction) {
  const int32_t now = Now();
  msg::Move(static_cast<Direction>(direction), now - session.lastMoveTime);
  session.lastMoveTime = now;
  PlayFootstepFrom(world.player(), direction);
}

void SendMapExit(int direction) {
  msg::MapExit(static_cast<Direction>(direction), NeighbourMap(direction));
  session.lastMoveTime = Now();
  PlayFootstepFrom(world.player(), direction);
}

void RecordStep() {
  const Character* own = world.player();
  if (own == nullptr) return;
  world.stepHistory.push_back(StepRecord{world.currentMap, own->tileX, own->tileY});
}

void ScheduleStepReady() {
  session.stepReady = false;
  AddTask(StepReArm, OwnMsPerTile(), true);
}

void TakeStep(int direction) {
  if (ArrivalGuard(direction)) {
    ScheduleStepReady();
    return;
  }
  ScheduleStepReady();
  // SendMove judges the footstep by the current tile, so it must run before the tile changes.
  SendMove(direction);
  Character* own = world.player();
  if (own == nullptr) return;
  own->tileX = static_cast<int8_t>(own->tileX + WalkStepX(direction));
  own->tileY = static_cast<int8_t>(own->tileY + WalkStepY(direction));
  own->direction = static_cast<int8_t>(direction);
}

}  // namespace arx
