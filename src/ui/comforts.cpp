/*
 * Handles the volume, screenshot and window keys on each input pass, and carries out the volume
 * command and the key list. Keys and command change the same volume and mute settings through the
 * same setters, then answer with one report line in the chat. A screenshot is named after the
 * second it was taken in, and its outcome also goes to the chat. The key list is built as one
 * string, wrapped to the viewer's width, and handed to the text viewer through `ui`.
 */
#include "ui/comforts.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "common/png_io.h"
#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/assets.h"
#include "core/chat_log.h"
#include "core/outside_facts.h"
#include "core/volume.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "ui/key_list.h"
#include "ui/window_mode.h"

namespace arx {

namespace {

constexpr char VIEWER_LINE_END = '\x02';
constexpr int MAX_SAME_SECOND = 100;
// The viewer's text starts this far inside its picture.
constexpr int VIEWER_MARGIN = 10;
constexpr const char* CONTINUATION = "    ";

// Uses local time. tm_year counts from 1900 and tm_mon from 0, so 124 and 2 print as 2024-03.
std::string ScreenshotPath(std::time_t when) {
  std::tm t{};
  localtime_r(&when, &t);
  char base[64];
  std::snprintf(base, sizeof base, "%s/arx-%04d-%02d-%02d_%02d-%02d-%02d", SCREENSHOT_FOLDER,
                t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  std::string path = std::string(base) + ".png";
  // Further shots within one second try -2, -3 and so on; the limit keeps the search finite.
  for (int n = 2; FileExists(path) && n <= MAX_SAME_SECOND; ++n)
    path = std::string(base) + "-" + std::to_string(n) + ".png";
  return path;
}

void ShowVolume() { AddChatLine(VolumeReport(), CHAT_CONFIRM); }

// The markdown of the table's texts, which the viewer shows plain.
std::string Plain(std::string_view text) {
  std::string plain;
  for (char c : text)
    if (c != '`') plain.push_back(c);
  return plain;
}

// Splits `row` at spaces into lines that fit the viewer; the lines after the
// first are indented so that each key's entry stands out.
void AddWrapped(std::string& text, const std::string& row) {
  const int width = images.infoBarMidImage.width() - 2 * VIEWER_MARGIN;
  Fonts* fonts = Plat().fonts;
  // Without a usable width or fonts everything counts as fitting, so each row stays on one line.
  auto fits = [&](const std::string& line) {
    return width <= 0 || fonts == nullptr || fonts->TextWidth(ui.fontMain, line) <= width;
  };
  std::string line;
  size_t at = 0;
  while (at < row.size()) {
    size_t end = row.find(' ', at + 1);
    if (end == std::string::npos) end = row.size();
    // Each word after the first carries its leading space, so joining words restores the row
    // exactly.
    const std::string word = row.substr(at, end - at);
    // A line without any word yet takes the next one whatever its width; otherwise an overlong
    // word would leave a blank line before it.
    if (!line.empty() && line != CONTINUATION && !fits(line + word)) {
      text += line;
      text += VIEWER_LINE_END;
      line = CONTINUATION;
      // The indent replaces the space at which the line was broken.
      line += word.starts_with(' ') ? word.substr(1) : word;
    } else {
      line += word;
    }
    at = end;
  }
  text += line;
  text += VIEWER_LINE_END;
}

}  // namespace

std::string TakeScreenshot(std::time_t when) {
  // A folder that already exists is the normal case after the first screenshot, not a failure.
  if (mkdir(SCREENSHOT_FOLDER, 0755) != 0 && errno != EEXIST) {
    AddChatLine("The screenshot could not be saved: no screenshots folder.", CHAT_ERROR);
    return {};
  }
  const std::string path = ScreenshotPath(when);
  if (!SavePng(path, Plat().screen->BackBuffer())) {
    AddChatLine("The screenshot could not be saved.", CHAT_ERROR);
    return {};
  }
  AddChatLine("Screenshot saved as " + path + ".", CHAT_CONFIRM);
  return path;
}

void ComfortKeys() {
  Keyboard& keys = *Plat().keyboard;
  // Every key is queried each pass so that no release is kept for later.
  const bool screenshot = keys.Released(KEY_PRINT_SCREEN);
  const bool mute = keys.Released(KEY_PAUSE);
  const bool louder = keys.Released(KEY_PAD_PLUS);
  const bool quieter = keys.Released(KEY_PAD_MINUS);
  WindowKeys();
  if (screenshot) TakeScreenshot(WallTime());
  if (mute) {
    SetMuted(!prefs.muted);
    ShowVolume();
  }
  // Equal means neither key or both, which would cancel out. With Shift held the step goes to the
  // music, otherwise to the effects.
  if (louder == quieter) return;
  const int32_t step = louder ? VOLUME_STEP : -VOLUME_STEP;
  if (keys.Held(KEY_LEFT_SHIFT) || keys.Held(KEY_RIGHT_SHIFT))
    SetMusicVolume(prefs.musicVolume + step);
  else
    SetEffectsVolume(prefs.effectsVolume + step);
  ShowVolume();
}

void VolumeCommand(std::string_view line) {
  const std::string what = LowerCase(Field(line, ' ', 2));
  const std::string amount = Field(line, ' ', 3);
  // Stays -1 unless the third word is one to three digits, so "/volume music" and "/volume music
  // -5" both end at the usage line, as does 101 through the range check.
  int32_t volume = -1;
  if (!amount.empty() && amount.size() <= 3 &&
      amount.find_first_not_of("0123456789") == std::string::npos)
    volume = ReadNumber(amount);
  const bool valid = volume >= 0 && volume <= 100;
  // A bare "/volume" changes nothing and only reports.
  if (what.empty()) {
  } else if (what == "mute" && amount.empty()) {
    SetMuted(!prefs.muted);
  } else if (what == "music" && valid) {
    SetMusicVolume(volume);
  } else if (what == "effects" && valid) {
    SetEffectsVolume(volume);
  } else {
    AddChatLine("Use /volume, /volume music 0-100, /volume effects 0-100 or /volume mute.",
                CHAT_ERROR);
    return;
  }
  ShowVolume();
}

void ShowKeyList() {
  std::string text = "- Keys -";
  text += VIEWER_LINE_END;
  for (const KeyAction& row : KEY_ACTIONS)
    AddWrapped(text, Plain(row.input) + " - " + Plain(row.action));
  ui.viewerText = std::move(text);
  ui.viewerTop = 1;
  ui.textViewerOpen = true;
}

}  // namespace arx
