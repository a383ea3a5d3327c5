// Guild halls: houses of the sample world a guild can buy from its purse
// and sell back. An owned hall's door lets only the guild's members through.
#pragma once

#include <string>
#include <string_view>

#include "lib/game.h"
#include "lib/world.h"

namespace arx::server {

struct Hall {
  const char* name;
  int outsideMap;
  int doorX, doorY;  // the house's door on the outside map
  int insideMap;
};

// The sample world's Woodcutter's Cabin in Whisperwood.
inline constexpr Hall HALLS[] = {{"Woodcutter's Cabin", 2, 14, 4, 14}};

// What the guild panel shows as the hall: its name, or "None".
std::string HallNameOf(const GuildRecord& guild);

// False, with a NOTICE, when (x, y) of the map is the door of a hall owned
// by a guild the player is not in.
bool HallDoorAdmits(Game& game, Player& player, const MapInstance& map, int x, int y);

void HandleGuildHallInfo(Game& game, Player& player, std::string_view payload);
void HandleGuildBuyHall(Game& game, Player& player, std::string_view payload);
void HandleGuildSellHall(Game& game, Player& player, std::string_view payload);

}  // namespace arx::server
