/*
 * Puts a numbered yes/no question to a player who steps up to the counter and settles the reply.
 * The question's id and kind are kept on the player: OfferRoomOnArrival sets them, and
 * HandlePromptReply matches the reply against the id, then either hands a quest answer on or sells
 * the room. A room question replaces whichever question was still open.
 */
#include "lib/inn.h"

#include <string>

#include "lib/connection.h"
#include "lib/counter.h"
#include "lib/log.h"
#include "lib/messages.h"
#include "lib/presence.h"
#include "lib/quests.h"

namespace arx::server {
namespace {

// The sample world's inn: the tiles in front of its counter.
constexpr Counter INN_COUNTER = {16, 11, 6, 9};

}  // namespace

void OfferRoomOnArrival(Player& player, int fromX, int fromY) {
  if (!player.connection) return;
  if (!INN_COUNTER.JustReached(player, fromX, fromY)) return;
  // Counting up before use keeps 0 free to mean that no question is open.
  player.openPromptId = ++player.lastPromptId;
  player.asking = Player::Asking::ROOM;
  AppendFrame(
      player.connection->output(), ServerOp::PROMPT,
      {player.openPromptId, "yesno",
       "The innkeeper asks: a room for the night, for " + std::to_string(ROOM_PRICE) + " silver?"});
}

void HandlePromptReply(Game& game, Player& player, std::string_view payload) {
  // Only the answer to the question still open counts; stale or made-up ids
  // are ignored.
  const std::string_view id = NthField(payload, 1);
  if (player.openPromptId == 0 || id.empty() || ParseNumber(id) != player.openPromptId) return;
  // Closed before the answer is acted on, so a repeated reply finds 0 and cannot pay twice.
  player.openPromptId = 0;
  if (player.asking == Player::Asking::QUEST)
    return AnswerQuestOffer(game, player, player.askingQuest, NthField(payload, 2) == "1");
  if (NthField(payload, 2) != "1")
    return Tell(player, ServerOp::INFO_LINE, "Come back when you are tired.");
  SavedCharacter& c = player.character();
  // The player may have walked off or spent silver while the question stood open, so place and
  // purse are checked only now.
  if (!INN_COUNTER.Serves(player))
    return Tell(player, ServerOp::ERROR_LINE, "You have left the counter.");
  if (c.silver < ROOM_PRICE)
    return Tell(player, ServerOp::ERROR_LINE, "You cannot pay for a room.");
  ARX_LOG_DEBUG("%s takes a room", player.name().c_str());
  c.silver -= ROOM_PRICE;
  c.hp = c.maxHp;
  c.blood = c.maxBlood;
  game.CommitNow({&player});
  AppendFrame(player.connection->output(), ServerOp::HP, {c.hp});
  AppendFrame(player.connection->output(), ServerOp::BLOOD, {c.blood});
  Tell(player, ServerOp::INFO_LINE, "You sleep well and wake rested.");
}

}  // namespace arx::server
