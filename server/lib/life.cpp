// The world's clockwork, run on every loop pass.
#include <algorithm>

#include "lib/connection.h"
#include "lib/creatures.h"
#include "lib/daylight.h"
#include "lib/doors.h"
#include "lib/game.h"
#include "lib/ground_objects.h"
#include "lib/messages.h"
#include "lib/townsfolk.h"

namespace arx::server {
namespace {

constexpr int64_t RECOVER_EVERY_MS = 6000;

// Health and blood come back slowly on their own.
void Recover(Game& game, Player& player) {
  // The dead do not recover, and neither do players without a connection. The values are raised
  // before they are sent, so the client gets the new figure.
  SavedCharacter& c = player.character();
  if (!player.connection || c.hp <= 0) return;
  std::string& out = player.connection->output();
  if (c.hp < c.maxHp) AppendFrame(out, ServerOp::HP, {++c.hp});
  if (c.blood < c.maxBlood) AppendFrame(out, ServerOp::BLOOD, {++c.blood});
}

}  // namespace

void Game::Tick() {
  for (auto& [number, map] : world_.maps()) {
    TickCreatures(*this, map);
    TickTownsfolk(*this, map);
    TickGroundObjects(*this, map);
    TickDoors(*this, map);
  }
  TickDaylight(*this);
  // All players recover in the same pass, one point each. Restarting from the current time means a
  // late pass gives one point, not several; ten missing points take about a minute.
  if (nowMs_ - lastRecoverMs_ >= RECOVER_EVERY_MS) {
    lastRecoverMs_ = nowMs_;
    for (const auto& player : world_.players()) Recover(*this, *player);
  }
}

}  // namespace arx::server
