// Talking: say, emote, broadcast, tells, the player list and the away flag.
#pragma once

#include <string_view>

#include "lib/game.h"

namespace arx::server {

// Longest chat text passed on; the rest is cut.
inline constexpr size_t MAX_CHAT_TEXT = 200;
inline constexpr std::string_view AWAY_COMMAND = "\\afk";

// Whether a SAY payload is the away switch; a player away comes back by
// acting (EndAway) or by the switch again (ToggleAway).
bool IsAwayCommand(std::string_view payload);
void ToggleAway(Game& game, Player& player);
void EndAway(Game& game, Player& player);

void HandleSay(Game& game, Player& player, std::string_view payload);
void HandleEmote(Game& game, Player& player, std::string_view payload);
void HandleBroadcast(Game& game, Player& player, std::string_view payload);
void HandleTell(Game& game, Player& player, std::string_view payload);
void HandleWho(Game& game, Player& player, std::string_view payload);

}  // namespace arx::server
