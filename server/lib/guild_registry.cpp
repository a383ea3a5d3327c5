/*
 * Holds the guilds in a map ordered by id and finds them by id, by name or by member account; the
 * last two walk the whole map and return the first match. The pointers handed out lead into the
 * map itself and stay valid while other guilds come and go, but not after their own guild is
 * erased or Load is called.
 */
#include "lib/guild_registry.h"

#include <algorithm>

#include "lib/world.h"

namespace arx::server {

void Guilds::Load(std::vector<GuildRecord> records) {
  guilds_.clear();
  invitations.clear();
  for (GuildRecord& guild : records) guilds_[guild.id] = std::move(guild);
}

GuildRecord* Guilds::Find(int64_t id) {
  auto it = guilds_.find(id);
  return it == guilds_.end() ? nullptr : &it->second;
}

GuildRecord* Guilds::FindByName(std::string_view name) {
  for (auto& [id, guild] : guilds_)
    if (SameName(guild.name, name)) return &guild;
  return nullptr;
}

GuildRecord* Guilds::OfAccount(int64_t accountId) {
  for (auto& [id, guild] : guilds_)
    if (MemberOf(guild, accountId)) return &guild;
  return nullptr;
}

GuildRecord& Guilds::Add(GuildRecord guild) {
  int64_t id = guild.id;
  return guilds_[id] = std::move(guild);
}

// The record is destroyed here, so a caller that still needs it must copy it first, as Disband
// does.
void Guilds::Erase(int64_t id) {
  guilds_.erase(id);
  // Other guilds hold plain ids, which would otherwise go on naming a guild that no longer exists.
  for (auto& [other, guild] : guilds_) {
    std::erase(guild.allies, id);
    std::erase(guild.enemies, id);
  }
  std::erase_if(invitations, [id](const auto& entry) { return entry.second.guildId == id; });
}

GuildMemberRecord* MemberOf(GuildRecord& guild, int64_t accountId) {
  for (GuildMemberRecord& member : guild.members)
    if (member.accountId == accountId) return &member;
  return nullptr;
}

}  // namespace arx::server
