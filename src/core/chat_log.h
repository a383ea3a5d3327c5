#pragma once
// The chat log, the on-screen notices and the bad-word filter.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/canvas.h"  // Pixel

namespace arx {

// Colour codes of chat lines: the server's lines carry their own opcode.
constexpr int CHAT_PLAYER = 8;
constexpr int CHAT_PRIVATE = 9;
constexpr int CHAT_SAY = 11;
constexpr int CHAT_EMOTE = 12;
constexpr int CHAT_CONFIRM = 13;
constexpr int CHAT_ERROR = 15;
constexpr int CHAT_GUILD = 69;

// A player's line in the chat box: the name and its colon, then the words.
constexpr Pixel CHAT_PLAYER_NAME = Rgb(220, 130, 60);
constexpr Pixel CHAT_PLAYER_TEXT = Rgb(255, 148, 127);

struct ChatColourRule {
  int code;
  Pixel chatBox;   // 0: not drawn by colour (a player's line has its own two)
  Pixel chatOnly;  // in the chat-only window
};

// Every code has its colour here; in the chat box a line of any other code
// shows only its shadow, in the chat-only window it keeps the colour of the
// line below it.
constexpr std::array<ChatColourRule, 7> CHAT_COLOURS{{
    {CHAT_PLAYER, 0, Rgb(200, 25, 210)},
    {CHAT_PRIVATE, Rgb(0, 255, 0), Rgb(0, 255, 0)},
    {CHAT_SAY, Rgb(210, 210, 210), Rgb(210, 210, 210)},
    {CHAT_EMOTE, Rgb(102, 173, 124), Rgb(0, 255, 255)},
    {CHAT_CONFIRM, Rgb(0, 120, 255), Rgb(0, 120, 255)},
    {CHAT_ERROR, Rgb(255, 0, 0), Rgb(255, 0, 0)},
    {CHAT_GUILD, Rgb(0, 255, 255), Rgb(255, 255, 255)},
}};

// nullptr for a code without colours.
constexpr const ChatColourRule* FindChatColour(int code) {
  for (const ChatColourRule& c : CHAT_COLOURS)
    if (c.code == code) return &c;
  return nullptr;
}

// Starts the second part of a wrapped player line; never drawn.
constexpr char CHAT_CONTINUATION = static_cast<char>(191);

// Lines are wrapped once where the chat font reaches this width.
constexpr int CHAT_WRAP_WIDTH = 768;

// Adds a line at the head of `ui.chatLog` unless its sender is ignored,
// wrapping it once at the last space that fits; keeps the newest 100 lines.
void AddChatLine(std::string_view text, int colour);

// The length of the shortest prefix (at least one character) of `text` whose
// width in `font` reaches `width`, or the whole length when none does. Costs
// time in proportion to the answer (times its logarithm), not to the text.
size_t PrefixReaching(int32_t font, std::string_view text, int width);

// Puts a notice at the head of `ui.notices` (newest 4 kept).
void AddNotice(std::string_view text);

// Task procedure: removes the oldest notice, except on the first run after a
// notice was added.
void ExpireNotice();

// Fills `ui.badWords` with the built-in list.
void BuildBadWords();

// False (after a red chat line) when the text contains a bad word, once
// punctuation is removed and letters are lower-cased.
bool IsCleanText(std::string_view text);

// 1-based position of the last occurrence of `find` that starts at or before
// character position + 1; 0 when there is none.
int FindLast(std::string_view text, std::string_view find, int position);

}  // namespace arx
