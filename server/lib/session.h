// Before the game: the class list, account creation and log-in; and the end
// of a player's session.
#pragma once

#include <string_view>

#include "lib/game.h"

namespace arx::server {

inline constexpr std::string_view kClientVersion = "0.90.2SP";

// Result codes of LOGIN_RESULT and CREATE_RESULT.
enum class LoginResult {
  kWrongPasswordOrOnline = 0,
  kAccepted = 1,
  kNoSuchUser = 2,
  kTooOld = 4,
  kBanned = 5,
  kUnknownError = 9
};
enum class CreateResult {
  kNameTaken = 0,
  kCreated = 1,
  kServerFull = 2,
  kMachineLimit = 3,
  kUnknownError = 9
};

// Account names as the client lets them be typed: 3 to 25 letters, digits or "_".
bool ValidAccountName(std::string_view name);

void HandleClassListRequest(Game& game, Connection& connection, std::string_view payload);
void HandleCreateAccount(Game& game, Connection& connection, std::string_view payload);
void HandleLogin(Game& game, Connection& connection, std::string_view payload);

// Saves the player and takes it out of the world.
void EndSession(Game& game, Connection& connection);

}  // namespace arx::server
