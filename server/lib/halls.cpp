/*
 * Reports on guild halls, sells them to guilds and takes them back, and decides who passes a
 * hall's door. No hall stores its owner: a guild's record carries `hall`, zero for none or else
 * the index in HALLS plus one, and OwnerOf searches the guilds for it. A purchase or sale is
 * prepared on a copy of the record, StoreChanged puts the copy in place once it is saved, and then
 * the members online are told. The door check and the info line read those same live records, so
 * they follow a change at once.
 */
#include "lib/halls.h"

#include <iterator>

#include "lib/connection.h"
#include "lib/log.h"
#include "lib/messages.h"
#include "lib/presence.h"

namespace arx::server {
namespace {

constexpr int HALL_COUNT = static_cast<int>(std::size(HALLS));

// The guild owning the hall with this index, or null.
GuildRecord* OwnerOf(Game& game, int index) {
  // `hall` counts from one and `index` from zero, so a guild with hall 1 owns HALLS[0], and a
  // guild without a hall (0) never matches.
  for (auto& [id, guild] : game.guilds().all())
    if (guild.hall == index + 1) return &guild;
  return nullptr;
}

// The leader's own guild, or null with the player told why.
GuildRecord* LedGuild(Game& game, Player& player) {
  GuildRecord* guild = game.guilds().OfAccount(player.account.id);
  if (!guild) {
    Tell(player, ServerOp::ERROR_LINE, "You are not in a guild.");
    return nullptr;
  }
  // MemberOf's result is used unchecked, which relies on OfAccount returning only a guild that
  // lists this account among its members.
  if (MemberOf(*guild, player.account.id)->rank < RANK_LEADER) {
    Tell(player, ServerOp::ERROR_LINE, "Only the guild's leader may do that.");
    return nullptr;
  }
  return guild;
}

// `guild` is the live record and `changed` an edited copy. The save comes first, so after a
// failure the live record still holds the old purse and hall.
bool StoreChanged(Game& game, Player& player, GuildRecord& guild, GuildRecord changed) {
  bool ok = game.accounts().SaveGuild(&changed);
  game.SaveOutcome(ok);
  if (!ok) {
    Tell(player, ServerOp::ERROR_LINE, "The guild could not be saved; nothing has changed.");
    return false;
  }
  guild = std::move(changed);
  return true;
}

void TellMembers(Game& game, const GuildRecord& guild, std::string_view text) {
  for (const GuildMemberRecord& member : guild.members)
    if (Player* online = game.world().FindByAccount(member.accountId))
      Tell(*online, ServerOp::GUILD_CHAT_LINE, text);
}

}  // namespace

// A hall number outside 1 to HALL_COUNT also reads as "None", which keeps the index into HALLS in
// range.
std::string HallNameOf(const GuildRecord& guild) {
  return guild.hall >= 1 && guild.hall <= HALL_COUNT ? HALLS[guild.hall - 1].name : "None";
}

bool HallDoorAdmits(Game& game, Player& player, const MapInstance& map, int x, int y) {
  for (int i = 0; i < HALL_COUNT; ++i) {
    const Hall& hall = HALLS[i];
    if (hall.outsideMap != map.number || hall.doorX != x || hall.doorY != y) continue;
    GuildRecord* owner = OwnerOf(game, i);
    // A hall nobody owns is open to everyone, and game masters pass every hall door.
    if (!owner || MemberOf(*owner, player.account.id) || player.account.gameMaster) return true;
    Tell(player, ServerOp::NOTICE,
         std::string("The ") + hall.name + " is the hall of " + owner->name +
             "; its door opens only for its members.");
    return false;
  }
  return true;
}

void HandleGuildHallInfo(Game& game, Player& player, std::string_view) {
  for (int i = 0; i < HALL_COUNT; ++i) {
    const Hall& hall = HALLS[i];
    // Goes by the map the player stands on, so the answer comes only inside a hall, not at its
    // door.
    if (!player.map || player.map->number != hall.insideMap) continue;
    const GuildRecord* owner = OwnerOf(game, i);
    return Tell(player, ServerOp::INFO_LINE,
                owner
                    ? std::string("This is the ") + hall.name + ", the hall of the guild " +
                          owner->name + "."
                    : std::string("This is the ") + hall.name + ". It is for sale to a guild for " +
                          std::to_string(game.options().guildHallPrice) + " silver.");
  }
  Tell(player, ServerOp::ERROR_LINE, "You are not in a guild hall.");
}

void HandleGuildBuyHall(Game& game, Player& player, std::string_view) {
  GuildRecord* guild = LedGuild(game, player);
  if (!guild) return;
  if (guild->hall != 0) return Tell(player, ServerOp::ERROR_LINE, "Your guild has a hall already.");
  int free = -1;
  // Stops at the first hall without an owner; the player has no choice of hall.
  for (int i = 0; i < HALL_COUNT && free < 0; ++i)
    if (!OwnerOf(game, i)) free = i;
  if (free < 0) return Tell(player, ServerOp::ERROR_LINE, "No guild hall is for sale.");
  const int64_t price = game.options().guildHallPrice;
  if (guild->silver < price)
    return Tell(player, ServerOp::ERROR_LINE,
                std::string("The ") + HALLS[free].name + " costs " + std::to_string(price) +
                    " silver of the guild's purse.");
  GuildRecord changed = *guild;
  changed.silver -= price;
  changed.hall = free + 1;
  if (!StoreChanged(game, player, *guild, std::move(changed))) return;
  ARX_LOG_INFO("guild %s buys the %s", guild->name.c_str(), HALLS[free].name);
  TellMembers(game, *guild, std::string("The guild has bought the ") + HALLS[free].name + ".");
}

// A hall sells back for half its price.
void HandleGuildSellHall(Game& game, Player& player, std::string_view) {
  GuildRecord* guild = LedGuild(game, player);
  if (!guild) return;
  if (guild->hall == 0) return Tell(player, ServerOp::ERROR_LINE, "Your guild has no hall.");
  // The name must be taken before the save, because afterwards the guild's `hall` is 0 and would
  // read as "None".
  const std::string name = HallNameOf(*guild);
  // Half of the price set now, whatever the guild once paid, rounded down: a price of 1001 gives
  // back 500.
  const int64_t back = game.options().guildHallPrice / 2;
  GuildRecord changed = *guild;
  changed.silver += back;
  changed.hall = 0;
  if (!StoreChanged(game, player, *guild, std::move(changed))) return;
  TellMembers(game, *guild,
              "The guild has sold the " + name + " for " + std::to_string(back) + " silver.");
}

}  // namespace arx::server
