/*
 * Swaps a map of the running server for a fresh copy of its file when a game master asks.
 * HandleGodReloadMap filters the request and queues a password check, whose callback runs
 * FinishReload; that applies the log-in limits, tests the account's rights and calls ReloadMap.
 * ReloadMap tests the new file before it touches the live map, then moves stranded beings and
 * players, and last sends the connected players through map entry again.
 */
#include "lib/map_reload.h"

#include <vector>

#include "common/file_bytes.h"
#include "lib/accounts.h"
#include "lib/cell_rules.h"
#include "lib/connection.h"
#include "lib/creatures.h"
#include "lib/health.h"
#include "lib/log.h"
#include "lib/map_check.h"
#include "lib/messages.h"
#include "lib/presence.h"
#include "lib/session.h"
#include "lib/townsfolk.h"

namespace arx::server {
namespace {

void Answer(Connection& connection, ServerOp op, const std::string& text) {
  AppendFrame(connection.output(), op, {text});
}

// A being on a cell that now stops it goes to the nearest cell it may stand on.
bool Stranded(const MapInstance& map, int x, int y, int kind) {
  // Standing on a warp counts too, even where CellBlocks would let this kind stand.
  return CellBlocks(map.Cell(x, y), kind) || map.WarpAt(x, y) || WarpsOnStep(map.Cell(x, y).kind);
}

// Moves one being (creature or townsperson) off a cell that now stops it.
template <typename Being>
void MoveIfStranded(MapInstance& map, Being& being, int kind) {
  if (!Stranded(map, being.x, being.y, kind)) return;
  int x = being.x, y = being.y;
  // When no landing is found the being stays where it is.
  if (!FindLanding(map, being.x, being.y, kind, &x, &y)) return;
  // The old cell must be given up before x and y are overwritten, as they are the only record here
  // of where the being stood.
  map.RemoveBeing(being.x, being.y);
  being.x = x;
  being.y = y;
  map.AddBeing(x, y);
}

void MoveStrandedBeings(MapInstance& map) {
  for (Creature& creature : map.life.creatures)
    if (creature.alive) MoveIfStranded(map, creature, CREATURE_KIND);
  for (Townsperson& person : map.life.townsfolk) MoveIfStranded(map, person, TOWNSFOLK_KIND);
}

void FinishReload(Game& game, Connection& connection, const std::string& name, int number,
                  bool verified) {
  // Cleared before anything else, so that every way out below leaves the connection able to send
  // another request.
  connection.authPending = false;
  // The account is looked up again because time has passed since the request was queued; the
  // rights and the ban are read from this newer copy.
  const std::optional<Account> account = game.accounts().Find(name);
  if (!account || !verified) {
    game.limits().LoginFailed(connection.address(), name, game.now());
    LogFrom(connection.address(), LogLevel::INFO, "%s: map reload refused: wrong account",
            connection.peer());
    return Answer(connection, ServerOp::ERROR_LINE, "Wrong account name or password.");
  }
  // Comes before the rights test: a right password from someone who is no game master does not
  // count as a failed log-in.
  game.limits().LoginSucceeded(connection.address(), name);
  if (!account->gameMaster || account->banned) {
    ARX_LOG_INFO("%s: map reload by %s refused: not a game master", connection.peer(),
                 account->name.c_str());
    return Answer(connection, ServerOp::ERROR_LINE, "Only game masters may do that.");
  }
  const std::string fault = ReloadMap(game, number);
  if (!fault.empty()) {
    ARX_LOG_WARN("map %d kept: %s", number, fault.c_str());
    return Answer(connection, ServerOp::ERROR_LINE,
                  "Map " + std::to_string(number) + " was not reloaded: " + fault);
  }
  ARX_LOG_INFO("%s reloaded map %d", account->name.c_str(), number);
  Answer(connection, ServerOp::INFO_LINE, "Map " + std::to_string(number) + " reloaded.");
}

}  // namespace

// Every return with a fault comes before the live map is changed, so the old map stays in service.
std::string ReloadMap(Game& game, int number) {
  const std::string path = game.options().mapsDir + "/" + std::to_string(number) + ".map";
  std::string bytes;
  if (!ReadFileBytes(path, MAP_MAX_FILE_BYTES, bytes)) return path + " cannot be read";
  MapFile file;
  if (std::string fault = CheckMapBytes(bytes, &file); !fault.empty()) return fault;
  {
    // A throwaway instance with only its file set lets FindLanding search the new cells, starting
    // from the middle, without touching the live map.
    MapInstance trial;
    trial.file = file;
    int x = 0, y = 0;
    if (!FindLanding(trial, MAP_SIZE / 2, MAP_SIZE / 2, PLAYER_KIND, &x, &y))
      return "no cell of it can be walked on";
  }
  MapInstance* map = game.world().FindMap(number);
  if (!map) {
    game.world().AddMap(number, file);
    map = game.world().FindMap(number);
    PrepareLife(*map);
    return "";
  }
  // Only the file is replaced. The instance stays, with its players and creatures, so pointers to
  // it remain valid.
  map->file = std::move(file);
  // Must follow the swap, since beings are judged by the new cells.
  MoveStrandedBeings(*map);
  // Everyone stands where the new map lets them before anyone is told, so
  // each client learns the others' final places.
  const std::vector<Player*> players = map->players;  // entering reorders the list
  for (Player* player : players) {
    const SavedCharacter& c = player->character();
    if (!Stranded(*map, c.x, c.y, player->kind())) continue;
    int x = c.x, y = c.y;
    if (FindLanding(*map, c.x, c.y, player->kind(), &x, &y)) game.world().MoveOnMap(*player, x, y);
  }
  // Entering again makes each client read the map file anew.
  for (Player* player : players) {
    // Players without a connection were moved like the rest, but have no client to tell.
    if (!player->connection) continue;
    const SavedCharacter& c = player->character();
    EnterMap(game, *player, *map, c.x, c.y);
  }
  return "";
}

void HandleGodReloadMap(Game& game, Connection& connection, std::string_view payload) {
  // Requests that arrive while a check is pending are dropped without an answer.
  if (connection.authPending) return;
  const std::string name(NthField(payload, 1));
  const std::string_view fingerprint = NthField(payload, 2);
  const std::string_view version = NthField(payload, 3);
  const int number = ParseNumber(NthField(payload, 4));
  if (version != CLIENT_VERSION)
    return Answer(connection, ServerOp::ERROR_LINE, "This editor does not fit this server.");
  // An ill-formed name is not looked up and ends in the same answer as an unknown one.
  const std::optional<Account> account =
      ValidAccountName(name) ? game.accounts().Find(name) : std::nullopt;
  if (!account) return Answer(connection, ServerOp::ERROR_LINE, "Wrong account name or password.");
  AuthJob job;
  job.kind = AuthJob::Kind::VERIFY;
  job.fingerprint = std::string(fingerprint);
  job.storedHash = account->passwordHash;
  // LoginSlot gives a time on the game's clock, while the job wants a wait: a slot at 10500 with
  // now at 10000 gives 500 ms.
  job.delayMs = game.limits().LoginSlot(connection.address(), name, game.now()) - game.now();
  // Name and number are copied, because the payload need not outlive this call; the game is held
  // by reference and must outlive the job.
  job.done = [&game, name, number](Connection& c, const AuthResult& checked) {
    FinishReload(game, c, name, number, checked.verified);
  };
  if (!game.SubmitAuth(connection, std::move(job))) {
    ++TheHealth().authQueueFull;
    Answer(connection, ServerOp::ERROR_LINE, "The server is busy; save again in a moment.");
  }
}

}  // namespace arx::server
