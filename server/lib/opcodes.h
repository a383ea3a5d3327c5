// Message codes the stand-in server reads and writes. The two directions are
// separate tables: a code means nothing outside its own direction.
#pragma once

#include <cstdint>
#include <string_view>

namespace arx::server {

// Client to server.
#define ARX_CLIENT_MESSAGES(X) \
  X(KEEPALIVE, 4)              \
  X(LOGIN, 5)                  \
  X(CREATE_ACCOUNT, 7)         \
  X(BROADCAST, 8)              \
  X(TELL, 9)                   \
  X(SAY, 11)                   \
  X(EMOTE, 12)                 \
  X(WHO, 19)                   \
  X(MOVE, 21)                  \
  X(TRADE_BUY, 25)             \
  X(TRADE_SELL, 26)            \
  X(PURSE, 27)                 \
  X(TURN, 32)                  \
  X(ATTACK, 36)                \
  X(REST, 43)                  \
  X(STATS, 44)                 \
  X(EXP, 45)                   \
  X(INSPECT, 46)               \
  X(USE_SKILL, 47)             \
  X(PATH_REPORT, 48)           \
  X(GIVE_SILVER, 49)           \
  X(INVENTORY, 50)             \
  X(DROP_ITEM, 53)             \
  X(DESTROY_ITEM, 54)          \
  X(USE_OBJECT, 58)            \
  X(USE_ITEM, 60)              \
  X(CLASS_LIST_REQUEST, 95)    \
  X(GOD_VIEW, 119)             \
  X(ANTI_TAMPER_REPORT, 121)   \
  X(MAP_EXIT, 124)             \
  X(CHANGE_PASSWORD, 125)      \
  X(MOVE_ITEM, 131)            \
  X(DELETE_CHARACTER, 132)     \
  X(PROMPT_REPLY, 133)

// Server to client.
#define ARX_SERVER_MESSAGES(X) \
  X(LOGIN_RESULT, 5)           \
  X(CREATE_RESULT, 7)          \
  X(BROADCAST_LINE, 8)         \
  X(TELL_LINE, 9)              \
  X(TEXT_WINDOW, 10)           \
  X(SAY_LINE, 11)              \
  X(EMOTE_LINE, 12)            \
  X(INFO_LINE, 13)             \
  X(NOTICE, 14)                \
  X(ERROR_LINE, 15)            \
  X(FLOAT_TEXT_AHEAD, 16)      \
  X(FLOAT_TEXT_SELF, 17)       \
  X(FLOAT_TEXT_GAIN, 18)       \
  X(MOVEMENT_RELEASE, 20)      \
  X(DOOR_OPEN, 22)             \
  X(DOOR_CLOSE, 23)            \
  X(DARKNESS, 29)              \
  X(MAP_CHANGE, 30)            \
  X(CHARACTER_FACE, 32)        \
  X(CHARACTER_MOVE, 33)        \
  X(CHARACTER_INFO, 34)        \
  X(CHARACTER_REMOVE, 35)      \
  X(CHARACTERS_CLEAR, 37)      \
  X(CHARACTER_ATTACK, 38)      \
  X(MAX_BLOOD, 39)             \
  X(MAX_HP, 40)                \
  X(BLOOD, 41)                 \
  X(HP, 42)                    \
  X(INVENTORY_SET, 50)         \
  X(INVENTORY_GAIN, 51)        \
  X(INVENTORY_CLEAR, 52)       \
  X(OBJECT_SET, 55)            \
  X(OBJECT_REMOVE, 56)         \
  X(OBJECTS_CLEAR, 57)         \
  X(EQUIPPED_SLOTS, 59)        \
  X(KICKED, 83)                \
  X(CLASS_LIST, 95)            \
  X(SKILL_LIST, 115)           \
  X(EFFECT, 116)               \
  X(PATH_REQUEST, 117)         \
  X(ATTRIBUTE_PROGRESS, 122)   \
  X(CHARACTER_DIED, 123)       \
  X(CHARACTER_HEALTH, 126)     \
  X(CHARACTER_TITLE, 127)      \
  X(QUEST_LIST, 135)

#define ARX_ENUM_ENTRY(name, code) name = code,
enum class ClientOp : uint8_t { ARX_CLIENT_MESSAGES(ARX_ENUM_ENTRY) };
enum class ServerOp : uint8_t { ARX_SERVER_MESSAGES(ARX_ENUM_ENTRY) };
#undef ARX_ENUM_ENTRY

// For logs; "?" for a code outside the table.
std::string_view ClientOpName(uint8_t code);
std::string_view ServerOpName(uint8_t code);

}  // namespace arx::server
