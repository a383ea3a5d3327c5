#pragma once
// Opening the game connection, and the attempts that bring a lost one back in
// the game.

#include <cstdint>

namespace arx {

// Opens the game connection to `session.serverHost`, closing an older one
// first (a new connection never leaves the old one dangling). False, with no
// connection, when the server cannot be reached.
bool OpenGameConnection();

// Run once per main-loop pass in the game: starts the attempt that is due,
// follows its connect without waiting for it, sends LOGIN with the name and
// fingerprint held for this run once connected, and counts a failed connect or
// a log-in the server leaves unanswered as a failed attempt.
void ReconnectStep(uint32_t now);

}  // namespace arx
