/*
 * Carries out the requests reserved for game masters. A handler first passes Allowed, and one that
 * acts on somebody else then finds that player through NamedPlayer. Both helpers have already said
 * whatever there is to say when they fail, so the handlers return without a further reply. A
 * change of look is sent to everyone on the target's map, while warps and summons hand the move
 * over to Arrive.
 */
#include "lib/game_master.h"

#include <string>

#include "lib/connection.h"
#include "lib/ground_objects.h"
#include "lib/log.h"
#include "lib/messages.h"
#include "lib/movement.h"
#include "lib/presence.h"

namespace arx::server {
namespace {

// True for a game master in the world; anybody else is told no.
bool Allowed(Player& player) {
  // A player without a map or a connection is dropped silently. Passing this check is what lets
  // the handlers use player.map and player.connection without testing them again.
  if (!player.map || !player.connection) return false;
  if (player.account.gameMaster) return true;
  Tell(player, ServerOp::ERROR_LINE, "Only game masters may do that.");
  return false;
}

// The online player named in field 1; the game master is told when there is
// none.
Player* NamedPlayer(Game& game, Player& master, std::string_view payload) {
  const std::string_view name = NthField(payload, 1);
  Player* other = game.world().FindByName(name);
  // A player can be found by name and still have no map; that counts as not online, so callers may
  // dereference the map of the result. The connection is not checked here.
  if (other && other->map) return other;
  Tell(master, ServerOp::ERROR_LINE, std::string(name) + " is not online.");
  return nullptr;
}

}  // namespace

void HandleGodView(Game&, Player& player, std::string_view) {
  if (!Allowed(player)) return;
  AppendFrame(player.connection->output(), ServerOp::GOD_VIEW_ON, {});
}

void HandleGodSetSprite(Game& game, Player& player, std::string_view payload) {
  if (!Allowed(player)) return;
  Player* other = NamedPlayer(game, player, payload);
  if (!other) return;
  const std::string_view field = NthField(payload, 2);
  // An empty field counts as 0 and is turned down below together with negative numbers.
  const int sprite = field.empty() ? 0 : ParseNumber(field);
  if (sprite <= 0) return Tell(player, ServerOp::ERROR_LINE, "That is not a sprite number.");
  ARX_LOG_INFO("%s gives %s sprite %d", player.name().c_str(), other->name().c_str(), sprite);
  other->character().sprite = sprite;
  // The new look is a new description of the character for everyone there.
  std::string& frame = game.scratch();
  AppendCharacterInfo(frame, *other);
  SendToMap(*other->map, nullptr, frame);
}

void HandleGodKick(Game& game, Player& player, std::string_view payload) {
  if (!Allowed(player)) return;
  Player* other = NamedPlayer(game, player, payload);
  // NamedPlayer vouches for the map only, so the connection is tested here before anything is
  // written to it.
  if (!other || !other->connection) return;
  ARX_LOG_INFO("%s kicks %s", player.name().c_str(), other->name().c_str());
  // The notice goes into the output before Close is called.
  AppendFrame(other->connection->output(), ServerOp::KICKED, {});
  other->connection->Close("kicked");
  if (other != &player) Tell(player, ServerOp::INFO_LINE, other->name() + " has been kicked.");
}

void HandleGodRespawnObjects(Game& game, Player& player, std::string_view) {
  if (!Allowed(player)) return;
  MapInstance& map = *player.map;
  // Makes every taken object that has a respawn period due at once, so the tick below puts it back
  // in this same call. Dropped objects, whose respawnMs is 0, stay gone. If something else lies on
  // an object's spot, the tick starts its full wait again.
  for (GroundObject& object : map.life.objects)
    if (!object.present && object.respawnMs > 0) object.respawnAtMs = game.now();
  TickGroundObjects(game, map);
  Tell(player, ServerOp::INFO_LINE, "The objects of this map are back.");
}

void HandleGodWarp(Game& game, Player& player, std::string_view payload) {
  if (!Allowed(player)) return;
  MapInstance* target = game.world().FindMap(ParseNumber(NthField(payload, 1)));
  const int x = ParseNumber(NthField(payload, 2)), y = ParseNumber(NthField(payload, 3));
  if (!target || !MapInstance::Inside(x, y))
    return Tell(player, ServerOp::ERROR_LINE, "There is no such place.");
  Arrive(game, player, *target, x, y);
}

void HandleGodWarpToMe(Game& game, Player& player, std::string_view payload) {
  if (!Allowed(player)) return;
  Player* other = NamedPlayer(game, player, payload);
  // Summoning oneself does nothing and gets no reply.
  if (!other || other == &player) return;
  const SavedCharacter& c = player.character();
  Arrive(game, *other, *player.map, c.x, c.y);
  Tell(*other, ServerOp::INFO_LINE, player.name() + " has summoned you.");
}

void HandleGodWarpToPlayer(Game& game, Player& player, std::string_view payload) {
  if (!Allowed(player)) return;
  Player* other = NamedPlayer(game, player, payload);
  if (!other || other == &player) return;
  const SavedCharacter& c = other->character();
  // NamedPlayer has made sure that the other player's map is set.
  Arrive(game, player, *other->map, c.x, c.y);
}

}  // namespace arx::server
