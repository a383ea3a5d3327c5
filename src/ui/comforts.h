#pragma once
// The player's comforts beyond the game's own keys: volume, screenshots and
// the list of keys.

#include <ctime>
#include <string>
#include <string_view>

namespace arx {

constexpr const char* SCREENSHOT_FOLDER = "screenshots";

// Print Screen, Pause, the keypad volume keys and the window keys; every
// panel keeps them.
void ComfortKeys();

// "/volume", "/volume music N", "/volume effects N", "/volume mute".
void VolumeCommand(std::string_view line);

// Opens the text viewer with KEY_ACTIONS (/keys).
void ShowKeyList();

// Saves the back buffer as "screenshots/arx-YYYY-MM-DD_HH-MM-SS.png" (a
// number added when that name is taken) and says so in the chat; the path,
// or "" when it could not be saved.
std::string TakeScreenshot(std::time_t when);

}  // namespace arx
