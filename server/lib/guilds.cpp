/*
 * Handles everything players do with guilds, from founding and inviting to ranks, relations, the
 * purse and disbanding. To change a guild, a handler alters a copy, has it written to the database
 * and only then puts it in place of the registry's record, so a failed write leaves memory as it
 * was. After that the members are told and changed titles and looks are shown on the map.
 * OwnGuild, GuildWithRank and NamedMember tell the player why when they return null, so their
 * callers just return. A departure runs through PlanDeparture, StoreDeparture and ApplyDeparture,
 * in that order.
 */
#include "lib/guilds.h"

#include <algorithm>
#include <cctype>

#include "lib/chat.h"
#include "lib/connection.h"
#include "lib/halls.h"
#include "lib/log.h"
#include "lib/messages.h"
#include "lib/presence.h"

namespace arx::server {
namespace {

// Indexed by rank, so the order must follow GuildRank.
constexpr const char* RANK_NAMES[] = {"Member", "Officer", "Leader"};

// Removes spaces at both ends and nothing else; spaces inside stay, and text made only of spaces
// becomes empty.
std::string Trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

void Refuse(Player& player, std::string_view why) { Tell(player, ServerOp::ERROR_LINE, why); }

// The player's guild and own entry in it; refused with a line when none.
GuildRecord* OwnGuild(Game& game, Player& player, GuildMemberRecord** self = nullptr) {
  GuildRecord* guild = game.guilds().OfAccount(player.account.id);
  if (!guild) {
    Refuse(player, "You are not in a guild.");
    return nullptr;
  }
  // The entry points into the guild's own member list, so it is good only until that list is
  // changed or replaced.
  if (self) *self = MemberOf(*guild, player.account.id);
  return guild;
}

// The own guild when the player's rank is at least `rank`.
GuildRecord* GuildWithRank(Game& game, Player& player, int rank, GuildMemberRecord** self) {
  GuildRecord* guild = OwnGuild(game, player, self);
  if (!guild) return nullptr;
  // Ranks compare as numbers: asking for RANK_OFFICER, 1, lets officers and the leader, 2, through
  // and turns members, 0, away. The rank is read through self, so callers must pass a place for
  // it.
  if ((*self)->rank < rank) {
    Refuse(player, rank == RANK_LEADER ? "Only the guild's leader may do that."
                                       : "Only the guild's leader and officers may do that.");
    return nullptr;
  }
  return guild;
}

// A line to every member online (guild notices share the guild chat colour).
void TellGuild(Game& game, const GuildRecord& guild, std::string_view text) {
  // The frame is built once for all receivers. Since this clears the shared buffer, the text
  // passed in must not lie in it.
  std::string& frame = game.scratch();
  AppendFrame(frame, ServerOp::GUILD_CHAT_LINE, {text});
  for (const GuildMemberRecord& member : guild.members)
    if (Player* online = game.world().FindByAccount(member.accountId)) SendTo(*online, frame);
}

// Shows the player's new title and look to everyone on its map.
void ShowGuildChange(Game& game, Player& player, const GuildRecord* guild) {
  const std::string name = guild ? guild->name : std::string();
  const int look = guild ? guild->sprite : 0;
  // Compared with what the player showed until now, so a call that changes nothing sends nothing
  // and a bought look sends no title.
  const bool titleChanged = name != player.guildName;
  const bool lookChanged = look != player.guildLook;
  // Set before the frames are built, because the title and the shown sprite are worked out from
  // the player. Being ahead of the map test, it also reaches a player who is on no map at the
  // moment.
  player.guildName = name;
  player.guildLook = look;
  if (!player.map) return;
  if (titleChanged) {
    std::string& frame = game.scratch();
    AppendFrame(frame, ServerOp::CHARACTER_TITLE, {player.id, TitleOf(player)});
    SendToMap(*player.map, nullptr, frame);
  }
  if (lookChanged) {
    std::string& frame = game.scratch();
    AppendFrame(frame, ServerOp::CHARACTER_SPRITE, {player.id, player.shownSprite()});
    SendToMap(*player.map, nullptr, frame);
  }
}

// An account that is not online has no player to refresh, so nothing is done for it.
void ShowGuildChange(Game& game, int64_t accountId, const GuildRecord* guild) {
  if (Player* online = game.world().FindByAccount(accountId)) ShowGuildChange(game, *online, guild);
}

// Writes the guild; on failure the caller's copy is not taken over.
bool Store(Game& game, GuildRecord& changed) {
  bool ok = game.accounts().SaveGuild(&changed);
  // Successes are reported as well as failures, since a success is what ends the state of failing
  // saves.
  game.SaveOutcome(ok);
  return ok;
}

// Stores a changed copy and, when that worked, takes it over.
bool Replace(Game& game, Player& player, GuildRecord& guild, GuildRecord changed) {
  if (!Store(game, changed)) {
    Refuse(player, "The guild could not be saved; nothing has changed.");
    return false;
  }
  // Here the change reaches the registry, as `guild` is its own record. The old member list goes
  // with it, so pointers taken into it earlier, such as self or target in the handlers, must not
  // be used after a successful call. The guild pointer itself stays good.
  guild = std::move(changed);
  return true;
}

std::string NamesOf(Game& game, const std::vector<int64_t>& ids) {
  std::string out;
  for (int64_t id : ids) {
    const GuildRecord* other = game.guilds().Find(id);
    // Skipping comes before the comma, so an unknown id leaves no empty entry: with 4, 9 and 7
    // where 9 is gone, the result is two names and one comma.
    if (!other) continue;
    if (!out.empty()) out += ',';
    out += other->name;
  }
  return out;
}

void SendDetails(Game& game, Player& player, const GuildRecord& guild) {
  if (!player.connection) return;
  std::string members;
  for (const GuildMemberRecord& member : guild.members) {
    if (!members.empty()) members += ',';
    // The rank comes from the database as a plain number; the clamp keeps an odd value from
    // reading outside RANK_NAMES.
    members += member.name + "-" + RANK_NAMES[std::clamp(member.rank, 0, 2)];
  }
  AppendFrame(player.connection->output(), ServerOp::GUILD_DETAILS,
              {guild.name, HallNameOf(guild), guild.silver, guild.sprite, members,
               NamesOf(game, guild.allies), NamesOf(game, guild.enemies)});
}

// The guild member named in field 1, or null with the player told why.
GuildMemberRecord* NamedMember(Player& player, GuildRecord& guild, std::string_view payload) {
  const std::string name = Trimmed(NthField(payload, 1));
  for (GuildMemberRecord& member : guild.members)
    if (SameName(member.name, name)) return &member;
  Refuse(player, name.empty() ? "Choose a member first." : name + " is not in your guild.");
  return nullptr;
}

// A leader going leaves the guild to the highest rank left, the longest
// standing first; nobody left means the guild ends.
void RemoveMember(GuildRecord& guild, int64_t accountId) {
  // Works on whatever record it is given and saves nothing; callers hand it a copy. An account
  // that is not in the list changes nothing.
  auto it = std::find_if(guild.members.begin(), guild.members.end(),
                         [&](const GuildMemberRecord& m) { return m.accountId == accountId; });
  if (it == guild.members.end()) return;
  // Read now, because the erase makes the iterator invalid.
  const bool wasLeader = it->rank == RANK_LEADER;
  guild.members.erase(it);
  if (!wasLeader || guild.members.empty()) return;
  // Of equal ranks max_element returns the first, so the order of the list settles ties. With a
  // member, then officer B, then officer C left, B becomes the leader.
  auto heir = std::max_element(
      guild.members.begin(), guild.members.end(),
      [](const GuildMemberRecord& a, const GuildMemberRecord& b) { return a.rank < b.rank; });
  heir->rank = RANK_LEADER;
}

void Disband(Game& game, GuildRecord& guild) {
  // Erasing destroys the record that `guild` refers to, so the farewell and the roster come from a
  // copy. Only memory is changed here: the database row must have been deleted before.
  const GuildRecord gone = guild;
  game.guilds().Erase(gone.id);
  TellGuild(game, gone, "The guild " + gone.name + " has been disbanded.");
  for (const GuildMemberRecord& member : gone.members)
    ShowGuildChange(game, member.accountId, nullptr);
  ARX_LOG_INFO("guild %s disbanded", gone.name.c_str());
}

// Relations: pick mode 1 allies, 2 enemies, 3 neither.
enum class Relation { ALLY, ENEMY, NONE };

// A relation is one-sided. Only the player's own guild is changed and told; the lists of the other
// guild stay as they are.
void SetRelation(Game& game, Player& player, std::string_view payload, Relation relation) {
  GuildMemberRecord* self = nullptr;
  GuildRecord* guild = GuildWithRank(game, player, RANK_OFFICER, &self);
  if (!guild) return;
  const std::string name = Trimmed(NthField(payload, 1));
  GuildRecord* other = game.guilds().FindByName(name);
  if (!other) return Refuse(player, "There is no guild called " + name + ".");
  if (other->id == guild->id) return Refuse(player, "That is your own guild.");
  GuildRecord changed = *guild;
  // Taking the other guild out of both lists first keeps it from ever being ally and enemy at
  // once. It also lets a guild be named again as an ally while that list is full, since its old
  // entry no longer counts.
  std::erase(changed.allies, other->id);
  std::erase(changed.enemies, other->id);
  std::vector<int64_t>* list = relation == Relation::ALLY    ? &changed.allies
                               : relation == Relation::ENEMY ? &changed.enemies
                                                             : nullptr;
  // For NONE there is no list, and the two removals above were the whole change.
  if (list) {
    if (list->size() >= MAX_GUILD_RELATIONS)
      return Refuse(player, "Your guild cannot name more than ten such guilds.");
    list->push_back(other->id);
  }
  const std::string otherName = other->name;
  if (!Replace(game, player, *guild, std::move(changed))) return;
  const std::string what = relation == Relation::ALLY ? " now counts " + otherName + " as allies."
                           : relation == Relation::ENEMY
                               ? " now counts " + otherName + " as enemies."
                               : " no longer counts " + otherName + " as allies or enemies.";
  TellGuild(game, *guild, guild->name + what);
  SendDetails(game, player, *guild);
}

}  // namespace

bool ValidGuildName(std::string_view name) {
  if (name.size() < MIN_GUILD_NAME || name.size() > MAX_GUILD_NAME) return false;
  if (name.front() == ' ' || name.back() == ' ') return false;
  char previous = 0;
  for (char c : name) {
    // isalnum is undefined for negative values, which a plain char may have, hence the cast.
    const bool letter = std::isalnum(static_cast<unsigned char>(c)) != 0;
    // This also keeps commas out of names, which SendDetails needs, as it joins guild names with
    // them.
    if (!letter && c != ' ') return false;
    if (c == ' ' && previous == ' ') return false;
    previous = c;
  }
  return true;
}

// Only fills in the two fields and sends no frame, unlike ShowGuildChange, so anyone already
// seeing the character learns nothing from it.
void AttachGuild(Game& game, Player& player) {
  const GuildRecord* guild = game.guilds().OfAccount(player.account.id);
  player.guildName = guild ? guild->name : std::string();
  player.guildLook = guild ? guild->sprite : 0;
}

// Asks the registry and not player.guildName, so the answer does not depend on that copy being up
// to date.
std::string GuildNameOf(Game& game, const Player& player) {
  const GuildRecord* guild = game.guilds().OfAccount(player.account.id);
  return guild ? guild->name : std::string();
}

// Works out on a copy what the guild would be without the account and changes nothing yet. For an
// account without a guild the plan comes back untouched, and StoreDeparture counts a guildId of 0
// as success.
GuildDeparture PlanDeparture(Game& game, int64_t accountId) {
  GuildDeparture departure;
  GuildRecord* guild = game.guilds().OfAccount(accountId);
  if (!guild) return departure;
  departure.guildId = guild->id;
  departure.after = *guild;
  RemoveMember(departure.after, accountId);
  // When the last member goes, the guild goes too; otherwise RemoveMember has already named a new
  // leader where one was needed.
  departure.disband = departure.after.members.empty();
  return departure;
}

// Touches only the database, and leaves calling SaveOutcome to the caller. It can also run inside
// a transaction that is already open, because SaveGuild joins one.
bool StoreDeparture(Game& game, GuildDeparture& departure) {
  if (departure.guildId == 0) return true;
  return departure.disband ? game.accounts().DeleteGuild(departure.guildId)
                           : game.accounts().SaveGuild(&departure.after);
}

// To be called only once StoreDeparture has succeeded. The planned copy replaces the whole record,
// so any change made to the guild between planning and applying would be lost.
void ApplyDeparture(Game& game, const GuildDeparture& departure, const std::string& name) {
  GuildRecord* guild = game.guilds().Find(departure.guildId);
  if (!guild) return;
  if (departure.disband) return Disband(game, *guild);
  *guild = departure.after;
  // Sent after the roster is replaced, so the one who left does not receive this line.
  TellGuild(game, *guild, name + " has left the guild.");
}

void HandleGuildCreate(Game& game, Player& player, std::string_view payload) {
  // The limit given to CleanText lies above the longest allowed name, leaving room for outer
  // spaces and for ValidGuildName to turn down a name that is too long.
  const std::string name = Trimmed(CleanText(NthField(payload, 1), MAX_GUILD_NAME + 16));
  if (!ValidGuildName(name))
    return Refuse(player, "A guild name is 3 to 20 letters, digits and single spaces.");
  if (game.guilds().OfAccount(player.account.id))
    return Refuse(player, "You are already in a guild.");
  if (game.guilds().FindByName(name))
    return Refuse(player, "There is already a guild called " + name + ".");
  const int64_t price = game.options().guildPrice;
  SavedCharacter& c = player.character();
  if (c.silver < price)
    return Refuse(player, "Founding a guild costs " + std::to_string(price) + " silver.");
  GuildRecord guild;
  guild.name = name;
  guild.members.push_back({player.account.id, player.name(), RANK_LEADER});
  // The price is taken before the commit, so the character is saved with the smaller purse in the
  // same transaction that stores the guild. If that fails, the silver is given back and the
  // unsaved guild is dropped.
  c.silver -= price;
  if (!game.CommitWith({&player}, [&] { return game.accounts().SaveGuild(&guild); })) {
    c.silver += price;
    return Refuse(player, "The guild could not be saved; nothing has changed.");
  }
  // SaveGuild has set the id by now, and Add files the guild under it. The local record has been
  // moved from, so the rest of the function uses `stored`.
  GuildRecord& stored = game.guilds().Add(std::move(guild));
  // An invitation still waiting is of no use to somebody who has a guild.
  game.guilds().invitations.erase(player.account.id);
  ARX_LOG_INFO("%s founds the guild %s", player.name().c_str(), stored.name.c_str());
  Tell(player, ServerOp::GUILD_CHAT_LINE,
       "You have founded the guild " + stored.name + " for " + std::to_string(price) + " silver.");
  ShowGuildChange(game, player, &stored);
}

void HandleGuildInvite(Game& game, Player& player, std::string_view payload) {
  GuildMemberRecord* self = nullptr;
  GuildRecord* guild = GuildWithRank(game, player, RANK_OFFICER, &self);
  if (!guild) return;
  const std::string name = Trimmed(NthField(payload, 1));
  Player* invitee = game.world().FindByName(name);
  if (!invitee || !invitee->map) return Refuse(player, name + " is not online.");
  if (invitee == &player) return Refuse(player, "You are in your guild already.");
  if (game.guilds().OfAccount(invitee->account.id))
    return Refuse(player, invitee->name() + " is already in a guild.");
  if (guild->members.size() >= MAX_GUILD_MEMBERS) return Refuse(player, "Your guild is full.");
  // There is one place per invited account, so a newer invitation replaces the one waiting, even
  // when it comes from another guild.
  game.guilds().invitations[invitee->account.id] = {guild->id, game.now() + GUILD_INVITE_MS};
  ARX_LOG_INFO("%s invites %s to %s", player.name().c_str(), invitee->name().c_str(),
               guild->name.c_str());
  Tell(*invitee, ServerOp::GUILD_INVITED, guild->name);
  Tell(player, ServerOp::GUILD_CHAT_LINE,
       "You have invited " + invitee->name() + " to join " + guild->name + ".");
}

void HandleGuildJoin(Game& game, Player& player, std::string_view) {
  auto& invitations = game.guilds().invitations;
  auto it = invitations.find(player.account.id);
  // The last moment still counts: with expiresAtMs at 5000, joining works at 5000 and is refused
  // at 5001. An invitation found to be too old is removed on the spot.
  if (it == invitations.end() || game.now() > it->second.expiresAtMs) {
    if (it != invitations.end()) invitations.erase(it);
    return Refuse(player, "You have no guild invitation waiting.");
  }
  GuildRecord* guild = game.guilds().Find(it->second.guildId);
  // The guild is looked up first because this invalidates the iterator. The invitation is used up
  // even if joining is refused or the save fails below.
  invitations.erase(it);
  if (!guild) return Refuse(player, "That guild is no more.");
  if (game.guilds().OfAccount(player.account.id))
    return Refuse(player, "You are already in a guild.");
  // Tested again although inviting tested it too, since the guild may have filled up in the
  // meantime.
  if (guild->members.size() >= MAX_GUILD_MEMBERS) return Refuse(player, "That guild is full.");
  GuildRecord changed = *guild;
  changed.members.push_back({player.account.id, player.name(), RANK_MEMBER});
  if (!Replace(game, player, *guild, std::move(changed))) return;
  ARX_LOG_INFO("%s joins the guild %s", player.name().c_str(), guild->name.c_str());
  TellGuild(game, *guild, player.name() + " has joined the guild.");
  // The pointer is still good, because Replace assigned the new contents to the same record.
  ShowGuildChange(game, player, guild);
}

void HandleGuildReject(Game& game, Player& player, std::string_view) {
  auto& invitations = game.guilds().invitations;
  auto it = invitations.find(player.account.id);
  // Without an invitation there is no reply. The expiry time is not looked at, so an old
  // invitation can still be declined.
  if (it == invitations.end()) return;
  GuildRecord* guild = game.guilds().Find(it->second.guildId);
  invitations.erase(it);
  Tell(player, ServerOp::INFO_LINE, "You have declined the invitation.");
  if (guild) TellGuild(game, *guild, player.name() + " has declined the invitation.");
}

void HandleGuildLeave(Game& game, Player& player, std::string_view) {
  GuildRecord* guild = OwnGuild(game, player);
  if (!guild) return;
  GuildDeparture departure = PlanDeparture(game, player.account.id);
  bool ok = StoreDeparture(game, departure);
  game.SaveOutcome(ok);
  if (!ok) return Refuse(player, "The guild could not be saved; nothing has changed.");
  // Copied now, because applying the departure may disband the guild and destroy the record.
  const std::string guildName = guild->name;
  ApplyDeparture(game, departure, player.name());
  Tell(player, ServerOp::GUILD_CHAT_LINE, "You have left " + guildName + ".");
  // After a disbanding this finds nothing left to change, as Disband has refreshed the player
  // already. Otherwise it is what takes the guild's title and look away.
  ShowGuildChange(game, player, nullptr);
}

void HandleGuildKick(Game& game, Player& player, std::string_view payload) {
  GuildMemberRecord* self = nullptr;
  GuildRecord* guild = GuildWithRank(game, player, RANK_OFFICER, &self);
  if (!guild) return;
  GuildMemberRecord* target = NamedMember(player, *guild, payload);
  if (!target) return;
  if (target->accountId == player.account.id)
    return Refuse(player, "Leave the guild instead of kicking yourself.");
  // The rank must be strictly lower: an officer, 1, may kick a member, 0, but not another officer,
  // while the leader, 2, may kick both.
  if (target->rank >= self->rank)
    return Refuse(player, "You may only kick members of a lower rank.");
  // Id and name are copied because Replace discards the list that target points into.
  const int64_t kicked = target->accountId;
  const std::string kickedName = target->name;
  GuildRecord changed = *guild;
  RemoveMember(changed, kicked);
  if (!Replace(game, player, *guild, std::move(changed))) return;
  TellGuild(game, *guild, kickedName + " has been kicked from the guild by " + player.name() + ".");
  // The roster no longer holds this player, so the guild's line above did not reach them and they
  // get one of their own.
  if (Player* online = game.world().FindByAccount(kicked)) {
    Tell(*online, ServerOp::GUILD_CHAT_LINE, "You have been kicked from " + guild->name + ".");
    ShowGuildChange(game, *online, nullptr);
  }
}

// Promotion makes a member an officer; promoting an officer hands the
// leadership over, and the old leader stays on as an officer.
void HandleGuildPromote(Game& game, Player& player, std::string_view payload) {
  GuildMemberRecord* self = nullptr;
  GuildRecord* guild = GuildWithRank(game, player, RANK_LEADER, &self);
  if (!guild) return;
  GuildMemberRecord* target = NamedMember(player, *guild, payload);
  if (!target) return;
  // Refusing here also keeps the rank worked out below from going past RANK_LEADER.
  if (target->rank == RANK_LEADER) return Refuse(player, "You lead the guild already.");
  GuildRecord changed = *guild;
  // Both pointers lead into the registry's list. Turning them into positions lets the copy be
  // changed in the same places while the original stays as it is until the save succeeds.
  const size_t index = target - guild->members.data();
  const size_t selfIndex = self - guild->members.data();
  int newRank = changed.members[index].rank + 1;
  changed.members[index].rank = newRank;
  // Keeps the guild at one leader: as the officer goes from 1 to 2, the old leader goes from 2 to
  // 1, and both are stored in the same save.
  if (newRank == RANK_LEADER) changed.members[selfIndex].rank = RANK_OFFICER;
  const std::string name = changed.members[index].name;
  if (!Replace(game, player, *guild, std::move(changed))) return;
  TellGuild(game, *guild,
            newRank == RANK_LEADER ? name + " now leads the guild."
                                   : name + " has been promoted to Officer.");
}

void HandleGuildDemote(Game& game, Player& player, std::string_view payload) {
  GuildMemberRecord* self = nullptr;
  GuildRecord* guild = GuildWithRank(game, player, RANK_LEADER, &self);
  if (!guild) return;
  GuildMemberRecord* target = NamedMember(player, *guild, payload);
  if (!target) return;
  // Demoting the leader would leave the guild with nobody able to promote, demote or disband.
  if (target == self) return Refuse(player, "Promote another member to hand the guild over.");
  if (target->rank == RANK_MEMBER)
    return Refuse(player, target->name + " holds the lowest rank already.");
  GuildRecord changed = *guild;
  // The leader and plain members have been turned away, so the target is an officer and this is a
  // single step down.
  changed.members[target - guild->members.data()].rank = RANK_MEMBER;
  const std::string name = target->name;
  if (!Replace(game, player, *guild, std::move(changed))) return;
  TellGuild(game, *guild, name + " has been demoted to Member.");
}

void HandleGuildDisband(Game& game, Player& player, std::string_view) {
  GuildMemberRecord* self = nullptr;
  GuildRecord* guild = GuildWithRank(game, player, RANK_LEADER, &self);
  if (!guild) return;
  // The row is deleted first, because Disband destroys the record in memory and that cannot be
  // taken back.
  bool ok = game.accounts().DeleteGuild(guild->id);
  game.SaveOutcome(ok);
  if (!ok) return Refuse(player, "The guild could not be saved; nothing has changed.");
  Disband(game, *guild);
}

void HandleGuildDeposit(Game& game, Player& player, std::string_view payload) {
  GuildRecord* guild = OwnGuild(game, player);
  if (!guild) return;
  const int64_t amount = ParseNumber(NthField(payload, 1));
  SavedCharacter& c = player.character();
  // A negative amount would pass the next test and move silver out of the guild's purse into the
  // player's pack.
  if (amount <= 0) return Refuse(player, "Deposit at least one silver.");
  if (amount > c.silver)
    return Refuse(player, "You carry only " + std::to_string(c.silver) + " silver.");
  GuildRecord changed = *guild;
  changed.silver += amount;
  // The pack is changed directly and must be restored on failure, while the guild is changed only
  // in the copy. Depositing 30 from a pack of 80 into a purse of 200 gives 50 and 230, or 80 and
  // 200 again if the commit fails.
  c.silver -= amount;
  // The purse and the pack change together or not at all.
  if (!game.CommitWith({&player}, [&] { return game.accounts().SaveGuild(&changed); })) {
    c.silver += amount;
    return Refuse(player, "The guild could not be saved; nothing has changed.");
  }
  *guild = std::move(changed);
  TellGuild(game, *guild,
            player.name() + " has deposited " + std::to_string(amount) +
                " silver; the purse holds " + std::to_string(guild->silver) + ".");
}

void HandleGuildChat(Game& game, Player& player, std::string_view payload) {
  GuildRecord* guild = OwnGuild(game, player);
  if (!guild) return;
  // The payload is taken whole and not split into fields.
  std::string text = Trimmed(CleanText(payload, MAX_CHAT_TEXT));
  // A message with nothing left after cleaning and trimming is dropped without a reply.
  if (text.empty()) return;
  ARX_LOG_DEBUG("%s talks to the guild %s", player.name().c_str(), guild->name.c_str());
  TellGuild(game, *guild, "[" + guild->name + "] " + player.name() + ": " + text);
}

void HandleGuildWho(Game& game, Player& player, std::string_view) {
  GuildRecord* guild = OwnGuild(game, player);
  if (!guild || !player.connection) return;
  std::string lines = "- " + guild->name + " Online -";
  int count = 0;
  for (const GuildMemberRecord& member : guild->members) {
    const Player* online = game.world().FindByAccount(member.accountId);
    // Someone found by account but on no map is left out of the list and the count, yet still
    // belongs to the total: the last row may read 2 of 5.
    if (!online || !online->map) continue;
    lines += FIELD_SEPARATOR;
    lines += member.name + " (" + RANK_NAMES[std::clamp(member.rank, 0, 2)] + ")";
    ++count;
  }
  lines += FIELD_SEPARATOR;
  lines +=
      std::to_string(count) + " of " + std::to_string(guild->members.size()) + " members online";
  // The rows already carry their separators, since their number varies, so they go out as one raw
  // payload.
  AppendRawFrame(player.connection->output(), ServerOp::TEXT_WINDOW, lines);
}

// The list the client's pick modes read: its title row, then one guild a row.
void HandleGuildList(Game& game, Player& player, std::string_view) {
  if (!player.connection) return;
  std::string lines = "- Guilds -";
  // The rows follow the ids of the guilds. With no guilds at all, a placeholder row comes after
  // the title instead.
  for (const auto& [id, guild] : game.guilds().all()) {
    lines += FIELD_SEPARATOR;
    lines += guild.name;
  }
  if (game.guilds().all().empty()) {
    lines += FIELD_SEPARATOR;
    lines += "(no guilds yet)";
  }
  AppendRawFrame(player.connection->output(), ServerOp::TEXT_WINDOW, lines);
}

void HandleGuildInfo(Game& game, Player& player, std::string_view payload) {
  const std::string name = Trimmed(NthField(payload, 1));
  GuildRecord* guild = name.empty() ? OwnGuild(game, player) : game.guilds().FindByName(name);
  if (!guild) {
    // With an empty name it was OwnGuild that failed, and it has already told the player; a second
    // line is needed only for an unknown name.
    if (!name.empty()) Refuse(player, "There is no guild called " + name + ".");
    return;
  }
  SendDetails(game, player, *guild);
}

void HandleGuildPickAlly(Game& game, Player& player, std::string_view payload) {
  SetRelation(game, player, payload, Relation::ALLY);
}

void HandleGuildPickEnemy(Game& game, Player& player, std::string_view payload) {
  SetRelation(game, player, payload, Relation::ENEMY);
}

void HandleGuildPickClear(Game& game, Player& player, std::string_view payload) {
  SetRelation(game, player, payload, Relation::NONE);
}

void HandleGuildBuySprite(Game& game, Player& player, std::string_view payload) {
  GuildMemberRecord* self = nullptr;
  GuildRecord* guild = GuildWithRank(game, player, RANK_LEADER, &self);
  if (!guild) return;
  const int look = ParseNumber(NthField(payload, 1));
  // Only listed looks pass, so a number that is out of place or badly typed is refused here before
  // any price is looked at.
  if (std::find(std::begin(GUILD_LOOKS), std::end(GUILD_LOOKS), look) == std::end(GUILD_LOOKS))
    return Refuse(player, "That look is not offered to guilds.");
  const int64_t price = game.options().guildLookPrice;
  if (guild->silver < price)
    return Refuse(player, "A guild look costs " + std::to_string(price) + " silver of the purse.");
  GuildRecord changed = *guild;
  // The purse pays, not the leader's pack, so no character has to be saved and Replace is enough.
  // Price and look sit in the same record and are stored together or not at all.
  changed.silver -= price;
  changed.sprite = look;
  if (!Replace(game, player, *guild, std::move(changed))) return;
  TellGuild(game, *guild, "The guild has a new look.");
  // The record now holds the new look, so each member online is refreshed from it. Buying the look
  // the guild already has sends no sprite frames.
  for (const GuildMemberRecord& member : guild->members)
    ShowGuildChange(game, member.accountId, guild);
}

}  // namespace arx::server
