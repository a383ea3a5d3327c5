#pragma once
// The chat log, the on-screen notices and the bad-word filter.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace arx {

// Colour codes of chat lines; the chat box maps them to colours.
constexpr int CHAT_PLAYER = 8;
constexpr int CHAT_PRIVATE = 9;
constexpr int CHAT_CONFIRM = 13;
constexpr int CHAT_ERROR = 15;
constexpr int CHAT_GUILD = 69;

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
