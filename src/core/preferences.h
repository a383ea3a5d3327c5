#pragma once
// This client's own preferences in "./preferences.ini", one "name=value" per
// line. Lines it does not know (a newer client's) are kept and written back.

#include <string>
#include <string_view>

namespace arx {

constexpr const char* PREFERENCES_FILE = "./preferences.ini";

// Reads the file into `prefs`; a missing file or a bad value keeps the default.
void LoadPreferences(const std::string& path = PREFERENCES_FILE);

// As LoadPreferences, from the file's text.
void LoadPreferencesText(std::string_view text);

// Replaces the file atomically; false when it could not be written.
bool SavePreferences(const std::string& path = PREFERENCES_FILE);

// The file's text for the current `prefs`.
std::string PreferencesText();

// Takes one line of the file into `prefs`; false when the line is not known.
bool ApplyPreferenceLine(std::string_view line);

}  // namespace arx
