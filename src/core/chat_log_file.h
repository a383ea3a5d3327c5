#pragma once
// The chat log on disk: each line that enters the chat log is appended, with
// the time, to a file of the day in "./chatlogs/". Nothing that goes wrong
// there (a full disk, a folder that cannot be made) ever stops the game.

#include <ctime>
#include <string>
#include <string_view>

namespace arx {

constexpr const char* CHAT_LOG_FOLDER = "chatlogs";

// "chatlogs/2026-12-15.txt" for a time on that local day.
std::string ChatLogFileName(std::time_t when, const std::string& folder = CHAT_LOG_FOLDER);

// Appends "[HH:MM:SS] text" and a line end to the day's file; false when any
// step failed (the line is then lost, nothing else happens).
bool AppendChatLogFile(std::string_view text, std::time_t when,
                       const std::string& folder = CHAT_LOG_FOLDER);

// The hook of AddChatLine: appends at the current time once the program
// turned it on at start-up, unless the player turned it off or a journal is
// being replayed.
void LogChatLineToDisk(std::string_view text);

}  // namespace arx
