// The editor's one request to the game server: after a save, have the server
// reload that map, so everyone on it sees the change at once.
#pragma once

#include <string>

#include "lib/edit_session.h"
#include "platform/platform.h"

namespace arx::mapedit {

// Who asks: the game master's account and password fingerprint (never the
// password itself), and where the server is.
struct ServerLogin {
  std::string account;
  std::string fingerprint;
  std::string host;
  int port = 0;
};

constexpr int RELOAD_ANSWER_MS = 15000;

// Sends GOD_RELOAD_MAP on a connection of its own and waits for the server's
// answer line; the line to show the user.
Message RequestReload(Tcp& tcp, Clock& clock, const ServerLogin& login, int mapNumber,
                      int answerMs = RELOAD_ANSWER_MS);

// Reads the password from the environment variable the client set, clears
// the variable and the copy, and returns the login; the fingerprint is empty
// when there was no password.
ServerLogin LoginFromEnvironment(const std::string& account, const std::string& host, int port);

}  // namespace arx::mapedit
