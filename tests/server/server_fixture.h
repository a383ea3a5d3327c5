// Runs a real server on a free loopback port, over maps and a database in a
// fresh temporary folder, and speaks to it with probe clients.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "common/map_file.h"
#include "lib/probe_client.h"
#include "lib/server.h"

namespace arx::server::testing {

// An open map: every cell free ground, no exits.
MapFile OpenMap();

// Map 1 (the start): a wall at (12, 10), a game-master cell at (10, 12),
// slow ground (900 ms) at (8, 10), an exit to the right to map 2, and a warp
// cell at (5, 5) leading to map 3 without a landing cell. Map 2 exits left to
// map 1. Map 3 has a warp at (15, 15) back to map 1 that lands on (6, 5).
void WriteTestWorld(const std::string& mapsFolder);

// The next CHARACTER_INFO about the named being; others before it are skipped.
std::optional<Received> InfoOf(ProbeClient& client, const std::string& name, int timeoutMs = 3000);

// Everything the client receives up to the answer to a PURSE request it
// sends now. The server answers one connection in order, so whatever was
// going to reach the client before that request is among them: a test can
// tell that something did not come without waiting a fixed time.
std::deque<Received> UpToBarrier(ProbeClient& client);
bool Got(const std::deque<Received>& messages, ServerOp op);

class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts (or restarts) the server over the same folder and database.
  void StartServer();
  void StopServer();

  std::unique_ptr<ProbeClient> Connect();
  // CREATE_RESULT code for a new account on a fresh connection.
  int Create(const std::string& name, const std::string& fingerprint = "ab1234567890x",
             int classIndex = 0, const std::string& machine = "machine-1");
  // LOGIN_RESULT code; the connection stays open for what follows.
  int Login(ProbeClient& client, const std::string& name,
            const std::string& fingerprint = "ab1234567890x",
            const std::string& version = "0.90.2SP");
  // Creates the account if needed, logs in, and reads the entry messages
  // up to the player's own CHARACTER_INFO. Fails the test on refusal.
  std::unique_ptr<ProbeClient> Enter(const std::string& name);
  // The character id the server gave this player (from its own CHARACTER_INFO).
  int IdOf(const std::string& name) const;
  // Sets the stored position of an account that is offline.
  void PlaceAccount(const std::string& name, int map, int x, int y);

  ServerOptions options;
  std::string folder;
  std::unique_ptr<Server> server;
  std::thread loop;
  std::map<std::string, int> ids;
};

// A game master (Greta at 3,3) and a player (Alice at 6,6) on map 1, and
// Bob on map 2, all in the game.
class GameMasterAndPlayersTest : public ServerTest {
 protected:
  void SetUp() override;
  std::unique_ptr<ProbeClient> greta, alice, bob;
};

}  // namespace arx::server::testing
