// Guilds: founding, membership and ranks, the purse, guild chat, relations
// to other guilds, the guild look and the guild hall.
#pragma once

#include <string_view>

#include "lib/game.h"
#include "lib/world.h"

namespace arx::server {

// An invitation is good for this long.
inline constexpr int64_t GUILD_INVITE_MS = 120000;
// The guild panel shows twenty members and ten names in each relation list.
inline constexpr size_t MAX_GUILD_MEMBERS = 20;
inline constexpr size_t MAX_GUILD_RELATIONS = 10;
inline constexpr size_t MIN_GUILD_NAME = 3;
inline constexpr size_t MAX_GUILD_NAME = 20;

// The guild looks a guild may buy, as the client's picker offers them.
inline constexpr int GUILD_LOOKS[] = {1, 2, 3, 4, 5, 9, 11, 12, 20, 27, 36, 43};

// Letters, digits and single inner spaces, 3 to 20 characters; nothing that
// would break the lists and titles the name appears in.
bool ValidGuildName(std::string_view name);

// Fills the player's guild name and look from its membership (at log-in).
void AttachGuild(Game& game, Player& player);

// The guild's name for the player information panel ("" without one).
std::string GuildNameOf(Game& game, const Player& player);

// A character being deleted leaves its guild: a leader's guild passes to
// the highest rank left, or is disbanded when nobody is left. Writes the
// guild inside the caller's transaction; `Apply` then updates who is online.
struct GuildDeparture {
  int64_t guildId = 0;
  bool disband = false;
  GuildRecord after;
};
GuildDeparture PlanDeparture(Game& game, int64_t accountId);
bool StoreDeparture(Game& game, GuildDeparture& departure);
void ApplyDeparture(Game& game, const GuildDeparture& departure, const std::string& name);

void HandleGuildCreate(Game& game, Player& player, std::string_view payload);
void HandleGuildInvite(Game& game, Player& player, std::string_view payload);
void HandleGuildJoin(Game& game, Player& player, std::string_view payload);
void HandleGuildReject(Game& game, Player& player, std::string_view payload);
void HandleGuildLeave(Game& game, Player& player, std::string_view payload);
void HandleGuildKick(Game& game, Player& player, std::string_view payload);
void HandleGuildPromote(Game& game, Player& player, std::string_view payload);
void HandleGuildDemote(Game& game, Player& player, std::string_view payload);
void HandleGuildDisband(Game& game, Player& player, std::string_view payload);
void HandleGuildDeposit(Game& game, Player& player, std::string_view payload);
void HandleGuildChat(Game& game, Player& player, std::string_view payload);
void HandleGuildWho(Game& game, Player& player, std::string_view payload);
void HandleGuildList(Game& game, Player& player, std::string_view payload);
void HandleGuildInfo(Game& game, Player& player, std::string_view payload);
// Pick mode 1 names an ally, 2 an enemy, 3 a guild to drop from both lists.
void HandleGuildPickAlly(Game& game, Player& player, std::string_view payload);
void HandleGuildPickEnemy(Game& game, Player& player, std::string_view payload);
void HandleGuildPickClear(Game& game, Player& player, std::string_view payload);
void HandleGuildBuySprite(Game& game, Player& player, std::string_view payload);

}  // namespace arx::server
