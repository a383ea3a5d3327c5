#pragma once
// The message catalogue of the game protocol, declared once. The two
// directions are separate tables: a code means nothing outside its own
// direction (72 asks for guild information one way and brings it the other).
// The opcode enums, the message names, the handler declarations and the
// dispatch table are all derived from the two lists below.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/ClientGlobals.h"

namespace arx {

// Client to server: X(NAME, code).
#define ARX_TO_SERVER_MESSAGES(X) \
  X(KEEPALIVE, 4)                 \
  X(LOGIN, 5)                     \
  X(CREATE_ACCOUNT, 7)            \
  X(BROADCAST, 8)                 \
  X(TELL, 9)                      \
  X(SAY, 11)                      \
  X(EMOTE, 12)                    \
  X(WHO, 19)                      \
  X(MOVE, 21)                     \
  X(TRADE_BUY, 25)                \
  X(TRADE_SELL, 26)               \
  X(PURSE, 27)                    \
  X(TURN, 32)                     \
  X(ATTACK, 36)                   \
  X(REST, 43)                     \
  X(STATS, 44)                    \
  X(EXP, 45)                      \
  X(INSPECT, 46)                  \
  X(USE_SKILL, 47)                \
  X(PATH_REPORT, 48)              \
  X(GIVE_SILVER, 49)              \
  X(INVENTORY, 50)                \
  X(DROP_ITEM, 53)                \
  X(DESTROY_ITEM, 54)             \
  X(USE_OBJECT, 58)               \
  X(USE_ITEM, 60)                 \
  X(GUILD_CREATE, 61)             \
  X(GUILD_INVITE, 62)             \
  X(GUILD_PROMOTE, 63)            \
  X(GUILD_DEMOTE, 64)             \
  X(GUILD_KICK, 65)               \
  X(GUILD_DEPOSIT, 66)            \
  X(GUILD_DISBAND, 67)            \
  X(GUILD_LIST, 68)               \
  X(GUILD_CHAT, 69)               \
  X(GUILD_WHO, 70)                \
  X(GUILD_JOIN, 71)               \
  X(GUILD_INFO, 72)               \
  X(GUILD_PICK_2, 73)             \
  X(GUILD_PICK_1, 74)             \
  X(GUILD_PICK_3, 75)             \
  X(GUILD_BUY_SPRITE, 76)         \
  X(GUILD_LEAVE, 77)              \
  X(GUILD_REJECT, 78)             \
  X(GUILD_HALL_INFO, 79)          \
  X(GUILD_BUY_HALL, 80)           \
  X(GUILD_SELL_HALL, 81)          \
  X(GOD_SET_SPRITE, 82)           \
  X(GOD_KICK, 83)                 \
  X(GOD_RESPAWN_OBJECTS, 84)      \
  X(GOD_WARP, 85)                 \
  X(GOD_WARP_TO_ME, 86)           \
  X(GOD_WARP_TO_PLAYER, 87)       \
  X(CLASS_LIST_REQUEST, 95)       \
  X(GOD_VIEW, 119)                \
  X(ANTI_TAMPER_REPORT, 121)      \
  X(MAP_EXIT, 124)                \
  X(CHANGE_PASSWORD, 125)         \
  X(MOVE_ITEM, 131)               \
  X(DELETE_CHARACTER, 132)        \
  X(PROMPT_REPLY, 133)

// Server to client: X(NAME, code, handler).
#define ARX_FROM_SERVER_MESSAGES(X)                   \
  X(LOGIN_RESULT, 5, HandleLoginResult)               \
  X(CREATE_RESULT, 7, HandleCreateResult)             \
  X(BROADCAST_LINE, 8, HandleBroadcastLine)           \
  X(TELL_LINE, 9, HandleTellLine)                     \
  X(TEXT_WINDOW, 10, HandleTextWindow)                \
  X(SAY_LINE, 11, HandleSayLine)                      \
  X(EMOTE_LINE, 12, HandleEmoteLine)                  \
  X(INFO_LINE, 13, HandleInfoLine)                    \
  X(NOTICE, 14, HandleNotice)                         \
  X(ERROR_LINE, 15, HandleErrorLine)                  \
  X(FLOAT_TEXT_AHEAD, 16, HandleFloatTextAhead)       \
  X(FLOAT_TEXT_SELF, 17, HandleFloatTextSelf)         \
  X(FLOAT_TEXT_GAIN, 18, HandleFloatTextGain)         \
  X(MOVEMENT_RELEASE, 20, HandleMovementRelease)      \
  X(DOOR_OPEN, 22, HandleDoorOpen)                    \
  X(DOOR_CLOSE, 23, HandleDoorClose)                  \
  X(TRADE_LIST, 24, HandleTradeList)                  \
  X(DARKNESS, 29, HandleDarkness)                     \
  X(MAP_CHANGE, 30, HandleMapChange)                  \
  X(CHARACTER_FACE, 32, HandleCharacterFace)          \
  X(CHARACTER_MOVE, 33, HandleCharacterMove)          \
  X(CHARACTER_INFO, 34, HandleCharacterInfo)          \
  X(CHARACTER_REMOVE, 35, HandleCharacterRemove)      \
  X(CHARACTERS_CLEAR, 37, HandleCharactersClear)      \
  X(CHARACTER_ATTACK, 38, HandleCharacterAttack)      \
  X(MAX_BLOOD, 39, HandleMaxBlood)                    \
  X(MAX_HP, 40, HandleMaxHp)                          \
  X(BLOOD, 41, HandleBlood)                           \
  X(HP, 42, HandleHp)                                 \
  X(PLAYER_INFO, 46, HandlePlayerInfo)                \
  X(INVENTORY_SET, 50, HandleInventorySet)            \
  X(INVENTORY_GAIN, 51, HandleInventoryGain)          \
  X(INVENTORY_CLEAR, 52, HandleInventoryClear)        \
  X(OBJECT_SET, 55, HandleObjectSet)                  \
  X(OBJECT_REMOVE, 56, HandleObjectRemove)            \
  X(OBJECTS_CLEAR, 57, HandleObjectsClear)            \
  X(EQUIPPED_SLOTS, 59, HandleEquippedSlots)          \
  X(GUILD_INVITED, 62, HandleGuildInvited)            \
  X(GUILD_CHAT_LINE, 69, HandleGuildChatLine)         \
  X(GUILD_DETAILS, 72, HandleGuildDetails)            \
  X(CHARACTER_SPRITE, 82, HandleCharacterSprite)      \
  X(KICKED, 83, HandleKicked)                         \
  X(CLASS_LIST, 95, HandleClassList)                  \
  X(SKILL_LIST, 115, HandleSkillList)                 \
  X(EFFECT, 116, HandleEffect)                        \
  X(PATH_REQUEST, 117, HandlePathRequest)             \
  X(RESCUE, 118, HandleRescue)                        \
  X(GOD_VIEW_ON, 119, HandleGodViewOn)                \
  X(ATTRIBUTE_PROGRESS, 122, HandleAttributeProgress) \
  X(CHARACTER_DIED, 123, HandleCharacterDied)         \
  X(CHARACTER_HEALTH, 126, HandleCharacterHealth)     \
  X(CHARACTER_TITLE, 127, HandleCharacterTitle)       \
  X(PROMPT, 134, HandlePrompt)                        \
  X(QUEST_LIST, 135, HandleQuestList)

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
// SendPacket, so no caller joins fields or writes separators itself.
namespace msg {
void Keepalive();
// Name and fingerprint are sent trimmed, followed by CLIENT_VERSION.
void Login(std::string_view userName, std::string_view fingerprint);
void CreateAccount(std::string_view userName, std::string_view fingerprint, int32_t classIndex,
                   std::string_view machineId);
void Broadcast(std::string_view text);
// One field: the target, a space, the text.
void Tell(std::string_view target, std::string_view text);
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
