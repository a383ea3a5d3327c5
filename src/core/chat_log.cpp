#include "core/chat_log.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/chat_log_file.h"
#include "platform/platform.h"

namespace arx {

namespace {

bool IsIgnored(std::string_view text) {
  if (prefs.ignoreList.empty()) return false;
  const std::string bySpace = Trim(LowerCase(Field(text, ' ', 1)));
  const std::string byColon = Trim(LowerCase(Field(text, ':', 1)));
  for (const std::string& name : prefs.ignoreList) {
    if (bySpace == name || byColon == name) return true;
  }
  return false;
}

int PrefixWidth(int32_t font, std::string_view text, size_t length) {
  Fonts* fonts = Plat().fonts;
  if (fonts == nullptr) return 0;
  return fonts->TextWidth(font, text.substr(0, length));
}

void InsertLine(std::string text, int colour) {
  ui.chatLog.insert(ui.chatLog.begin(), ChatLine{std::move(text), colour});
}

constexpr std::string_view STRIPPED_PUNCTUATION = ",.'|\\/:-=+@#^`~><_";

}  // namespace

// The width of a prefix never shrinks when a character is appended (a text's
// extent covers every glyph before it). So doubling the prefix finds one that
// reaches the width after measuring about twice the answer, and a binary
// search below it finds the shortest: the same prefix as measuring one more
// character at a time, without measuring the whole of a long text.
size_t PrefixReaching(int32_t font, std::string_view text, int width) {
  const size_t length = text.size();
  if (length == 0) return 0;
  size_t low = 1, high = 1;  // the answer lies in [low, high]
  while (high < length && PrefixWidth(font, text, high) < width) {
    low = high + 1;
    high = std::min(length, high * 2);
  }
  while (low < high) {
    const size_t mid = low + (high - low) / 2;
    if (PrefixWidth(font, text, mid) >= width) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return low;
}

void AddChatLine(std::string_view text, int colour) {
  if (IsIgnored(text)) return;
  LogChatLineToDisk(text);
  const int length = static_cast<int>(text.size());
  int n = static_cast<int>(PrefixReaching(ui.fontChat, text, CHAT_WRAP_WIDTH));
  if (n < length) n = FindLast(text, " ", n);
  if (n <= 0) {
    InsertLine(std::string(text), colour);
  } else {
    InsertLine(std::string(text.substr(0, static_cast<size_t>(n))), colour);
    if (n < length) {
      std::string rest;
      if (colour == CHAT_PLAYER) rest.push_back(CHAT_CONTINUATION);
      rest.append(text.substr(static_cast<size_t>(n)));
      InsertLine(std::move(rest), colour);
    }
  }
  while (static_cast<int>(ui.chatLog.size()) > CHAT_LOG_LIMIT) ui.chatLog.pop_back();
}

void AddNotice(std::string_view text) {
  ui.notices.insert(ui.notices.begin(), std::string(text));
  while (static_cast<int>(ui.notices.size()) > NOTICE_LIMIT) ui.notices.pop_back();
  ui.noticeAdded = true;
}

void ExpireNotice() {
  if (ui.noticeAdded) {
    ui.noticeAdded = false;
  } else if (!ui.notices.empty()) {
    ui.notices.pop_back();
  }
}

void BuildBadWords() {
  static constexpr std::array<std::string_view, 20> BAD_WORDS = {
      "fuck",     "fuk",     "fuc",           "shit",       "asshole",      "cunt",    "bitch",
      "gay",      "homo",    "nigger",        "nigga",      "nigguh",       "fucking", "shitting",
      "bitching", "bitchin", "motherfucking", "motherfuck", "motherfucker", "fucker"};
  ui.badWords.assign(BAD_WORDS.begin(), BAD_WORDS.end());
}

bool IsCleanText(std::string_view text) {
  std::string stripped;
  stripped.reserve(text.size());
  for (char c : text) {
    if (STRIPPED_PUNCTUATION.find(c) == std::string_view::npos) stripped.push_back(c);
  }
  const std::string lowered = LowerCase(stripped);
  for (const std::string& word : ui.badWords) {
    if (lowered.find(word) != std::string::npos) {
      AddChatLine("Please clean your mouth out with soap and say that again.", CHAT_ERROR);
      return false;
    }
  }
  return true;
}

int FindLast(std::string_view text, std::string_view find, int position) {
  // Starts past the last place `find` could fit never match; skip them.
  const int64_t lastFit = static_cast<int64_t>(text.size()) - static_cast<int64_t>(find.size());
  int64_t start = std::min(int64_t{position} - static_cast<int64_t>(find.size()) + 1, lastFit);
  for (; start >= 0; --start) {
    if (text.substr(static_cast<size_t>(start)).starts_with(find))
      return static_cast<int>(start + 1);
  }
  return 0;
}

}  // namespace arx
