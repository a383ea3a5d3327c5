/*
 * Translates between "name=value" text and the fields of `prefs`, with one table of rows driving
 * both directions. Loading cuts the text into lines and hands each to ApplyPreferenceLine; the
 * ones it rejects are stored in `prefs` and written again after the known rows. A save made
 * without a load before it therefore drops the unknown lines that were in the file.
 */
#include "core/preferences.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <iterator>

#include "common/file_bytes.h"
#include "core/ClientGlobals.h"
#include "core/settings.h"

namespace arx {

namespace {

// Exactly one of `number` and `flag` is set; readers test `number` and otherwise use `flag`
// without a check.
struct PreferenceRow {
  std::string_view name;
  int32_t* number;  // null for a flag
  bool* flag;
  int32_t low, high;
};

std::array<PreferenceRow, 4> Rows() {
  return {{
      {"music_volume", &prefs.musicVolume, nullptr, 0, 100},
      {"effects_volume", &prefs.effectsVolume, nullptr, 0, 100},
      {"muted", nullptr, &prefs.muted, 0, 1},
      {"chat_log_to_disk", nullptr, &prefs.chatLogToDisk, 0, 1},
  }};
}

// The whole text must be a number: "80" passes, while "", "80 " and "+80" fail. `value` may have
// been changed even on failure ("80x" leaves 80), so use it only after true.
bool ReadInt(std::string_view text, int32_t& value) {
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && at == end;
}

}  // namespace

bool ApplyPreferenceLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  const std::string_view name = line.substr(0, equals);
  const std::string_view text = line.substr(equals + 1);
  for (const PreferenceRow& row : Rows()) {
    if (row.name != name) continue;
    int32_t value = 0;
    // A value out of range is the user's typing; the default is safer.
    if (ReadInt(text, value) && value >= row.low && value <= row.high) {
      if (row.number != nullptr)
        *row.number = value;
      else
        *row.flag = value != 0;
    }
    // A known name with a bad value still counts as known: "muted=7" changes nothing, is not kept
    // as an unknown line, and the next save writes the current value instead.
    return true;
  }
  return false;
}

void LoadPreferencesText(std::string_view text) {
  // Without this a second load would keep the unknown lines twice.
  prefs.otherPreferenceLines.clear();
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    // A last line without an ending has `end` at the text's size, and removing one more than that
    // would be undefined.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && !ApplyPreferenceLine(line)) prefs.otherPreferenceLines.emplace_back(line);
  }
}

void LoadPreferences(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  LoadPreferencesText(
      in ? std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()} : "");
}

std::string PreferencesText() {
  std::string text;
  for (const PreferenceRow& row : Rows()) {
    text += row.name;
    text += '=';
    text += std::to_string(row.number != nullptr ? *row.number : (*row.flag ? 1 : 0));
    text += '\n';
  }
  for (const std::string& line : prefs.otherPreferenceLines) {
    text += line;
    text += '\n';
  }
  return text;
}

bool SavePreferences(const std::string& path) {
  return WriteFileAtomically(path, PreferencesText(), PRIVATE_FILE_MODE);
}

}  // namespace arx
