#pragma once
// The user's preferences in "./settings.ini" (26 positional lines) and the
// ignored players in "./ignorelist.ini", both in the working folder; loading
// and saving them takes "./preferences.ini" (core/preferences.h) along.

#include <string>
#include <string_view>

namespace arx {

// Reads both files into the globals; a missing file keeps the defaults.
void LoadSettings();

// Writes both files (nothing while a journal is replayed). Each replaces its old file only once it
// is complete on disk; a file that cannot be written is skipped and the other still written.
void SaveSettings();

// The three files as they are on disk, the remembered password left out
// (its line is empty): what a session journal carries instead of them.
struct SettingsFiles {
  bool settingsPresent = false;
  std::string settings, ignoreList, preferences;
};
SettingsFiles ReadSettingsFiles();
// As LoadSettings, from those texts instead of the files.
void ApplySettingsFiles(const SettingsFiles& files);

// The player's own files (one holds the encrypted password) are for the
// player alone.
constexpr int PRIVATE_FILE_MODE = 0600;

}  // namespace arx
