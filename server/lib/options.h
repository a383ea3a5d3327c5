// Server settings from the command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/auth_queue.h"
#include "lib/classes.h"
#include "lib/limits.h"
#include "lib/log.h"
#include "lib/password_hash.h"

namespace arx::server {

struct ServerOptions {
  std::string address = "127.0.0.1";
  int port = 12184;  // 0 picks a free port (tests)
  std::string mapsDir = "./maps";
  std::string databasePath = "./arx-server.db";
  LogLevel logLevel = LogLevel::INFO;
  int64_t maxAccounts = 5000;
  int64_t accountsPerMachine = 0;  // 0 = no limit
  int idleTimeoutMs = 60000;
  int startMap = 5;  // the sample world's town
  int startX = 10;
  int startY = 10;
  // Steps may arrive this much earlier than the character's pace allows,
  // to absorb timer and network jitter.
  int moveToleranceMs = 120;
  // On a busy server what is queued for a connection leaves at most this
  // often, in one send, so the messages of a busy map share a write; a
  // message waits at most this long. 0 sends after every pass.
  int outputTickMs = 50;
  // A crowd stretches that tick so that no more sends than this leave a
  // second (one per connection with output per tick); 0: no limit.
  int sendsPerSecond = 10000;
  HashCost hashCost = HashCost::INTERACTIVE;
  // Seed of everything left to chance (wandering, damage, drops).
  uint32_t seed = 1;
  // Day and night: the world is light for dayMs, then dark for nightMs.
  int64_t dayMs = 15 * 60000;
  int64_t nightMs = 5 * 60000;
  // Guild prices in silver: founding (from the founder's purse), a guild
  // look and the guild hall (from the guild's purse).
  int64_t guildPrice = 500;
  // Silver a new character starts with.
  int64_t startSilver = START_SILVER;
  int64_t guildLookPrice = 50000;
  int64_t guildHallPrice = 20000;
  // The sample world's own ground objects (tests use their own maps).
  bool placeSampleObjects = true;
  // Per-address limits (connections, log-in back-off, creations).
  LimitSettings limits;
  AuthQueueLimits authQueue;
  // A connection that has not logged in this long after opening is closed.
  int64_t loginTimeoutMs = 30000;
  // Lines about one peer address per log interval; the rest are summarised.
  int logBudget = 20;
  int64_t logIntervalMs = 10000;
  // Everyone online is saved this often (changes of ownership at once).
  int64_t saveIntervalMs = 10000;
  // The status line comes this often (0: only on SIGUSR1); with a file
  // named, the figures are written there as well.
  int64_t statusEveryMs = 60000;
  std::string statusFile;
  // The stand-in web host: -1 off, 0 a free port.
  int webPort = -1;
  std::string newsPath;
  // Tests drive the game clock by hand (Server::AdvanceClock) instead of the
  // wall clock; not a command-line option.
  bool manualClock = false;
};

// An administrative action run instead of the server.
struct AdminAction {
  enum class Kind { NONE, MAKE_GM, REMOVE_GM, BAN, UNBAN } kind = Kind::NONE;
  std::string name;
};

struct CommandLine {
  ServerOptions options;
  AdminAction admin;
  bool showHelp = false;
  bool listCrashReports = false;  // print the stored crash reports, then exit
  std::string error;              // non-empty when the command line is wrong
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace arx::server
