// Every guild of the world, held in memory and written through to the
// database on each change; and the invitations waiting for an answer.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "lib/accounts.h"

namespace arx::server {

// Ranks, lowest first; a higher rank may act on a lower one.
enum GuildRank { RANK_MEMBER = 0, RANK_OFFICER = 1, RANK_LEADER = 2 };

struct GuildInvitation {
  int64_t guildId = 0;
  int64_t expiresAtMs = 0;
};

class Guilds {
 public:
  void Load(std::vector<GuildRecord> records);

  GuildRecord* Find(int64_t id);
  GuildRecord* FindByName(std::string_view name);
  // The guild the account belongs to, or null.
  GuildRecord* OfAccount(int64_t accountId);
  std::map<int64_t, GuildRecord>& all() { return guilds_; }

  // Adds a guild just stored (its id set).
  GuildRecord& Add(GuildRecord guild);
  // Forgets the guild, its members' places and every relation to it.
  void Erase(int64_t id);

  std::map<int64_t, GuildInvitation> invitations;  // by invited account

 private:
  std::map<int64_t, GuildRecord> guilds_;
};

// The member entry of the account in the guild, or null.
GuildMemberRecord* MemberOf(GuildRecord& guild, int64_t accountId);

}  // namespace arx::server
