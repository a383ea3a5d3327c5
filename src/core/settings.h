#pragma once
// The user's preferences in "./settings.ini" (26 positional lines) and the
// ignored players in "./ignorelist.ini", both in the working folder.

#include <string>
#include <string_view>

namespace arx {

// Reads both files into the globals; a missing file keeps the defaults.
void LoadSettings();

// Writes both files. Each replaces its old file only once it is complete on
// disk; a file that cannot be written is skipped and the other still written.
void SaveSettings();

// Replaces `path` with `content` through a temporary file in the same folder
// (written, flushed to disk, then renamed). False, with the old file
// untouched, when any step fails.
bool ReplaceFileAtomically(const std::string& path, std::string_view content);

}  // namespace arx
