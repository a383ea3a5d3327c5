// Everything a message handler works on: the world, the accounts, the
// settings and the current time.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "common/framing.h"
#include "lib/accounts.h"
#include "lib/auth_queue.h"
#include "lib/options.h"
#include "lib/world.h"

namespace arx::server {

class Connection;

class Game {
 public:
  Game(const ServerOptions& options, AccountStore& accounts)
      : options_(options), accounts_(accounts), random_(options.seed) {}

  const ServerOptions& options() const { return options_; }
  AccountStore& accounts() { return accounts_; }
  World& world() { return world_; }

  int64_t now() const { return nowMs_; }
  void SetNow(int64_t nowMs) { nowMs_ = nowMs; }

  // One decoded, in-sequence message from a connection.
  void Handle(Connection& connection, const ClientMessage& message);
  // The connection is gone: the player, if any, is saved and leaves the world.
  void Disconnected(Connection& connection);
  // Saves every player online; false if any save failed.
  bool SaveAll();

  // Slow hashing goes to the queue when there is one (the server's worker
  // thread); without one it runs at once.
  void SetAuthQueue(AuthQueue* queue) { authQueue_ = queue; }
  void SubmitAuth(Connection& connection, AuthJob job);

  // A reusable buffer for frames that go to several receivers.
  std::string& scratch() {
    scratch_.clear();
    return scratch_;
  }

  // Creatures, ground objects, doors and daylight: called on every loop pass.
  void Tick();
  // A whole number in [low, high], from the seeded generator.
  int Roll(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  // Whether the world is in its night part now (maps may still override).
  bool night = false;
  int64_t cycleStartMs = -1;

  // Counters for logs and benchmarks.
  uint64_t messagesHandled = 0;

 private:
  const ServerOptions& options_;
  AccountStore& accounts_;
  World world_;
  AuthQueue* authQueue_ = nullptr;
  int64_t nowMs_ = 0;
  std::mt19937 random_;
  int64_t lastRecoverMs_ = 0;
  std::string scratch_;
};

}  // namespace arx::server
