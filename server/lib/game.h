// Everything a message handler works on: the world, the accounts, the
// settings and the current time.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "common/framing.h"
#include "lib/accounts.h"
#include "lib/auth_queue.h"
#include "lib/guild_registry.h"
#include "lib/limits.h"
#include "lib/options.h"
#include "lib/world.h"

namespace arx::server {

class Connection;

class Game {
 public:
  Game(const ServerOptions& options, AccountStore& accounts)
      : options_(options), accounts_(accounts), limits_(options.limits), random_(options.seed) {}

  const ServerOptions& options() const { return options_; }
  AccountStore& accounts() { return accounts_; }
  World& world() { return world_; }
  Guilds& guilds() { return guilds_; }
  AddressLimits& limits() { return limits_; }

  int64_t now() const { return nowMs_; }
  void SetNow(int64_t nowMs) { nowMs_ = nowMs; }

  // One decoded, in-sequence message from a connection.
  void Handle(Connection& connection, const ClientMessage& message);
  // The connection is gone: the player, if any, is saved and leaves the world.
  void Disconnected(Connection& connection);
  // Saves every player online in one transaction; false if it failed.
  bool SaveAll();
  // Commits a change of ownership at once: the characters of every party
  // and the ground item added or taken, in one transaction.
  bool CommitNow(std::initializer_list<Player*> players, GroundRecord* added = nullptr,
                 int64_t removedGroundId = 0);
  // The same, with more written in the transaction (a guild's purse).
  bool CommitWith(std::initializer_list<Player*> players, const std::function<bool()>& alsoInside);
  // Every save reports here. The first failure tells everyone online and
  // stops new log-ins; the first success after failures undoes that.
  void SaveOutcome(bool ok);
  bool savesFailing() const { return savesFailing_; }

  // Slow hashing goes to the queue when there is one (the server's worker
  // thread); without one it runs at once. False when the queue is full.
  void SetAuthQueue(AuthQueue* queue) { authQueue_ = queue; }
  AuthQueue* authQueue() { return authQueue_; }
  bool SubmitAuth(Connection& connection, AuthJob job);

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
  Guilds guilds_;
  AddressLimits limits_;
  bool savesFailing_ = false;
  AuthQueue* authQueue_ = nullptr;
  int64_t nowMs_ = 0;
  std::mt19937 random_;
  int64_t lastRecoverMs_ = 0;
  std::string scratch_;
};

}  // namespace arx::server
