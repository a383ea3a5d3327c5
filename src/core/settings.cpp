/*
 * Ties each line of the settings file to a global field by its position, through one rule table
 * that both loading and saving walk. Loading splits the text into lines, applies them rule by
 * rule, then takes the ignore list and the preferences. The journal's pair of functions runs the
 * same steps on texts held in memory. The rules point straight into `prefs` and `session`, so
 * applying or writing a line needs no further lookup.
 */
#include "core/settings.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "common/file_bytes.h"
#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/preferences.h"
#include "core/settings_password.h"

namespace arx {

namespace {

constexpr const char* SETTINGS_FILE = "./settings.ini";
constexpr const char* IGNORE_FILE = "./ignorelist.ini";
// Lines past this count are ignored on loading and gone after the next save.
constexpr int SETTINGS_LINES = 26;
// Counted from 0. The rule table and ReadSettingsFiles share it, so that the line left out of a
// journal is the one that holds the password.
constexpr size_t PASSWORD_LINE = 18;

enum class LineKind {
  Text,
  Flag,         // "1" or "0"; read as a number, non-zero is on
  FlagEmptyOn,  // as Flag, but an empty line is on
  Number,
  Password,
};

// Lines that older files may lack are read only when present; the others read
// as "" past the end of the file.
enum class Presence { IfPresent, Always };

// Only the pointer that fits `kind` is set: `text` for Text and Password, `flag` for both flag
// kinds, `number` for Number. ApplyLine and LineText follow it without a null check.
struct LineRule {
  LineKind kind;
  Presence presence;
  std::string* text = nullptr;
  bool* flag = nullptr;
  int32_t* number = nullptr;
};

// The index is the line's place in the file, so inserting or reordering entries would misread
// every existing file. A new line belongs at the end as IfPresent, so that a shorter file leaves
// its default alone.
std::array<LineRule, SETTINGS_LINES> LineRules() {
  std::array<LineRule, SETTINGS_LINES> rules{};
  for (int i = 0; i < 12; ++i) rules[i] = {LineKind::Text, Presence::IfPresent, &prefs.macros[i]};
  rules[12] = {LineKind::FlagEmptyOn, Presence::Always, nullptr, &prefs.soundOn};
  rules[13] = {LineKind::FlagEmptyOn, Presence::Always, nullptr, &prefs.musicOn};
  rules[14] = {LineKind::Flag, Presence::Always, nullptr, &prefs.savePassword};
  rules[15] = {LineKind::Flag, Presence::Always, nullptr, &prefs.skyOn};
  rules[16] = {LineKind::Flag, Presence::Always, nullptr, &prefs.nightOn};
  rules[17] = {LineKind::Text, Presence::Always, &session.userName};
  rules[PASSWORD_LINE] = {LineKind::Password, Presence::Always, &session.rememberedPassword};
  for (int k = 0; k < 4; ++k) {
    rules[19 + k] = {LineKind::Number, Presence::Always, nullptr, nullptr, &prefs.quickSlots[k]};
  }
  rules[23] = {LineKind::Text, Presence::Always, &prefs.lastSkill};
  rules[24] = {LineKind::Number, Presence::IfPresent, nullptr, nullptr, &prefs.chatLines};
  rules[25] = {LineKind::Flag, Presence::IfPresent, nullptr, &prefs.autoRejectInvites};
  return rules;
}

void ApplyLine(const LineRule& rule, const std::string& line) {
  switch (rule.kind) {
    case LineKind::Text:
      *rule.text = line;
      break;
    case LineKind::Flag:
      *rule.flag = ReadNumber(line) != 0;
      break;
    case LineKind::FlagEmptyOn:
      *rule.flag = line.empty() || ReadNumber(line) != 0;
      break;
    case LineKind::Number:
      *rule.number = ReadNumber(line);
      break;
    case LineKind::Password:
      // Lines from older clients hold the password itself.
      *rule.text = IsProtectedPassword(line) ? UnprotectPassword(line) : line;
      break;
  }
}

// The inverse of ApplyLine. An empty result still takes up a line in SaveSettings, so the lines
// after it keep their places.
std::string LineText(const LineRule& rule) {
  switch (rule.kind) {
    case LineKind::Text:
      return *rule.text;
    case LineKind::Flag:
    case LineKind::FlagEmptyOn:
      return *rule.flag ? "1" : "0";
    case LineKind::Number:
      return std::to_string(*rule.number);
    case LineKind::Password:
      // A password the server refused, or one of another account, is never
      // offered again.
      if (!prefs.savePassword || rule.text->empty() ||
          !EqualsIgnoringCase(Trim(session.userName), Trim(session.rememberedName)))
        return {};
      // Gives an empty line when no key is available. The text differs on each save even for the
      // same password, because it contains a fresh random nonce.
      return ProtectPassword(*rule.text);
  }
  return {};
}

// Lines end with LF or CR LF; a last line without an ending still counts.
std::vector<std::string> SplitLines(std::string_view content) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Empty lines in the middle are kept, since position carries the meaning: "a\n\nb" gives three
  // lines. An ending at the very end adds no extra line, so "a\r\n" gives one.
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string line(content.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// Keeps an absent file (nullopt) apart from an empty one, which for the settings still applies the
// Always lines as "".
std::optional<std::string> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ApplySettingsLines(const std::vector<std::string>& lines) {
  const auto rules = LineRules();
  for (size_t i = 0; i < rules.size(); ++i) {
    const bool present = i < lines.size();
    if (!present && rules[i].presence == Presence::IfPresent) continue;
    // With a file of ten lines, the sound and music flags turn on and the user name becomes empty,
    // while the last two macros keep their values.
    ApplyLine(rules[i], present ? lines[i] : std::string());
  }
  // Must follow the loop, which fills only the user name and the remembered password. The
  // remembered name records whose password this is, and LineText compares it with the current user
  // name before writing the password.
  session.rememberedName = session.userName;
  session.password = session.rememberedPassword;
}

void ApplyIgnoreLines(const std::vector<std::string>& lines) {
  // The list is replaced as a whole, so loading twice does not double it and a missing file leaves
  // it empty.
  prefs.ignoreList.clear();
  for (const std::string& line : lines) prefs.ignoreList.push_back(Trim(LowerCase(line)));
}

}  // namespace

void LoadSettings() {
  if (auto content = ReadFile(SETTINGS_FILE)) ApplySettingsLines(SplitLines(*content));
  ApplyIgnoreLines(SplitLines(ReadFile(IGNORE_FILE).value_or("")));
  LoadPreferences();
}

SettingsFiles ReadSettingsFiles() {
  SettingsFiles files;
  files.settingsPresent = static_cast<bool>(ReadFile(SETTINGS_FILE));
  if (files.settingsPresent) {
    std::vector<std::string> lines = SplitLines(*ReadFile(SETTINGS_FILE));
    // Cleared rather than erased, because erasing would move the quick slots and all later lines
    // up by one. A file of 18 lines or fewer has no password line to clear.
    if (lines.size() > PASSWORD_LINE) lines[PASSWORD_LINE].clear();
    // Rejoining gives every line a CR LF ending, whatever the file used.
    for (const std::string& line : lines) files.settings += line + "\r\n";
  }
  files.ignoreList = ReadFile(IGNORE_FILE).value_or("");
  files.preferences = ReadFile(PREFERENCES_FILE).value_or("");
  return files;
}

void ApplySettingsFiles(const SettingsFiles& files) {
  // A journal recorded without a settings file must leave the fields untouched, as LoadSettings
  // does; applying an empty text would overwrite the Always ones.
  if (files.settingsPresent) ApplySettingsLines(SplitLines(files.settings));
  ApplyIgnoreLines(SplitLines(files.ignoreList));
  LoadPreferencesText(files.preferences);
}

void SaveSettings() {
  // A replayed journal is someone else's run: the player's files stay as they are.
  if (session.replaying) return;
  std::string settings;
  // Each rule writes one line, so the saved file is always complete even if the loaded one was
  // shorter.
  for (const LineRule& rule : LineRules()) {
    settings += LineText(rule);
    settings += "\r\n";
  }
  WriteFileAtomically(SETTINGS_FILE, settings, PRIVATE_FILE_MODE);

  std::string ignored;
  for (const std::string& name : prefs.ignoreList) {
    ignored += name;
    ignored += "\r\n";
  }
  WriteFileAtomically(IGNORE_FILE, ignored, PRIVATE_FILE_MODE);
  SavePreferences();
}

}  // namespace arx
