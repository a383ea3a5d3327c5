/*
 * Handles two requests a player makes about its own account. A password change hashes the new
 * fingerprint in a job and finishes in the job's callback, which looks the player up again through
 * the connection. A deletion runs at once: the guild departure is planned, stored in the same
 * transaction as the delete, and applied to the world only after that succeeds.
 */
#include "lib/account_actions.h"

#include "lib/connection.h"
#include "lib/guilds.h"
#include "lib/health.h"
#include "lib/log.h"
#include "lib/messages.h"
#include "lib/presence.h"
#include "lib/session.h"

namespace arx::server {

void HandleChangePassword(Game& game, Player& player, std::string_view payload) {
  Connection* connection = player.connection;
  if (!connection || connection->authPending) return;
  const std::string_view fingerprint = NthField(payload, 1);
  if (!ValidFingerprint(fingerprint))
    return Tell(player, ServerOp::ERROR_LINE, "That password cannot be used.");
  AuthJob job;
  job.kind = AuthJob::Kind::HASH;
  job.fingerprint = std::string(fingerprint);
  job.cost = game.options().hashCost;
  // The callback keeps the id, not the player: when it runs, the connection may have no player or
  // one of another account.
  const int64_t accountId = player.account.id;
  job.done = [&game, accountId](Connection& c, const AuthResult& hashed) {
    c.authPending = false;
    Player* owner = c.player;
    if (!owner || owner->account.id != accountId) return;
    // An empty hash means hashing failed; the store is then not touched.
    bool ok = !hashed.hash.empty() && game.accounts().SetPasswordHash(accountId, hashed.hash);
    if (!ok) {
      ARX_LOG_ERROR("%s: the new password of %s could not be stored", c.peer(),
                    owner->name().c_str());
      return Tell(*owner, ServerOp::ERROR_LINE,
                  "Your password could not be changed; the old one still holds.");
    }
    // The copy in memory follows only after the row is written, so the two agree.
    owner->account.passwordHash = hashed.hash;
    ARX_LOG_INFO("%s: %s changed its password", c.peer(), owner->name().c_str());
    Tell(*owner, ServerOp::INFO_LINE, "Your password has been changed.");
  };
  if (!game.SubmitAuth(*connection, std::move(job))) {
    ++TheHealth().authQueueFull;
    Tell(player, ServerOp::ERROR_LINE, "The server is busy; try again in a moment.");
  }
}

void HandleDeleteCharacter(Game& game, Player& player, std::string_view) {
  Connection* connection = player.connection;
  if (!connection) return;
  const int64_t accountId = player.account.id;
  // Copied because the farewell still needs it after RemovePlayer.
  const std::string name = player.name();
  GuildDeparture departure = PlanDeparture(game, accountId);
  bool ok =
      game.accounts().DeleteAccount(accountId, [&] { return StoreDeparture(game, departure); });
  game.SaveOutcome(ok);
  if (!ok) {
    ARX_LOG_ERROR("%s: %s could not be deleted", connection->peer(), name.c_str());
    return Tell(player, ServerOp::ERROR_LINE, "Your character could not be deleted.");
  }
  ARX_LOG_INFO("%s: %s deleted its character", connection->peer(), name.c_str());
  game.guilds().invitations.erase(accountId);
  ApplyDeparture(game, departure, name);
  // Gone from the world without the save that leaving does: there is
  // nothing left to save it to.
  LeaveMap(game, player);
  // Cleared before the removal, so that the connection never points at a player the world has
  // dropped.
  connection->player = nullptr;
  game.world().RemovePlayer(&player);
  AppendFrame(connection->output(), ServerOp::NOTICE,
              {"Farewell, " + name + ". Your character has been deleted."});
  AppendFrame(connection->output(), ServerOp::KICKED, {});
  connection->Close("character deleted");
}

}  // namespace arx::server
