// The windows that show a record: another player's information, the
// options, the guild and the guild invitation.
#include <cstdio>
#include <string>

#include "core/PreloadGraphics.h"
#include "render/assets.h"
#include "render/panels.h"
#include "render/panels_parts.h"

namespace arx {

namespace {

constexpr Pixel RECORD_TEXT = Rgb(220, 220, 220);
constexpr Pixel DESCRIPTION = Rgb(255, 0, 0);
constexpr Pixel GUILD_LIST = Rgb(210, 210, 210);
constexpr Pixel CHOSEN_MEMBER = Rgb(255, 0, 0);
constexpr Pixel WHITE = Rgb(255, 255, 255);
constexpr int DESCRIPTION_WIDTH = 194;
// Four lines at this pitch start at y + 173, 190, 207 and 224 and end by y + 241, clear of the
// item row at y + 265. Raising either number eats into that gap.
constexpr int DESCRIPTION_LINE = 17;
// The lines that fit between the guild line and the equipment row.
constexpr int DESCRIPTION_LINES = 4;
// The first of the three pictures facing down, so a figure shown in a window stands still and
// looks at the viewer.
constexpr int FACING_DOWN_COLUMN = 3;

}  // namespace

void DrawPlayerInfo() {
  const Image& picture = images.playerInfoImage;
  // Flush with the right screen edge, with the bottom edge at row 571 whatever the picture's
  // height.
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
  const std::string& guild = world.playerInfoGuild;
  char line[160];
  // An empty guild name gets a sentence of its own. snprintf cuts a long name to fit the buffer,
  // so the line stays terminated.
  std::snprintf(line, sizeof line, "Guild: %s", guild.empty() ? "Not in a guild." : guild.c_str());
  panel::Text(x + 31, y + 143, line, RECORD_TEXT);
  DrawWrappedText(x + 31, y + 173, world.playerInfoText, DESCRIPTION_WIDTH, DESCRIPTION_LINE,
                  DESCRIPTION, DESCRIPTION_LINES);
}

void DrawOptionsPanel() {
  const Image& picture = images.optionsImage;
  const int x = panel::CentredX(picture.width()), y = (619 - picture.height()) / 2;
  Image& frame = panel::Target();
  DrawOpaque(frame, picture, x, y);
  // Pairs each setting with the height of its row in the picture. The settings are read afresh on
  // each draw, so a change shows the next time the window is drawn.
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
  // Members are matched by name, not by position, so the highlight follows a name when the list
  // changes order. An entry equal to the selected name turns red wherever it stands.
  for (size_t i = 0; i < world.guildMembers.size(); ++i) {
    const std::string& member = world.guildMembers[i];
    panel::Text(x + 25, y + 63 + 20 * static_cast<int>(i), member,
                member == ui.selectedMember ? CHOSEN_MEMBER : WHITE);
  }
  // One index walks both lists, so guildListB needs at least as many entries as guildListA. The
  // second block starts 161 pixels below the first, which leaves room for eight rows of 20.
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

// The name comes from world.guildName, the same field the guild window shows. The text rows are
// fixed screen heights matched to the picture's top at 30, so all three must move together.
void DrawInvitePrompt() {
  const Image& picture = images.joinRejectImage;
  const int x = panel::CentredX(picture.width());
  DrawKeyed(panel::Target(), picture, x, 30);
  panel::Text(x + 12, 45, "You've been invited to join:", WHITE);
  panel::Text(x + 15, 65, world.guildName, WHITE);
}

}  // namespace arx
