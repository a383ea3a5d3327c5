// The chat line: macros, prefixes, typing and submission.
#include "ui/chat_line.h"

#include <array>
#include <string>

#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/chat_log.h"
#include "net/senders.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "ui/key_text.h"
#include "ui/walking.h"

namespace arx {

namespace {

constexpr std::array<int, 12> MACRO_KEYS{KEY_F1, KEY_F2, KEY_F3, KEY_F4,  KEY_F5,  KEY_F6,
                                         KEY_F7, KEY_F8, KEY_F9, KEY_F10, KEY_F11, KEY_F12};

struct Prefix {
  std::string_view key;
  std::string_view line;
};

constexpr std::array<Prefix, 4> PREFIXES{
    {{";", "/broadcast "}, {"'", "/tell "}, {"]", "/emote "}, {"[", "/guildchat "}}};

// The bytes that frame messages and mark a line for immediate sending. A
// macro comes from the settings file, which may hold anything; none of these
// may reach the line from there.
bool IsFramingByte(char c) { return static_cast<unsigned char>(c) <= 0x03; }

std::string MacroLine(const std::string& macro) {
  std::string line;
  line.reserve(macro.size());
  for (char c : macro)
    if (!IsFramingByte(c)) line.push_back(c);
  if (!line.empty() && line[0] == '!') line[0] = SEND_AT_ONCE;
  return line;
}

bool IsLaughWord(std::string_view line) {
  return line == "lol" || line == "rofl" || line == "lmao";
}

std::string FirstWord(std::string_view line) {
  const size_t space = line.find(' ');
  return LowerCase(line.substr(0, space));
}

// Enter on an empty line picks up (or otherwise uses) what lies underfoot.
void UseGroundItem() {
  SendPathReport();
  const Character* own = world.player();
  if (own == nullptr) return;
  // Like the drawing, the use leaves out the last entry.
  for (int i = 0; i < GROUND_ITEM_COUNT - 1; ++i) {
    const GroundItem& item = world.groundItems[i];
    if (item.present && item.x == own->tileX && item.y == own->tileY) {
      msg::UseObject();
      return;
    }
  }
}

void RememberSentLine(const std::string& line) {
  ui.recalledLine = -1;
  if (line.empty() || (!ui.sentLines.empty() && ui.sentLines.back() == line)) return;
  AppendBounded(ui.sentLines, line, SENT_LINE_LIMIT);
}

}  // namespace

void RecallSentLine(bool older) {
  const int32_t count = static_cast<int32_t>(ui.sentLines.size());
  if (count == 0) return;
  int32_t& at = ui.recalledLine;
  if (older) {
    at = at < 0 ? count - 1 : (at > 0 ? at - 1 : 0);
  } else if (at < 0) {
    return;
  } else if (at + 1 < count) {
    ++at;
  } else {
    // Past the newest line the chat line is empty again, ready for a new one.
    at = -1;
    ui.chatLine.clear();
    return;
  }
  ui.chatLine = ui.sentLines[at];
}

void SentLineKeys() {
  Keyboard& keys = *Plat().keyboard;
  // Both are queried every pass so that neither release is kept for later.
  const bool older = keys.Released(KEY_HOME);
  const bool newer = keys.Released(KEY_END);
  if (older) RecallSentLine(true);
  if (newer) RecallSentLine(false);
}

bool ChatLineKeys() {
  Keyboard& keys = *Plat().keyboard;
  for (size_t n = 0; n < MACRO_KEYS.size(); ++n) {
    if (keys.Released(MACRO_KEYS[n])) {
      ui.chatLine = MacroLine(prefs.macros[n]);
      break;
    }
  }
  for (const Prefix& prefix : PREFIXES) {
    if (ui.chatLine == prefix.key) {
      ui.chatLine = prefix.line;
      return true;
    }
  }
  return false;
}

void EditChatLine() {
  const std::string typed = KeyText(false);
  if (typed.empty()) return;
  if (typed.size() == 1 && typed[0] == BACKSPACE_MARK) {
    if (!ui.chatLine.empty()) ui.chatLine.pop_back();
    return;
  }
  if (const Character* own = world.player()) {
    // The spoken line may fill about two lines of the log, measured in the
    // chat font in which the log wraps it.
    const std::string spoken = own->name + " says, '" + ui.chatLine + "'";
    if (Plat().fonts->TextWidth(ui.fontChat, spoken) / 2 >= CHAT_WRAP_WIDTH) return;
  }
  ui.chatLine += typed;
}

void SubmitChatLine() {
  if (!ui.chatLine.empty() && ui.chatLine[0] == SEND_AT_ONCE) ui.chatLine.erase(0, 1);
  RememberSentLine(ui.chatLine);
  if (ui.chatLine.starts_with('/') || IsLaughWord(ui.chatLine)) {
    RunCommand(FirstWord(ui.chatLine));
  } else if (ui.chatLine.empty()) {
    UseGroundItem();
  } else if (IsCleanText(ui.chatLine)) {
    msg::Say(ui.chatLine);
  }
  ui.chatLine.clear();
}

}  // namespace arx
