#pragma once
// The message catalogue of the game protocol, declared once for the client,
// the stand-in server and the tools. The two directions are separate tables: a
// code means nothing outside its own direction (72 asks for guild information
// one way and brings it the other). Each side derives its enums, names and
// dispatch from these lists; the third column names the client's handler.

#include <string_view>

namespace arx {
// The client version that log-ins, account creations and the map editor's
// requests name; the server refuses any other.
inline constexpr std::string_view CLIENT_VERSION = "0.90.2SP";
}  // namespace arx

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
  X(PROMPT_REPLY, 133)            \
  X(GOD_RELOAD_MAP, 140)

// Server to client: X(NAME, code, handler).
#define ARX_FROM_SERVER_MESSAGES(X)                   \
  X(KEEPALIVE_ECHO, 4, HandleKeepaliveEcho)           \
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
