/*
 * Takes a connection from its first request to a character in the world, and back out again.
 * Creation and log-in each run in two halves: the handler checks the request and submits an
 * AuthJob, and the job's callback finishes it in FinishCreate or FinishLogin. Other connections
 * are served in between, so the second half looks again at whatever may have changed. While
 * connection.authPending is set, further creation and log-in requests are ignored;
 * connection.player ties the connection to its character until EndSession saves and removes it.
 */
#include "lib/session.h"

#include <algorithm>
#include <ctime>
#include <optional>

#include "lib/auth_queue.h"
#include "lib/cell_rules.h"
#include "lib/classes.h"
#include "lib/connection.h"
#include "lib/guilds.h"
#include "lib/health.h"
#include "lib/log.h"
#include "lib/messages.h"
#include "lib/password_hash.h"
#include "lib/presence.h"

namespace arx::server {
namespace {

// In bytes; ValidFingerprint refuses a longer one rather than cutting it.
constexpr size_t MAX_FINGERPRINT = 64;
// The client sends KEEPALIVE every 10 s: a session not heard from for two and
// a half of those is taken to be dead, and a correct log-in may take it over.
constexpr int64_t TAKEOVER_SILENCE_MS = 25000;
constexpr size_t MAX_MACHINE_ID = 64;

// Only queues the frame on the connection's output; the server loop sends it at a flush, or in the
// last send when the connection closes.
void SendCreateResult(Connection& connection, CreateResult result) {
  AppendFrame(connection.output(), ServerOp::CREATE_RESULT, {static_cast<int>(result)});
}

void SendLoginResult(Connection& connection, LoginResult result) {
  AppendFrame(connection.output(), ServerOp::LOGIN_RESULT, {static_cast<int>(result)});
}

// Where a character is put down on entering: its saved place when that map
// still exists, else the start; moved to the nearest free cell if needed.
MapInstance* ChooseEntry(Game& game, const Player& player, int* x, int* y) {
  const SavedCharacter& c = player.character();
  const ServerOptions& o = game.options();
  MapInstance* map = game.world().FindMap(c.map);
  int wantX = c.x, wantY = c.y;
  if (!map) {
    map = game.world().FindMap(o.startMap);
    wantX = o.startX;
    wantY = o.startY;
  }
  // Null only when neither the saved map nor the start map exists; FinishLogin then takes the
  // player out of the world again.
  if (!map) return nullptr;
  // Without a free cell the character still enters, at the wanted cell forced onto the map: a
  // saved x of -5 becomes 0.
  if (FindLanding(*map, wantX, wantY, player.kind(), x, y)) return map;
  *x = std::clamp(wantX, 0, MAP_SIZE - 1);
  *y = std::clamp(wantY, 0, MAP_SIZE - 1);
  return map;
}

// A log-in for an account still in the world takes the old session over when
// its connection is gone or silent: the old character is saved and its
// connection closed. A live session keeps the account.
bool TakeOver(Game& game, Player& online) {
  Connection* old = online.connection;
  // A connection already closing is given up at once, however recently it was heard. Otherwise the
  // silence must exceed the limit: at exactly 25000 ms the old session still keeps the account, at
  // 25001 it loses it.
  if (!old || (!old->closing() && game.now() - old->lastHeardMs() <= TAKEOVER_SILENCE_MS))
    return false;
  ARX_LOG_INFO("log-in of %s takes over its silent session", online.name().c_str());
  // Removes `online` from the world, so its name is logged before this and the reference must not
  // be used after it.
  EndSession(game, *old);
  old->Close("taken over by a new log-in");
  return true;
}

// Why creation must be refused right now, if it must.
std::optional<CreateResult> CreateRefusal(Game& game, std::string_view name,
                                          std::string_view machineId) {
  // Called twice per creation, before the hashing and after it. The order decides which reason the
  // client sees when several apply: a taken name is reported ahead of a full server.
  AccountStore& accounts = game.accounts();
  if (accounts.NameTaken(name)) return CreateResult::NAME_TAKEN;
  if (accounts.Count() >= game.options().maxAccounts) return CreateResult::SERVER_FULL;
  // Zero or less switches the limit off. With a limit of 3, a machine that has 2 accounts may
  // create one more, and is refused once it has 3.
  int64_t perMachine = game.options().accountsPerMachine;
  if (perMachine > 0 && accounts.CountFromMachine(machineId) >= perMachine)
    return CreateResult::MACHINE_LIMIT;
  return std::nullopt;
}

void FinishCreate(Game& game, Connection& connection, Account& account, const AuthResult& hashed) {
  // Cleared before any return, so a refused client can try again on the same connection.
  connection.authPending = false;
  // Other creations may have finished while this one was hashed.
  if (auto refusal = CreateRefusal(game, account.name, account.machineId))
    return SendCreateResult(connection, *refusal);
  account.passwordHash = hashed.hash;
  // An empty hash counts as a failed hashing; testing it first keeps an account without a password
  // hash from being stored.
  if (account.passwordHash.empty() || !game.accounts().Create(&account)) {
    ARX_LOG_ERROR("%s: account %s could not be stored", connection.peer(), account.name.c_str());
    return SendCreateResult(connection, CreateResult::UNKNOWN_ERROR);
  }
  ARX_LOG_INFO("%s: account %s created (%s)", connection.peer(), account.name.c_str(),
               Classes()[account.classIndex].name);
  SendCreateResult(connection, CreateResult::CREATED);
}

void FinishLogin(Game& game, Connection& connection, const std::string& name, bool verified) {
  connection.authPending = false;
  if (connection.player) return;
  // Read again: the account may have changed while the fingerprint was checked.
  std::optional<Account> account = game.accounts().Find(name);
  if (!account) return SendLoginResult(connection, LoginResult::NO_SUCH_USER);
  if (!verified) {
    game.limits().LoginFailed(connection.address(), name, game.now());
    LogFrom(connection.address(), LogLevel::INFO, "%s: log-in of %s refused: wrong password",
            connection.peer(), account->name.c_str());
    return SendLoginResult(connection, LoginResult::WRONG_PASSWORD_OR_ONLINE);
  }
  // Noted as soon as the password proves right, so the refusals below (saving fails, banned,
  // already online) do not count as failed log-ins.
  game.limits().LoginSucceeded(connection.address(), name);
  if (game.savesFailing()) {
    ARX_LOG_WARN("%s: log-in of %s refused: saving fails", connection.peer(),
                 account->name.c_str());
    return SendLoginResult(connection, LoginResult::UNKNOWN_ERROR);
  }
  if (account->banned) {
    ARX_LOG_INFO("%s: log-in of %s refused: banned", connection.peer(), account->name.c_str());
    // Queued before Close: Server::Finish gives a closing connection's pending output one last
    // send, which carries this answer.
    SendLoginResult(connection, LoginResult::BANNED);
    connection.Close("banned");
    return;
  }
  if (Player* online = game.world().FindByAccount(account->id)) {
    if (!TakeOver(game, *online)) {
      ARX_LOG_INFO("%s: log-in of %s refused: already online", connection.peer(),
                   account->name.c_str());
      return SendLoginResult(connection, LoginResult::WRONG_PASSWORD_OR_ONLINE);
    }
    // Read again: the old session was just saved.
    account = game.accounts().Find(name);
    if (!account) return SendLoginResult(connection, LoginResult::NO_SUCH_USER);
  }

  auto classes = Classes();
  // A stored class outside the list takes the nearest end instead of indexing past it: with 4
  // classes, 9 becomes 3 and -1 becomes 0.
  int classIndex = std::clamp(account->classIndex, 0, static_cast<int>(classes.size()) - 1);
  // The account is moved into the player here; from now on read it through `player`, not
  // `account`.
  Player* player = game.world().AddPlayer(std::move(*account), &connection);
  player->baseMsPerTile = player->msPerTile = classes[classIndex].msPerTile;
  AttachGuild(game, *player);
  int x = 0, y = 0;
  MapInstance* map = ChooseEntry(game, *player, &x, &y);
  if (!map) {
    ARX_LOG_ERROR("%s: log-in of %s refused: no map to enter (start map %d missing)",
                  connection.peer(), player->name().c_str(), game.options().startMap);
    // Undoes AddPlayer. connection.player is not set yet, so the connection is left without a
    // character and may log in again.
    game.world().RemovePlayer(player);
    return SendLoginResult(connection, LoginResult::UNKNOWN_ERROR);
  }
  connection.player = player;
  ARX_LOG_INFO("%s: %s entered", connection.peer(), player->name().c_str());
  // Goes ahead of EnterMap and SendOwnState, so the client learns it was accepted before it gets
  // anything those two queue for it.
  SendLoginResult(connection, LoginResult::ACCEPTED);
  EnterMap(game, *player, *map, x, y);
  SendOwnState(game, *player);
}

}  // namespace

bool ValidFingerprint(std::string_view fingerprint) {
  if (fingerprint.empty() || fingerprint.size() > MAX_FINGERPRINT) return false;
  // The unsigned type matters: as a signed char, a byte of 0x80 or above would be negative and be
  // refused along with the blanks and control characters.
  for (unsigned char c : fingerprint)
    if (c <= ' ') return false;
  return true;
}

// Both lengths, 3 and 25, are allowed. The letters are compared as plain ASCII ranges, so the
// locale has no say in which names pass.
bool ValidAccountName(std::string_view name) {
  if (name.size() < 3 || name.size() > 25) return false;
  for (char c : name) {
    bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

void HandleClassListRequest(Game& game, Connection& connection, std::string_view payload) {
  AppendRawFrame(connection.output(), ServerOp::CLASS_LIST, ClassListPayload());
}

void HandleCreateAccount(Game& game, Connection& connection, std::string_view payload) {
  if (connection.authPending) return;
  // These views point into the payload, which the hashing outlasts; what the callback needs is
  // copied into the account and the job below.
  std::string_view name = NthField(payload, 1);
  std::string_view fingerprint = NthField(payload, 2);
  std::string_view classField = NthField(payload, 3);
  std::string_view version = NthField(payload, 4);
  std::string machineId = CleanText(NthField(payload, 5), MAX_MACHINE_ID);
  int classIndex = ParseNumber(classField);
  auto classes = Classes();

  // Every malformed field gets the same answer. The class index must be proved in range here,
  // because it indexes the class list below and again in FinishCreate.
  if (!ValidAccountName(name) || !ValidFingerprint(fingerprint) || classField.empty() ||
      classIndex < 0 || classIndex >= static_cast<int>(classes.size()) ||
      version != CLIENT_VERSION) {
    LogFrom(connection.address(), LogLevel::INFO, "%s: account creation refused, bad request",
            connection.peer());
    return SendCreateResult(connection, CreateResult::UNKNOWN_ERROR);
  }
  if (auto refusal = CreateRefusal(game, name, machineId))
    return SendCreateResult(connection, *refusal);
  if (!game.limits().AdmitCreation(connection.address(), game.now())) {
    ++TheHealth().creationsRefused;
    LogFrom(connection.address(), LogLevel::WARN,
            "%s: account creation refused: too many from this address this hour",
            connection.peer());
    // The limit per address has no code of its own and is answered with the one for machines.
    return SendCreateResult(connection, CreateResult::MACHINE_LIMIT);
  }

  Account account;
  account.name = std::string(name);
  account.classIndex = classIndex;
  account.machineId = machineId;
  account.createdAt = static_cast<int64_t>(std::time(nullptr));
  const ServerOptions& o = game.options();
  // If the start map is missing, the configured cell is kept as it is; ChooseEntry looks for a
  // free cell again at log-in.
  int x = o.startX, y = o.startY;
  if (MapInstance* start = game.world().FindMap(o.startMap))
    FindLanding(*start, o.startX, o.startY, PLAYER_KIND, &x, &y);
  account.character = NewCharacter(classes[classIndex], o.startMap, x, y);
  account.character.silver = o.startSilver;

  AuthJob job;
  job.kind = AuthJob::Kind::HASH;
  job.fingerprint = std::string(fingerprint);
  job.cost = o.hashCost;
  // The callback owns its copy of the account; `mutable` lets FinishCreate write the hash into it.
  job.done = [&game, account](Connection& c, const AuthResult& hashed) mutable {
    FinishCreate(game, c, account, hashed);
  };
  if (!game.SubmitAuth(connection, std::move(job))) {
    ++TheHealth().authQueueFull;
    LogFrom(connection.address(), LogLevel::WARN, "%s: account creation refused: queue full",
            connection.peer());
    SendCreateResult(connection, CreateResult::UNKNOWN_ERROR);
  }
}

void HandleLogin(Game& game, Connection& connection, std::string_view payload) {
  if (connection.player || connection.authPending) return;  // one character per connection
  std::string name(NthField(payload, 1));
  std::string_view fingerprint = NthField(payload, 2);
  std::string_view version = NthField(payload, 3);

  if (version != CLIENT_VERSION) return SendLoginResult(connection, LoginResult::TOO_OLD);
  // A malformed name is not looked up and gets the same answer as an unknown one.
  std::optional<Account> account =
      ValidAccountName(name) ? game.accounts().Find(name) : std::nullopt;
  if (!account) {
    LogFrom(connection.address(), LogLevel::INFO, "%s: log-in refused: no such user",
            connection.peer());
    return SendLoginResult(connection, LoginResult::NO_SUCH_USER);
  }

  AuthJob job;
  job.kind = AuthJob::Kind::VERIFY;
  job.fingerprint = std::string(fingerprint);
  job.storedHash = account->passwordHash;
  // After failures from this address or on this account, the check waits.
  int64_t slot = game.limits().LoginSlot(connection.address(), name, game.now());
  // A slot at 12000 with the clock at 10000 makes the check wait 2000 ms; a slot equal to now
  // means no wait and is not counted as delayed.
  job.delayMs = slot - game.now();
  if (job.delayMs > 0) ++TheHealth().loginsDelayed;
  // Keeps the name rather than the account, since FinishLogin reads the account afresh.
  job.done = [&game, name](Connection& c, const AuthResult& checked) {
    FinishLogin(game, c, name, checked.verified);
  };
  if (!game.SubmitAuth(connection, std::move(job))) {
    ++TheHealth().authQueueFull;
    LogFrom(connection.address(), LogLevel::WARN, "%s: log-in of %s refused: queue full",
            connection.peer(), name.c_str());
    SendLoginResult(connection, LoginResult::UNKNOWN_ERROR);
  }
}

void EndSession(Game& game, Connection& connection) {
  Player* player = connection.player;
  // Makes a second call harmless: after a takeover the old connection has no player left to save.
  if (!player) return;
  LeaveMap(game, *player);
  // Comes after LeaveMap and before RemovePlayer, while the character is still there to read. A
  // failed save is logged and reported, but the player leaves all the same.
  bool saved = game.accounts().SaveCharacter(player->account.id, player->character());
  if (!saved) ARX_LOG_ERROR("%s: could not save %s", connection.peer(), player->name().c_str());
  game.SaveOutcome(saved);
  ARX_LOG_INFO("%s: %s left", connection.peer(), player->name().c_str());
  // Cleared before the removal, so the connection never points at a player the world has let go.
  connection.player = nullptr;
  game.world().RemovePlayer(player);
}

}  // namespace arx::server
