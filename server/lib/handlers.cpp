// The dispatch table: which handler each client message goes to, and whether
// it needs a character in the world.
#include <array>

#include "lib/account_actions.h"
#include "lib/chat.h"
#include "lib/combat.h"
#include "lib/connection.h"
#include "lib/game.h"
#include "lib/game_master.h"
#include "lib/gifts.h"
#include "lib/guilds.h"
#include "lib/halls.h"
#include "lib/health.h"
#include "lib/info.h"
#include "lib/inn.h"
#include "lib/items.h"
#include "lib/log.h"
#include "lib/messages.h"
#include "lib/movement.h"
#include "lib/opcodes.h"
#include "lib/session.h"
#include "lib/skills.h"
#include "lib/trade.h"

namespace arx::server {
namespace {

using ConnectionHandler = void (*)(Game&, Connection&, std::string_view);
using PlayerHandler = void (*)(Game&, Player&, std::string_view);

// Each row sets one of the two handlers and leaves the other null. Game::Handle tests
// `beforeLogin` first and calls `inWorld` without a null check, so a row with neither would crash.
struct Route {
  ClientOp op;
  ConnectionHandler beforeLogin;  // allowed without a character
  PlayerHandler inWorld;          // needs a character in the world
  bool acts = false;              // the player is at the keyboard: "(away)" ends
};

constexpr bool ACTS = true;

// A route that does nothing still counts as handled: the message gets no answer, not the "not
// offered" line that a missing route brings.
void Ignore(Game&, Connection&, std::string_view) {}

// The answer tells the client that the server is still there even when the
// world around its player is quiet.
void EchoKeepalive(Game&, Connection& connection, std::string_view) {
  AppendFrame(connection.output(), ServerOp::KEEPALIVE_ECHO, {});
}

// A handler is reached only through its row here. The order of the rows does not matter, since
// BuildTable files them by opcode. Rows without ACTS leave the away mark alone, so a player may
// look at figures or manage the guild and stay "(away)".
constexpr Route ROUTES[] = {
    {ClientOp::KEEPALIVE, EchoKeepalive, nullptr},
    {ClientOp::ANTI_TAMPER_REPORT, Ignore, nullptr},
    {ClientOp::CLASS_LIST_REQUEST, HandleClassListRequest, nullptr},
    {ClientOp::CREATE_ACCOUNT, HandleCreateAccount, nullptr},
    {ClientOp::LOGIN, HandleLogin, nullptr},
    {ClientOp::MOVE, nullptr, HandleMove, ACTS},
    {ClientOp::TURN, nullptr, HandleTurn, ACTS},
    {ClientOp::MAP_EXIT, nullptr, HandleMapExit, ACTS},
    {ClientOp::PATH_REPORT, nullptr, HandlePathReport},
    {ClientOp::SAY, nullptr, HandleSay, ACTS},
    {ClientOp::EMOTE, nullptr, HandleEmote, ACTS},
    {ClientOp::BROADCAST, nullptr, HandleBroadcast, ACTS},
    {ClientOp::TELL, nullptr, HandleTell, ACTS},
    {ClientOp::WHO, nullptr, HandleWho},
    {ClientOp::ATTACK, nullptr, HandleAttack, ACTS},
    {ClientOp::USE_SKILL, nullptr, HandleUseSkill, ACTS},
    {ClientOp::USE_OBJECT, nullptr, HandleUseObject, ACTS},
    {ClientOp::DROP_ITEM, nullptr, HandleDropItem, ACTS},
    {ClientOp::USE_ITEM, nullptr, HandleUseItem, ACTS},
    {ClientOp::DESTROY_ITEM, nullptr, HandleDestroyItem, ACTS},
    {ClientOp::MOVE_ITEM, nullptr, HandleMoveItem, ACTS},
    {ClientOp::INVENTORY, nullptr, HandleInventory},
    {ClientOp::REST, nullptr, HandleRest, ACTS},
    {ClientOp::STATS, nullptr, HandleStats},
    {ClientOp::EXP, nullptr, HandleExp},
    {ClientOp::PURSE, nullptr, HandlePurse},
    {ClientOp::INSPECT, nullptr, HandleInspect},
    {ClientOp::TRADE_BUY, nullptr, HandleTradeBuy, ACTS},
    {ClientOp::TRADE_SELL, nullptr, HandleTradeSell, ACTS},
    {ClientOp::PROMPT_REPLY, nullptr, HandlePromptReply},
    {ClientOp::GOD_VIEW, nullptr, HandleGodView},
    {ClientOp::GOD_SET_SPRITE, nullptr, HandleGodSetSprite},
    {ClientOp::GOD_KICK, nullptr, HandleGodKick},
    {ClientOp::GOD_RESPAWN_OBJECTS, nullptr, HandleGodRespawnObjects},
    {ClientOp::GOD_WARP, nullptr, HandleGodWarp},
    {ClientOp::GOD_WARP_TO_ME, nullptr, HandleGodWarpToMe},
    {ClientOp::GOD_WARP_TO_PLAYER, nullptr, HandleGodWarpToPlayer},
    {ClientOp::GIVE_SILVER, nullptr, HandleGiveSilver, ACTS},
    {ClientOp::CHANGE_PASSWORD, nullptr, HandleChangePassword},
    {ClientOp::DELETE_CHARACTER, nullptr, HandleDeleteCharacter},
    {ClientOp::GUILD_CREATE, nullptr, HandleGuildCreate},
    {ClientOp::GUILD_INVITE, nullptr, HandleGuildInvite},
    {ClientOp::GUILD_JOIN, nullptr, HandleGuildJoin},
    {ClientOp::GUILD_REJECT, nullptr, HandleGuildReject},
    {ClientOp::GUILD_LEAVE, nullptr, HandleGuildLeave},
    {ClientOp::GUILD_KICK, nullptr, HandleGuildKick},
    {ClientOp::GUILD_PROMOTE, nullptr, HandleGuildPromote},
    {ClientOp::GUILD_DEMOTE, nullptr, HandleGuildDemote},
    {ClientOp::GUILD_DISBAND, nullptr, HandleGuildDisband},
    {ClientOp::GUILD_DEPOSIT, nullptr, HandleGuildDeposit},
    {ClientOp::GUILD_CHAT, nullptr, HandleGuildChat, ACTS},
    {ClientOp::GUILD_WHO, nullptr, HandleGuildWho},
    {ClientOp::GUILD_LIST, nullptr, HandleGuildList},
    {ClientOp::GUILD_INFO, nullptr, HandleGuildInfo},
    {ClientOp::GUILD_PICK_1, nullptr, HandleGuildPickAlly},
    {ClientOp::GUILD_PICK_2, nullptr, HandleGuildPickEnemy},
    {ClientOp::GUILD_PICK_3, nullptr, HandleGuildPickClear},
    {ClientOp::GUILD_BUY_SPRITE, nullptr, HandleGuildBuySprite},
    {ClientOp::GUILD_HALL_INFO, nullptr, HandleGuildHallInfo},
    {ClientOp::GUILD_BUY_HALL, nullptr, HandleGuildBuyHall},
    {ClientOp::GUILD_SELL_HALL, nullptr, HandleGuildSellHall},
};

// Spreads the rows over one slot for each possible byte, so that finding a route is a single
// index. Slots without a row stay null, which Game::Handle takes as not handled. The pointers lead
// into ROUTES, which lasts as long as the program.
constexpr std::array<const Route*, 256> BuildTable() {
  std::array<const Route*, 256> table{};
  // If two rows named the same opcode, the later would silently replace the earlier.
  for (const Route& route : ROUTES) table[static_cast<uint8_t>(route.op)] = &route;
  return table;
}

constexpr std::array<const Route*, 256> TABLE = BuildTable();

}  // namespace

void Game::Handle(Connection& connection, const ClientMessage& message) {
  // Counts messages without a route too, as well as those dropped below for want of a character.
  ++messagesHandled;
  const Route* route = TABLE[message.opcode];
  if (!route) {
    ARX_LOG_DEBUG("connection %llu: %s (%u) not handled",
                  static_cast<unsigned long long>(connection.id()),
                  std::string(ClientOpName(message.opcode)).c_str(), message.opcode);
    // A player's request never goes unanswered, even one this server lacks.
    if (connection.player)
      AppendFrame(connection.output(), ServerOp::ERROR_LINE,
                  {"That is not offered on this server."});
    return;
  }
  // These handlers run whether or not the connection has a character already, so one that cares
  // must check for itself.
  if (route->beforeLogin) return route->beforeLogin(*this, connection, message.payload);
  Player* player = connection.player;
  // A request that needs a character is dropped without an answer when there is none.
  if (!player) return;
  // The away state ends before the handler runs, so the handler sees a player who is back. An away
  // command typed as speech is the exception: it must find the mark as it was.
  if (route->acts && player->afk && !(route->op == ClientOp::SAY && IsAwayCommand(message.payload)))
    EndAway(*this, *player);
  route->inWorld(*this, *player, message.payload);
}

// Has two ways to run a job. With a queue the job is handed over and the result comes later;
// without one it runs here, and `job.done` has been called by the time this returns. False means
// that the queue refused the job: `authPending` is then untouched and the caller has to answer the
// client.
bool Game::SubmitAuth(Connection& connection, AuthJob job) {
  job.connectionId = connection.id();
  job.address = connection.address();
  if (authQueue_) {
    if (!authQueue_->Submit(std::move(job))) return false;
    connection.authPending = true;
    return true;
  }
  // Set before the job runs, so that `done` finds the connection pending and has the last word on
  // its state.
  connection.authPending = true;
  AuthResult result = RunAuthJob(job);
  job.done(connection, result);
  return true;
}

void Game::Disconnected(Connection& connection) { EndSession(*this, connection); }

// Saves everyone in one transaction, so either all characters are stored or none. If the third of
// ten fails, the loop stops and the rollback undoes the first two as well.
bool Game::SaveAll() {
  bool ok = accounts_.Begin();
  for (const auto& player : world_.players()) {
    if (!ok) break;
    ok = accounts_.SaveCharacter(player->account.id, player->character());
  }
  ok = ok && accounts_.Commit();
  if (!ok) accounts_.Rollback();
  SaveOutcome(ok);
  return ok;
}

// Saves the given characters together with a ground item added or removed, as one change. Null
// entries in `players` are skipped, so a caller may pass a second player who might not exist. The
// list points at the live characters and is meant to be used up within the call.
bool Game::CommitNow(std::initializer_list<Player*> players, GroundRecord* added,
                     int64_t removedGroundId) {
  std::vector<CharacterToSave> list;
  for (Player* p : players)
    if (p) list.push_back({p->account.id, &p->character()});
  bool ok = accounts_.CommitChange(list, added, removedGroundId);
  SaveOutcome(ok);
  return ok;
}

// Like CommitNow, but without a ground item (null and 0); the caller's own step goes along as
// `alsoInside`.
bool Game::CommitWith(std::initializer_list<Player*> players,
                      const std::function<bool()>& alsoInside) {
  std::vector<CharacterToSave> list;
  for (Player* p : players)
    if (p) list.push_back({p->account.id, &p->character()});
  bool ok = accounts_.CommitChange(list, nullptr, 0, alsoInside);
  SaveOutcome(ok);
  return ok;
}

// Takes the result of each save and turns a run of them into two announcements, one when saving
// breaks and one when it works again. Callers report successes too, since only a success can end
// the failing state.
void Game::SaveOutcome(bool ok) {
  if (!ok) ++TheHealth().saveFailures;
  // Goes on only when the state flips. Three failures and then a success add 3 to the counter but
  // give one error, one warning and two notices to each connected player.
  if (ok == !savesFailing_) return;
  savesFailing_ = !ok;
  if (savesFailing_) {
    ARX_LOG_ERROR("saving fails: players are told and new log-ins refused until it works again");
  } else {
    ARX_LOG_WARN("saving works again: log-ins are open");
  }
  const char* text = savesFailing_
                         ? "The server cannot save your progress right now. What you do may be "
                           "lost; new log-ins are paused until saving works again."
                         : "Saving works again; your progress is kept.";
  for (const auto& player : world_.players())
    if (player->connection) AppendFrame(player->connection->output(), ServerOp::NOTICE, {text});
}

}  // namespace arx::server
