#pragma once
// The client's view of the message catalogue (common/message_catalogue.h): the
// opcode enums, the message names, the handler declarations and the dispatch
// table are all derived from its two lists.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/message_catalogue.h"
#include "core/ClientGlobals.h"

namespace arx {

#define ARX_ENUM_ENTRY(name, code, ...) name = code,
enum class ToServer : uint8_t { ARX_TO_SERVER_MESSAGES(ARX_ENUM_ENTRY) };
enum class FromServer : uint8_t { ARX_FROM_SERVER_MESSAGES(ARX_ENUM_ENTRY) };
#undef ARX_ENUM_ENTRY

// The text sent as the client version at log-in and account creation.
inline constexpr std::string_view CLIENT_VERSION = "0.90.2SP";

// The catalogue name of a code in its direction; "" for codes not in it.
std::string_view MessageName(ToServer code);
std::string_view MessageName(FromServer code);
std::string_view ToServerName(uint8_t code);
std::string_view FromServerName(uint8_t code);

// Read access to a server payload: fields counted from 1, a missing field is
// "" and, read as a number, 0. Views point into the received stream and are
// valid only while the handler runs.
class Fields {
 public:
  explicit Fields(std::string_view payload) : payload_(payload) {}
  std::string_view Raw() const { return payload_; }
  std::string_view Text(int n) const;
  int32_t Int(int n) const;
  // Number of fields: separators + 1, or 0 for an empty payload.
  int Count() const;

 private:
  std::string_view payload_;
};

using MessageHandler = void (*)(const Fields& fields);
using DispatchTable = std::array<MessageHandler, 256>;

// Every server message of the catalogue, each with its handler; other codes
// are empty and their messages are dropped.
const DispatchTable& ServerDispatch();

#define ARX_HANDLER_DECLARATION(name, code, handler) void handler(const Fields& fields);
ARX_FROM_SERVER_MESSAGES(ARX_HANDLER_DECLARATION)
#undef ARX_HANDLER_DECLARATION

// One typed sender per client message: each builds its payload and hands it to
// SendPacket, so no caller joins fields or writes separators itself. Text
// fields lose the bytes 0x00..0x03, which would end a field or a frame.
namespace msg {
void Keepalive();
// Name and fingerprint are sent trimmed, followed by CLIENT_VERSION.
void Login(std::string_view userName, std::string_view fingerprint);
void CreateAccount(std::string_view userName, std::string_view fingerprint, int32_t classIndex,
                   std::string_view machineId);
void Broadcast(std::string_view text);
// One field: the target, a space, the text.
void Tell(std::string_view target, std::string_view text);
// The target, a space and the text already in one, as the player typed them.
void Tell(std::string_view targetAndText);
void Say(std::string_view text);
void Emote(std::string_view text);
void Who();
void Move(Direction direction, int32_t elapsedMs);
// Rows 0..7; another row sends nothing.
void TradeBuy(int32_t row);
void TradeSell(int32_t row);
void Purse();
void Turn(Direction direction);
// The held arrow's direction, or -1 to attack the way the character faces.
void Attack(int32_t direction);
void Rest();
void Stats();
void Exp();
void Inspect(std::string_view characterName);
void UseSkill(int32_t skill);
// One "map,x,y" entry per step, each ended by the field separator. Nothing is
// sent for an empty list.
void PathReport(std::span<const StepRecord> steps);
void GiveSilver(std::string_view playerName, int32_t amount);
void Inventory();
void DropItem(int32_t slot);
void DropItemAt(int32_t slot, int32_t tileX, int32_t tileY);
void DestroyItem(int32_t slot);
void UseObject();
void UseItem(int32_t slot);
// Sent trimmed.
void GuildCreate(std::string_view guildName);
void GuildInvite(std::string_view playerName);
void GuildPromote(std::string_view memberName);
void GuildDemote(std::string_view memberName);
void GuildKick(std::string_view memberName);
void GuildDeposit(int32_t amount);
void GuildDisband();
void GuildList();
void GuildChat(std::string_view text);
void GuildWho();
void GuildJoin();
// An empty name asks for the own guild.
void GuildInfo(std::string_view guildName);
void GuildPick1(std::string_view guildName);
void GuildPick2(std::string_view guildName);
void GuildPick3(std::string_view guildName);
void GuildBuySprite(int32_t sprite);
void GuildLeave();
void GuildReject();
void GuildHallInfo();
void GuildBuyHall();
void GuildSellHall();
void GodSetSprite(std::string_view playerName, int32_t sprite);
void GodKick(std::string_view playerName);
void GodRespawnObjects();
void GodWarp(int32_t map, int32_t tileX, int32_t tileY);
void GodWarpToMe(std::string_view playerName);
void GodWarpToPlayer(std::string_view playerName);
void ClassListRequest();
void GodView();
// The anti-tamper guard's own report, sent as it is.
void AntiTamperReport(std::string_view report);
void MapExit(Direction direction, int32_t neighbourMap);
void ChangePassword(std::string_view fingerprint);
void MoveItem(int32_t targetSlot, int32_t draggedSlot);
void DeleteCharacter();
void PromptReply(int32_t promptId, std::string_view answer);
void PromptReplyYesNo(int32_t promptId, bool yes);
}  // namespace msg

}  // namespace arx
