// Per-address limits that keep one machine from crowding out the others:
// open connections, log-in attempts after failures, and account creations.
// Times are the game clock's milliseconds; nothing here reads a clock.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace arx::server {

struct LimitSettings {
  size_t maxConnections = 4096;
  // One address may hold this many connections at once.
  size_t connectionsPerAddress = 32;
  // The last this many slots of maxConnections go only to addresses that
  // hold no connection yet, so a newcomer can always log in.
  size_t reservedSlots = 256;
  // Delay before the next log-in attempt after the first failure; it
  // doubles with every further failure, up to loginBackoffMaxMs.
  int64_t loginBackoffMs = 500;
  int64_t loginBackoffMaxMs = 30000;
  // Accounts one address may create in an hour; 0 = no limit.
  int creationsPerHour = 5;
};

class AddressLimits {
 public:
  explicit AddressLimits(const LimitSettings& settings) : settings_(settings) {}

  // Whether a new connection from the address may be kept, given how many
  // are open in all; counts it when so.
  bool AdmitConnection(const std::string& address, size_t openInAll);
  void ConnectionClosed(const std::string& address);
  size_t ConnectionsFrom(const std::string& address) const;

  // When a log-in attempt on the account from the address may be checked:
  // `now` or later. Reserves that moment, so attempts queued together are
  // still spaced out.
  int64_t LoginSlot(const std::string& address, std::string_view account, int64_t now);
  // A failed check makes the next wait longer; a success clears both.
  void LoginFailed(const std::string& address, std::string_view account, int64_t now);
  void LoginSucceeded(const std::string& address, std::string_view account);

  // Whether the address may create another account now; counts it when so.
  bool AdmitCreation(const std::string& address, int64_t now);

  // Drops the records of addresses and accounts quiet for a long time.
  void Forget(int64_t now);

 private:
  struct Backoff {
    int failures = 0;
    int64_t readyAtMs = 0;
    int64_t lastFailureMs = 0;
  };
  int64_t Delay(int failures) const;
  static std::string AccountKey(std::string_view account);

  LimitSettings settings_;
  std::unordered_map<std::string, size_t> connections_;
  std::unordered_map<std::string, Backoff> addressBackoff_;
  std::unordered_map<std::string, Backoff> accountBackoff_;
  std::unordered_map<std::string, std::deque<int64_t>> creations_;
};

}  // namespace arx::server
