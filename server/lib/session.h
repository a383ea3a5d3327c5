// Before the game: the class list, account creation and log-in; and the end
// of a player's session.
#pragma once

#include <string_view>

#include "lib/game.h"

namespace arx::server {

inline constexpr std::string_view CLIENT_VERSION = "0.90.2SP";

// Result codes of LOGIN_RESULT and CREATE_RESULT.
enum class LoginResult {
  WRONG_PASSWORD_OR_ONLINE = 0,
  ACCEPTED = 1,
  NO_SUCH_USER = 2,
  TOO_OLD = 4,
  BANNED = 5,
  UNKNOWN_ERROR = 9
};
enum class CreateResult {
  NAME_TAKEN = 0,
  CREATED = 1,
  SERVER_FULL = 2,
  MACHINE_LIMIT = 3,
  UNKNOWN_ERROR = 9
};

// Account names as the client lets them be typed: 3 to 25 letters, digits or "_".
bool ValidAccountName(std::string_view name);
// A password fingerprint as the client makes it: 1 to 64 printable bytes.
bool ValidFingerprint(std::string_view fingerprint);

void HandleClassListRequest(Game& game, Connection& connection, std::string_view payload);
void HandleCreateAccount(Game& game, Connection& connection, std::string_view payload);
void HandleLogin(Game& game, Connection& connection, std::string_view payload);

// Saves the player and takes it out of the world.
void EndSession(Game& game, Connection& connection);

}  // namespace arx::server
