// The windows that show a record: another player's information, the
// options, the guild and the guild invitation.
#include <cstdio>
#include <string>
#include <string_view>

#include "core/PreloadGraphics.h"
#include "core/chat_log.h"
#include "render/assets.h"
#include "render/panels_parts.h"

namespace arx {

namespace {

constexpr Pixel RECORD_TEXT = Rgb(220, 220, 220);
constexpr Pixel DESCRIPTION = Rgb(255, 0, 0);
constexpr Pixel GUILD_LIST = Rgb(210, 210, 210);
constexpr Pixel CHOSEN_MEMBER = Rgb(255, 0, 0);
constexpr Pixel WHITE = Rgb(255, 255, 255);
constexpr int DESCRIPTION_WIDTH = 194;
constexpr int FACING_DOWN_COLUMN = 3;

// Where the description's first line ends: the last space before it grows
// to the width, or the whole text when it has no such space. Kept for the
// text last asked about, since finding it measures many prefixes.
size_t DescriptionSplit(const std::string& text) {
  auto& [lastText, lastFont, lastSplit] = drawState.descriptionSplit;
  if (text == lastText && lastFont == ui.fontMain) return lastSplit;
  lastText = text;
  lastFont = ui.fontMain;
  const int length = static_cast<int>(text.size());
  int k = static_cast<int>(PrefixReaching(ui.fontMain, text, DESCRIPTION_WIDTH));
  if (k >= length)
    k = length;
  else
    k = FindLast(text, " ", k);
  lastSplit = k == 0 ? text.size() : static_cast<size_t>(k);
  return lastSplit;
}

}  // namespace

void DrawPlayerInfo() {
  const Image& picture = images.playerInfoImage;
  const int x = SCREEN_WIDTH - picture.width(), y = 571 - picture.height();
  Image& frame = panel::Target();
  DrawKeyed(frame, picture, x, y);
  if (world.playerInfoSprite >= 0 && world.playerInfoSprite <= sheets.spriteSheetHeight / 48)
    DrawKeyed(frame, sheets.spriteCells.At(FACING_DOWN_COLUMN, world.playerInfoSprite), x + 37,
              y + 60);
  // The fifth place is not shown.
  for (int i = 0; i < 4; ++i)
    DrawKeyed(frame, sheets.Item(world.playerInfoItems[i]), x + 23 + 48 * i, y + 265);
  panel::Text(x + 28, y + 20, world.playerInfoName, RECORD_TEXT);
  if (world.playerInfoGuild.empty()) world.playerInfoGuild = "Not in a guild.";
  char line[160];
  std::snprintf(line, sizeof line, "Guild: %s", world.playerInfoGuild.c_str());
  panel::Text(x + 31, y + 143, line, RECORD_TEXT);
  const std::string& text = world.playerInfoText;
  const size_t split = DescriptionSplit(text);
  const std::string_view all = text;
  panel::Text(x + 31, y + 173, all.substr(0, split), DESCRIPTION);
  if (split < all.size()) panel::Text(x + 31, y + 190, all.substr(split), DESCRIPTION);
}

void DrawOptionsPanel() {
  const Image& picture = images.optionsImage;
  const int x = panel::CentredX(picture.width()), y = (619 - picture.height()) / 2;
  Image& frame = panel::Target();
  DrawOpaque(frame, picture, x, y);
  const struct {
    bool on;
    int y;
  } marks[] = {{prefs.soundOn, 59},
               {prefs.musicOn, 83},
               {prefs.skyOn, 106},
               {prefs.nightOn, 129},
               {prefs.savePassword, 152}};
  for (const auto& mark : marks)
    if (mark.on) DrawKeyed(frame, images.optionYesImage, x + 30, y + mark.y);
}

void DrawGuildPanel() {
  const Image& picture = images.guildInfoImage;
  const int x = panel::CentredX(picture.width()), y = (619 - picture.height()) / 2;
  Image& frame = panel::Target();
  DrawKeyed(frame, picture, x, y);
  if (world.guildSprite > 0)
    DrawKeyed(frame, sheets.spriteCells.At(FACING_DOWN_COLUMN, world.guildSprite), x + 231,
              y + 375);
  for (size_t i = 0; i < world.guildMembers.size(); ++i) {
    const std::string& member = world.guildMembers[i];
    panel::Text(x + 25, y + 63 + 20 * static_cast<int>(i), member,
                member == ui.selectedMember ? CHOSEN_MEMBER : WHITE);
  }
  for (size_t i = 0; i < world.guildListA.size(); ++i) {
    panel::Text(x + 230, y + 67 + 20 * static_cast<int>(i), world.guildListA[i], GUILD_LIST);
    panel::Text(x + 230, y + 228 + 20 * static_cast<int>(i), world.guildListB[i], GUILD_LIST);
  }
  panel::Text(x + 25, y + 21, world.guildName, GUILD_LIST);
  char line[160];
  std::snprintf(line, sizeof line, "Silver: %d", world.guildSilver);
  panel::Text(x + 232, y + 426, line, RECORD_TEXT);
  std::snprintf(line, sizeof line, "Hall: %s", world.guildHall.c_str());
  panel::Text(x + 232, y + 444, line, RECORD_TEXT);
}

void DrawInvitePrompt() {
  const Image& picture = images.joinRejectImage;
  const int x = panel::CentredX(picture.width());
  DrawKeyed(panel::Target(), picture, x, 30);
  panel::Text(x + 12, 45, "You've been invited to join:", WHITE);
  panel::Text(x + 15, 65, world.guildName, WHITE);
}

}  // namespace arx
