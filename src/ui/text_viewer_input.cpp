// The paged text viewer: Escape and clicks page through it 20 lines at a
// time; in the guild list a click picks a guild, in the ignore list it offers
// to stop ignoring a name.
#include <algorithm>
#include <string>

#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/assets.h"
#include "core/chat_log.h"
#include "core/questions.h"
#include "core/settings.h"
#include "net/senders.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "ui/ClientInput.h"
#include "ui/game_input.h"
#include "ui/panel_input.h"

namespace arx {

namespace {

constexpr char FIELD_SEPARATOR = '\x02';
constexpr int PAGE_LINES = 20;
constexpr const char* GUILD_LIST_TITLE = "- Guilds -";
constexpr const char* IGNORE_LIST_TITLE = "- Ignore List -";

std::string ViewerField(int n) { return Field(ui.viewerText, FIELD_SEPARATOR, n < 1 ? 1 : n); }

void CloseViewer() {
  // A pick mode left behind would turn the next plain guild list into a
  // pick, so it ends with the list it was meant for.
  if (ViewerField(1) == GUILD_LIST_TITLE) ui.guildPickMode = 0;
  ui.textViewerOpen = false;
}

void PageViewer() {
  const auto separators = std::count(ui.viewerText.begin(), ui.viewerText.end(), FIELD_SEPARATOR);
  if (separators < ui.viewerTop + PAGE_LINES)
    CloseViewer();
  else
    ui.viewerTop += PAGE_LINES;
}

// The field number shown on the row under the pointer, or 0 when the
// pointer is not over the list. Row 0 is the row above the first shown line.
int FieldUnderPointer() {
  const int rowHeight = images.infoBarMidImage.height();
  if (rowHeight <= 0) return 0;
  const int left = (SCREEN_WIDTH - images.infoBarTopImage.width()) / 2;
  const int top = images.infoBarTopImage.height();
  const int right = left + images.infoBarMidImage.width();
  const int bottom = top + (PAGE_LINES + 1) * rowHeight;
  if (!StrictlyInside(ui.pointerX, ui.pointerY, left, top, right, bottom)) return 0;
  const int row = (ui.pointerY - top) / rowHeight;
  return std::max(ui.viewerTop + row - 1, 1);
}

void PickGuild(const std::string& guild) {
  switch (ui.guildPickMode) {
    case 1:
      msg::GuildPick1(guild);
      break;
    case 2:
      msg::GuildPick2(guild);
      break;
    case 3:
      msg::GuildPick3(guild);
      break;
    default:
      msg::GuildInfo(guild);
      break;
  }
  ui.guildPickMode = 0;
  ui.textViewerOpen = false;
}

void OfferToStopIgnoring(const std::string& name) {
  if (!AskQuestion("Do you wish to remove " + name + " from your ignore list?")) return;
  const std::string key = Trim(LowerCase(name));
  auto& list = prefs.ignoreList;
  const auto entry = std::find(list.begin(), list.end(), key);
  if (entry == list.end()) return;
  list.erase(entry);
  AddChatLine("You are no longer ignoring " + name + ".", CHAT_CONFIRM);
  SaveSettings();
  ui.textViewerOpen = false;
  ui.guildPickMode = 0;
}

void ViewerClick() {
  const std::string title = ViewerField(1);
  const int field = FieldUnderPointer();
  if (field > 0 && title == GUILD_LIST_TITLE) {
    const std::string guild = ViewerField(field);
    // The title row and the empty rows past the end name no guild.
    if (guild != GUILD_LIST_TITLE && !guild.empty()) PickGuild(guild);
  } else if (field > 0 && title == IGNORE_LIST_TITLE) {
    const std::string name = ViewerField(field);
    if (field != 1 && !name.empty()) OfferToStopIgnoring(name);
  } else {
    PageViewer();
  }
}

}  // namespace

void TextViewerKeyboard() {
  Keyboard& kb = *Plat().keyboard;
  kb.Poll();
  if (kb.Released(KEY_ESCAPE))
    PageViewer();
  else
    GameKeyboardKeys();
}

void TextViewerMouse() {
  const PanelButtons b = ReadPanelPointer();
  if (b.Clicked()) ViewerClick();
  StorePanelButtons(b);
}

}  // namespace arx
