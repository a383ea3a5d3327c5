// The typed senders of the catalogue's client messages.
#include "net/senders.h"

#include <charconv>
#include <string>

#include "common/framing.h"
#include "core/ClientUtil.h"
#include "net/PacketConstants.h"
#include "net/packets.h"

namespace arx::msg {
namespace {

// Nothing is escaped on the wire, so a typed or stored text must not carry a
// byte that the server would take for the end of a field or of the frame.
bool IsFramingByte(char c) { return static_cast<unsigned char>(c) <= 0x03; }

// Framing bytes are dropped one by one and the rest is kept, so a text made only of them becomes
// an empty field that still holds its place.
void AppendField(std::string& out, std::string_view text) {
  for (char c : text)
    if (!IsFramingByte(c)) out += c;
}

void AppendField(std::string& out, int32_t number) {
  // The longest value, "-2147483648", takes 11 characters, so to_chars cannot run out of room. It
  // writes no closing zero, which is why the append stops at result.ptr.
  char digits[16];
  auto result = std::to_chars(digits, digits + sizeof digits, number);
  out.append(digits, result.ptr);
}

// Joins the fields with the separator, with none after the last.
template <typename... Parts>
void Send(ToServer opcode, const Parts&... fields) {
  std::string payload;
  bool first = true;
  // With no fields the fold below expands to nothing and the lambda goes unused, hence the
  // attribute.
  [[maybe_unused]] auto add = [&](const auto& field) {
    // The test is on the first field, not on an empty payload: an empty first field must still be
    // followed by a separator, or the later fields would move up one place.
    if (!first) payload += FIELD_SEPARATOR;
    first = false;
    AppendField(payload, field);
  };
  (add(fields), ...);
  SendPacket(opcode, payload);
}

// The range check comes before anything is built, so a refused row uses up no sequence number.
void SendRow(ToServer opcode, int32_t row) {
  if (row < 0 || row > 7) return;
  Send(opcode, row);
}

}  // namespace

void Keepalive() { Send(ToServer::KEEPALIVE); }

void Login(std::string_view userName, std::string_view fingerprint) {
  // What Trim returns lives until the end of this statement, so the views stay valid while Send
  // copies from them.
  Send(ToServer::LOGIN, std::string_view(Trim(userName)), std::string_view(Trim(fingerprint)),
       CLIENT_VERSION);
}

void CreateAccount(std::string_view userName, std::string_view fingerprint, int32_t classIndex,
                   std::string_view machineId) {
  // Unlike in Login, the name and fingerprint are not trimmed here; the caller passes them in the
  // form the server is to get.
  Send(ToServer::CREATE_ACCOUNT, userName, fingerprint, classIndex, CLIENT_VERSION, machineId);
}

void Broadcast(std::string_view text) { Send(ToServer::BROADCAST, text); }

void Tell(std::string_view target, std::string_view text) {
  // Joined by hand because Send would put a field separator between the two: "Bob" and "hi" must
  // go out as the single field "Bob hi".
  std::string field(target);
  field += ' ';
  field += text;
  Send(ToServer::TELL, std::string_view(field));
}

void Tell(std::string_view targetAndText) { Send(ToServer::TELL, targetAndText); }

void Say(std::string_view text) { Send(ToServer::SAY, text); }
void Emote(std::string_view text) { Send(ToServer::EMOTE, text); }
void Who() { Send(ToServer::WHO); }

void Move(Direction direction, int32_t elapsedMs) {
  // The braces turn the direction into exactly the type of AppendField's number overload and would
  // not compile if the conversion could lose values.
  Send(ToServer::MOVE, int32_t{direction}, elapsedMs);
}

void TradeBuy(int32_t row) { SendRow(ToServer::TRADE_BUY, row); }
void TradeSell(int32_t row) { SendRow(ToServer::TRADE_SELL, row); }
void Purse() { Send(ToServer::PURSE); }
void Turn(Direction direction) { Send(ToServer::TURN, int32_t{direction}); }
// Takes a plain number, since -1 is allowed besides the directions; it goes out as the text "-1".
void Attack(int32_t direction) { Send(ToServer::ATTACK, direction); }
void Rest() { Send(ToServer::REST); }
void Stats() { Send(ToServer::STATS); }
void Exp() { Send(ToServer::EXP); }
void Inspect(std::string_view characterName) { Send(ToServer::INSPECT, characterName); }
void UseSkill(int32_t skill) { Send(ToServer::USE_SKILL, skill); }

// Builds its payload without Send because every entry, the last one too, ends with the separator.
// Steps (3,10,12) and (3,11,12) give "3,10,12", a separator, "3,11,12" and a separator.
void PathReport(std::span<const StepRecord> steps) {
  // SendPacket would frame an empty payload as well, so the empty list has to stop here.
  if (steps.empty()) return;
  std::string payload;
  for (const StepRecord& step : steps) {
    AppendField(payload, step.map);
    payload += ',';
    AppendField(payload, step.x);
    payload += ',';
    AppendField(payload, step.y);
    payload += FIELD_SEPARATOR;
  }
  SendPacket(ToServer::PATH_REPORT, payload);
}

void GiveSilver(std::string_view playerName, int32_t amount) {
  Send(ToServer::GIVE_SILVER, playerName, amount);
}

void Inventory() { Send(ToServer::INVENTORY); }
void DropItem(int32_t slot) { Send(ToServer::DROP_ITEM, slot); }
// Shares its opcode with DropItem; the message differs only in having three fields instead of one.
void DropItemAt(int32_t slot, int32_t tileX, int32_t tileY) {
  Send(ToServer::DROP_ITEM, slot, tileX, tileY);
}
void DestroyItem(int32_t slot) { Send(ToServer::DESTROY_ITEM, slot); }
void UseObject() { Send(ToServer::USE_OBJECT); }
void UseItem(int32_t slot) { Send(ToServer::USE_ITEM, slot); }

void GuildCreate(std::string_view guildName) {
  Send(ToServer::GUILD_CREATE, std::string_view(Trim(guildName)));
}
void GuildInvite(std::string_view playerName) { Send(ToServer::GUILD_INVITE, playerName); }
void GuildPromote(std::string_view memberName) { Send(ToServer::GUILD_PROMOTE, memberName); }
void GuildDemote(std::string_view memberName) { Send(ToServer::GUILD_DEMOTE, memberName); }
void GuildKick(std::string_view memberName) { Send(ToServer::GUILD_KICK, memberName); }
void GuildDeposit(int32_t amount) { Send(ToServer::GUILD_DEPOSIT, amount); }
void GuildDisband() { Send(ToServer::GUILD_DISBAND); }
void GuildList() { Send(ToServer::GUILD_LIST); }
void GuildChat(std::string_view text) { Send(ToServer::GUILD_CHAT, text); }
void GuildWho() { Send(ToServer::GUILD_WHO); }
void GuildJoin() { Send(ToServer::GUILD_JOIN); }
// An empty name leaves the payload empty, since a first field brings no separator, so the opcode
// goes out alone.
void GuildInfo(std::string_view guildName) { Send(ToServer::GUILD_INFO, guildName); }
void GuildPick1(std::string_view guildName) { Send(ToServer::GUILD_PICK_1, guildName); }
void GuildPick2(std::string_view guildName) { Send(ToServer::GUILD_PICK_2, guildName); }
void GuildPick3(std::string_view guildName) { Send(ToServer::GUILD_PICK_3, guildName); }
void GuildBuySprite(int32_t sprite) { Send(ToServer::GUILD_BUY_SPRITE, sprite); }
void GuildLeave() { Send(ToServer::GUILD_LEAVE); }
// HandleGuildInvited calls this in the middle of a poll; if the send fails then, the loss is dealt
// with after the poll's messages.
void GuildReject() { Send(ToServer::GUILD_REJECT); }
void GuildHallInfo() { Send(ToServer::GUILD_HALL_INFO); }
void GuildBuyHall() { Send(ToServer::GUILD_BUY_HALL); }
void GuildSellHall() { Send(ToServer::GUILD_SELL_HALL); }

void GodSetSprite(std::string_view playerName, int32_t sprite) {
  Send(ToServer::GOD_SET_SPRITE, playerName, sprite);
}
void GodKick(std::string_view playerName) { Send(ToServer::GOD_KICK, playerName); }
void GodRespawnObjects() { Send(ToServer::GOD_RESPAWN_OBJECTS); }
void GodWarp(int32_t map, int32_t tileX, int32_t tileY) {
  Send(ToServer::GOD_WARP, map, tileX, tileY);
}
void GodWarpToMe(std::string_view playerName) { Send(ToServer::GOD_WARP_TO_ME, playerName); }
void GodWarpToPlayer(std::string_view playerName) {
  Send(ToServer::GOD_WARP_TO_PLAYER, playerName);
}

void ClassListRequest() { Send(ToServer::CLASS_LIST_REQUEST); }
void GodView() { Send(ToServer::GOD_VIEW); }
// Goes around Send, so bytes 0x00 to 0x03 are not removed and the caller answers for the report's
// whole layout.
void AntiTamperReport(std::string_view report) { SendPacket(ToServer::ANTI_TAMPER_REPORT, report); }

void MapExit(Direction direction, int32_t neighbourMap) {
  Send(ToServer::MAP_EXIT, int32_t{direction}, neighbourMap);
}

void ChangePassword(std::string_view fingerprint) { Send(ToServer::CHANGE_PASSWORD, fingerprint); }

// The target slot comes first, in the parameters and on the wire; both are plain numbers, so
// swapped arguments would still compile.
void MoveItem(int32_t targetSlot, int32_t draggedSlot) {
  Send(ToServer::MOVE_ITEM, targetSlot, draggedSlot);
}

void DeleteCharacter() { Send(ToServer::DELETE_CHARACTER); }

// An empty answer still leaves the separator after the id. HandlePrompt relies on this for a kind
// it does not know, where the server gets the id and an empty second field.
void PromptReply(int32_t promptId, std::string_view answer) {
  Send(ToServer::PROMPT_REPLY, promptId, answer);
}

void PromptReplyYesNo(int32_t promptId, bool yes) {
  Send(ToServer::PROMPT_REPLY, promptId, std::string_view(yes ? "1" : "0"));
}

}  // namespace arx::msg

namespace arx {

void SendPathReport() {
  if (world.stepHistory.empty()) return;
  // The report reads the history through a span, so the clearing must come after it. The steps are
  // dropped even when the send fails, as the senders return no result.
  msg::PathReport(world.stepHistory);
  world.stepHistory.clear();
}

}  // namespace arx
