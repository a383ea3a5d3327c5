/*
 * Derives day or night from the game clock and tells players what they should see. TickDaylight
 * updates game.night, DarkFor lets the map override it, and ShowDarkness sends the result if it
 * differs from player.darkShown.
 */
#include "lib/daylight.h"

#include "lib/connection.h"
#include "lib/log.h"
#include "lib/messages.h"

namespace arx::server {

bool DarkFor(const Game& game, const MapInstance& map) {
  // Tested first, so a map with both marks set is dark.
  if (map.file.header.weather1 == 1) return true;
  if (map.file.header.weather2 == 1) return false;
  return game.night;
}

void ShowDarkness(Game& game, Player& player, bool force) {
  if (!player.map || !player.connection) return;
  bool dark = DarkFor(game, *player.map);
  if (!force && dark == player.darkShown) return;
  player.darkShown = dark;
  AppendFrame(player.connection->output(), ServerOp::DARKNESS, {dark ? 1 : 0});
}

void TickDaylight(Game& game) {
  const ServerOptions& options = game.options();
  int64_t cycle = options.dayMs + options.nightMs;
  if (game.cycleStartMs < 0) game.cycleStartMs = game.now();
  // With a day of 600 s and a night of 300 s, second 700 is night and second 900 is day again. The
  // tests before the remainder also keep it from dividing by zero.
  bool night =
      options.nightMs > 0 && cycle > 0 && (game.now() - game.cycleStartMs) % cycle >= options.dayMs;
  if (night == game.night) return;
  // Must be set before the loop below, because DarkFor reads it.
  game.night = night;
  ARX_LOG_INFO("%s falls", night ? "night" : "day");
  for (const auto& player : game.world().players()) ShowDarkness(game, *player, false);
}

}  // namespace arx::server
