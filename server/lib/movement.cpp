#include "lib/movement.h"

#include <algorithm>
#include <cstdlib>

#include "lib/cell_rules.h"
#include "lib/connection.h"
#include "lib/doors.h"
#include "lib/halls.h"
#include "lib/inn.h"
#include "lib/log.h"
#include "lib/messages.h"
#include "lib/presence.h"
#include "lib/townsfolk.h"
#include "lib/trade.h"

namespace arx::server {
namespace {

// Direction codes: 0 down, 1 up, 2 left, 3 right.
// The map header's exits are ordered up, down, left, right.
constexpr int EXIT_INDEX[4] = {1, 0, 2, 3};
constexpr int LAST_TILE = MAP_SIZE - 1;
// A step report longer than this is not a real client's.
constexpr int MAX_REPORTED_STEPS = 2000;

bool ReadDirection(std::string_view payload, int* direction) {
  std::string_view field = NthField(payload, 1);
  if (field.empty()) return false;
  int d = ParseNumber(field);
  if (d < 0 || d > 3) return false;
  *direction = d;
  return true;
}

// Steps may come early by the tolerance, but early steps do not add up: the
// next one is due a full pace after this one was due.
bool PaceAllows(const Game& game, const Player& player) {
  return game.now() + game.options().moveToleranceMs >= player.nextStepMs;
}

void SpendStep(const Game& game, Player& player) {
  player.nextStepMs = std::max(game.now(), player.nextStepMs) + player.msPerTile;
}

// Puts the client's own character back where the server has it.
void Refuse(Player& player) {
  if (!player.connection) return;
  std::string& out = player.connection->output();
  AppendCharacterInfo(out, player);
  AppendFrame(out, ServerOp::PATH_REQUEST, {});
}

// A warp record sends the player to its target map. The warp cell's values
// may name the landing cell (target map, x, y); without them the player
// arrives beside the target map's warp that leads back here, or near the
// same tile when there is none.
void Warp(Game& game, Player& player, const WarpRecord& warp) {
  MapInstance& from = *player.map;
  MapInstance* target = game.world().FindMap(warp.target);
  if (!target) {
    ARX_LOG_WARN("warp at %d,%d of map %d leads to missing map %d", warp.x, warp.y, from.number,
                 warp.target);
    return;
  }
  const MapCell& cell = from.Cell(warp.x, warp.y);
  int anchorX = warp.x, anchorY = warp.y;
  if (cell.values[0] == warp.target && MapInstance::Inside(cell.values[1], cell.values[2])) {
    anchorX = cell.values[1];
    anchorY = cell.values[2];
  } else {
    for (const WarpRecord& back : target->file.header.warps) {
      if (back.target == from.number && target->WarpAt(back.x, back.y)) {
        anchorX = back.x;
        anchorY = back.y;
        break;
      }
    }
  }
  Arrive(game, player, *target, anchorX, anchorY);
}

}  // namespace

void Arrive(Game& game, Player& player, MapInstance& target, int wantX, int wantY) {
  int x = 0, y = 0;
  if (!FindLanding(target, wantX, wantY, player.kind(), &x, &y)) {
    ARX_LOG_WARN("%s cannot enter map %d: no free cell", player.name().c_str(), target.number);
    Refuse(player);
    return;
  }
  EnterMap(game, player, target, x, y);
  player.nextStepMs = game.now();
}

void HandleMove(Game& game, Player& player, std::string_view payload) {
  int d = 0;
  if (!player.map || !ReadDirection(payload, &d)) return;
  MapInstance& map = *player.map;
  SavedCharacter& c = player.character();
  int tx = c.x + STEP_X[d], ty = c.y + STEP_Y[d];
  // Walking into a townsperson talks to it.
  if (TalkAt(game, player, tx, ty)) {
    c.direction = d;
    Refuse(player);
    return;
  }
  // Walking into a door opens it (a locked one only for the key's holder,
  // a guild hall's only for its guild).
  const bool hallShut = !HallDoorAdmits(game, player, map, tx, ty);
  if (!hallShut && map.Cell(tx, ty).kind == CELL_KIND_DOOR) OpenDoor(game, player, map, tx, ty);
  if (hallShut || StepRefused(map, tx, ty, player.kind()) || !PaceAllows(game, player)) {
    ARX_LOG_DEBUG("%s: step %d from %d,%d refused", player.name().c_str(), d, c.x, c.y);
    c.direction = d;
    Refuse(player);
    return;
  }
  c.direction = d;
  ARX_LOG_DEBUG("%s: step to %d,%d", player.name().c_str(), tx, ty);
  const int fromX = c.x, fromY = c.y;
  game.world().MoveOnMap(player, tx, ty);
  player.msPerTile = PaceOn(map.Cell(tx, ty), player.baseMsPerTile);
  SpendStep(game, player);
  std::string& frame = game.scratch();
  AppendFrame(frame, ServerOp::CHARACTER_MOVE, {player.id, tx, ty, d});
  SendToMap(map, &player, frame);
  OfferWaresOnArrival(player, fromX, fromY);
  OfferRoomOnArrival(player, fromX, fromY);
  if (const WarpRecord* warp = map.WarpAt(tx, ty)) Warp(game, player, *warp);
}

void HandleTurn(Game& game, Player& player, std::string_view payload) {
  int d = 0;
  if (!player.map || !ReadDirection(payload, &d)) return;
  SavedCharacter& c = player.character();
  c.direction = d;
  std::string& frame = game.scratch();
  AppendFrame(frame, ServerOp::CHARACTER_FACE, {player.id, d});
  SendToMap(*player.map, &player, frame);
  // A client does not step into a being; walking into a townsperson reaches
  // the server as a turn towards it.
  TalkAt(game, player, c.x + STEP_X[d], c.y + STEP_Y[d]);
}

void HandleMapExit(Game& game, Player& player, std::string_view payload) {
  int d = 0;
  if (!player.map || !ReadDirection(payload, &d)) return;
  SavedCharacter& c = player.character();
  bool onEdge = (d == 0 && c.y == LAST_TILE) || (d == 1 && c.y == 0) || (d == 2 && c.x == 0) ||
                (d == 3 && c.x == LAST_TILE);
  int neighbour = player.map->file.header.exits[EXIT_INDEX[d]];
  MapInstance* target = neighbour > 0 ? game.world().FindMap(neighbour) : nullptr;
  if (!onEdge || !target || !PaceAllows(game, player)) {
    ARX_LOG_DEBUG("%s: exit %d from %d,%d of map %d refused", player.name().c_str(), d, c.x, c.y,
                  player.map->number);
    Refuse(player);
    return;
  }
  int claimed = ParseNumber(NthField(payload, 2));
  if (claimed != neighbour)
    ARX_LOG_DEBUG("%s: exit names map %d, the map says %d", player.name().c_str(), claimed,
                  neighbour);
  // Arrive on the opposite edge, level with where the player left.
  int x = c.x, y = c.y;
  if (d == 0) y = 0;
  if (d == 1) y = LAST_TILE;
  if (d == 2) x = LAST_TILE;
  if (d == 3) x = 0;
  c.direction = d;
  Arrive(game, player, *target, x, y);
}

void HandlePathReport(Game& game, Player& player, std::string_view payload) {
  // Entries are "map,x,y" each followed by 0x02: the client's record of its
  // keyboard steps since the last report. Jumps are logged; a last step on
  // this map that is not where the server has the player means the two
  // disagree, and the client is put back.
  int previousMap = 0, previousX = -1, previousY = -1;
  std::string_view rest = payload;
  for (int i = 0; i < MAX_REPORTED_STEPS && !rest.empty(); ++i) {
    size_t end = rest.find(FIELD_SEPARATOR);
    std::string_view entry = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (entry.empty()) continue;
    int mapNumber = ParseNumber(NthField(entry, 1, ','));
    int x = ParseNumber(NthField(entry, 2, ','));
    int y = ParseNumber(NthField(entry, 3, ','));
    if (!MapInstance::Inside(x, y)) {
      ARX_LOG_WARN("%s: step report holds tile %d,%d", player.name().c_str(), x, y);
      return;
    }
    if (mapNumber == previousMap && std::abs(x - previousX) + std::abs(y - previousY) > 1)
      ARX_LOG_WARN("%s: step report jumps from %d,%d to %d,%d on map %d", player.name().c_str(),
                   previousX, previousY, x, y, mapNumber);
    previousMap = mapNumber;
    previousX = x;
    previousY = y;
  }
  const SavedCharacter& c = player.character();
  if (player.map && previousMap == player.map->number && (previousX != c.x || previousY != c.y)) {
    ARX_LOG_DEBUG("%s: reported at %d,%d, server has %d,%d", player.name().c_str(), previousX,
                  previousY, c.x, c.y);
    if (player.connection) AppendCharacterInfo(player.connection->output(), player);
  }
}

}  // namespace arx::server
