// The in-game buttons: where each lies and what it does. Positions derive from
// the interface pictures as loaded, so this runs after they are.
#include "ui/ClientGUI.h"

#include <string>

#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/GUIHandler.h"
#include "core/assets.h"
#include "core/chat_log.h"
#include "core/map_store.h"
#include "core/program.h"
#include "core/questions.h"
#include "net/senders.h"

namespace arx {

namespace {

constexpr int INVENTORY_TOP = (VIEW_HEIGHT - (32 / 4 + 2) * TILE_SIZE) / 2;

void Add(ButtonCallback action, int x, int y, int w, int h, ButtonGroup group) {
  AddButton(std::move(action), x, y, w, h, group, 0, 0, "");
}

bool SlotHoldsItem(int32_t slot) {
  return slot >= 0 && slot < INVENTORY_SIZE && world.inventory[slot].present;
}

void UseSlot(int32_t slot) {
  if (!SlotHoldsItem(slot)) return;
  msg::UseItem(slot);
  PlaySoundEffect(SOUND_USE);
}

void OpenInventory() {
  msg::Inventory();
  ui.menuOpen = false;
  ui.inventoryOpen = true;
}

void OpenGuild() {
  ui.menuOpen = false;
  if (!ui.invitePending)
    msg::GuildInfo("");
  else
    ui.invitePromptOpen = true;
}

void Rest() {
  ui.menuOpen = false;
  msg::Rest();
}

void RegisterInventory() {
  const int r = SCREEN_WIDTH - images.inventoryRightImage.width();
  const int t = INVENTORY_TOP;
  Add([] { ui.inventoryOpen = false; }, r + 55, t + 438, 106, 18, GROUP_INVENTORY);
  Add(
      [] {
        if (SlotHoldsItem(ui.selectedSlot) &&
            AskQuestion("Are you sure you wish to destroy the selected item?"))
          msg::DestroyItem(ui.selectedSlot);
      },
      r + 55, t + 326, 106, 18, GROUP_INVENTORY);
  Add([] { UseSlot(ui.selectedSlot); }, r + 55, t + 280, 106, 18, GROUP_INVENTORY);
  Add(
      [] {
        if (SlotHoldsItem(ui.selectedSlot)) msg::DropItem(ui.selectedSlot);
      },
      r + 55, t + 303, 106, 18, GROUP_INVENTORY);
  for (int k = 0; k < 4; ++k)
    Add([k] { prefs.quickSlots[k] = ui.selectedSlot; }, 89 + 33 * k, t + 462, 28, 11,
        GROUP_INVENTORY);
}

void RegisterSideBar() {
  const int s = images.statusImage.height();
  const int w = images.sidebarImage.width();
  Add(OpenInventory, 768, s, w, 32, GROUP_SIDEBAR);
  Add(OpenGuild, 768, s + 32, w, 32, GROUP_SIDEBAR);
  Add(Rest, 768, s + 64, w, 32, GROUP_SIDEBAR);
  for (int k = 0; k < 4; ++k)
    Add([k] { UseSlot(prefs.quickSlots[k]); }, 752, s + 96 + 48 * k, 48, 48, GROUP_SIDEBAR);
}

void GiveSilver() {
  ui.menuOpen = false;
  const std::string name =
      AskForText("Enter the name of the player you wish to give silver to:", "", 0, false);
  if (name.empty()) return;
  const int32_t amount = ReadNumber(AskForText("Enter the amount of silver to give:", "", 0, true));
  if (amount > 0) msg::GiveSilver(name, amount);
}

constexpr int GUILD_NAME_MIN = 3;
constexpr int GUILD_NAME_MAX = 20;

void CreateGuild() {
  ui.menuOpen = false;
  const std::string name = Trim(
      AskForText("Enter the name of the guild you wish to create:", "", GUILD_NAME_MAX, false));
  const int length = static_cast<int>(name.size());
  if (length < GUILD_NAME_MIN || length > GUILD_NAME_MAX)
    AddChatLine("Invalid guild name.", CHAT_ERROR);
  else
    msg::GuildCreate(name);
}

void RegisterMenu() {
  const int m = VIEW_HEIGHT - images.menuImage.height();
  const int w = images.menuImage.width();
  struct Row {
    int top;
    void (*action)();
  };
  const Row rows[] = {
      {14, OpenInventory},
      {42, [] { ui.chatDisplayMode = (ui.chatDisplayMode + 1) % 3; }},
      {73,
       [] {
         ui.menuOpen = false;
         msg::Stats();
       }},
      {104,
       [] {
         ui.menuOpen = false;
         ui.optionsOpen = true;
       }},
      {134, Rest},
      {164,
       [] {
         ui.menuOpen = false;
         msg::Purse();
       }},
      {191, GiveSilver},
      {219, CreateGuild},
      {247,
       [] {
         ui.menuOpen = false;
         msg::GuildList();
       }},
      {279, [] { QuitGame(); }},
  };
  for (const Row& row : rows) Add(row.action, 0, m + row.top, w, 23, GROUP_MENU);
}

void RegisterQuests() {
  const int x = (SCREEN_WIDTH - images.questsImage.width()) / 2;
  const int y = (573 - images.questsImage.height()) / 2;
  Add([] { ui.questLogOpen = false; }, x + 227, y + 453, 107, 28, GROUP_QUESTS);
  Add(
      [] {
        if (ui.questTop < static_cast<int32_t>(world.quests.size()) - 1) ++ui.questTop;
      },
      x + 468, y + 440, 72, 14, GROUP_QUESTS);
  Add(
      [] {
        if (ui.questTop > 0) --ui.questTop;
      },
      x + 18, y + 440, 72, 14, GROUP_QUESTS);
}

void RegisterTrade() {
  const int x = (SCREEN_WIDTH - images.tradeImage.width()) / 2;
  const int y = (619 - images.tradeImage.height()) / 2;
  const int w = images.tradeImage.width();
  for (int r = 0; r < 8; ++r)
    Add([r] { msg::TradeBuy(r); }, x + w - 107, y + 7 + 57 * r, 50, 48, GROUP_TRADE);
  for (int r = 0; r < 8; ++r)
    Add([r] { msg::TradeSell(r); }, x + w - 57, y + 7 + 57 * r, 50, 48, GROUP_TRADE);
  Add([] { ui.tradeOpen = false; }, x + 315, y + 479, 108, 19, GROUP_TRADE);
}

// A member entry is the name, a "-" and further text.
std::string MemberName(std::string_view entry) { return Trim(Field(entry, '-', 1)); }

bool InShownGuild() {
  const std::string own = UpperCase(Trim(session.userName));
  for (const std::string& entry : world.guildMembers)
    if (UpperCase(MemberName(entry)) == own) return true;
  return false;
}

constexpr int MEMBER_ROW_HEIGHT = 20;

void PickMember(int listTop) {
  const int row = (ui.pointerY - listTop) / MEMBER_ROW_HEIGHT;
  if (row >= 0 && row < static_cast<int>(world.guildMembers.size()))
    ui.selectedMember = world.guildMembers[row];
}

void MemberAction(const char* question, const char* questionEnd, void (*send)(std::string_view)) {
  const std::string name = MemberName(ui.selectedMember);
  if (AskQuestion(question + name + questionEnd)) send(name);
}

void GuildAction(const char* question, void (*send)()) {
  if (AskQuestion(question)) send();
}

void Deposit() {
  const std::string amount = AskForText("Enter the amount of silver to deposit:", "", 0, true);
  msg::GuildDeposit(ReadNumber(amount));
}

// The server answers the request with the guild list, in which a click then
// picks a guild for this mode.
void PickFromGuildList(int8_t mode) {
  ui.guildPickMode = mode;
  msg::GuildList();
  ui.guildPanelOpen = false;
}

// The guild's own two lists, shown in the viewer for mode 3.
void PickFromOwnLists() {
  ui.guildPickMode = 3;
  std::string text = "- Guilds -\x02";
  for (const auto* list : {&world.guildListA, &world.guildListB})
    for (const std::string& name : *list)
      if (!name.empty()) text += name + '\x02';
  ui.viewerText = std::move(text);
  ui.guildPanelOpen = false;
  ui.textViewerOpen = true;
  ui.viewerTop = 1;
}

// Every command but the member list and close is for members only.
ButtonCallback MembersOnly(void (*action)()) {
  return [action] {
    if (InShownGuild())
      action();
    else
      AddChatLine("You are not in this guild!", CHAT_ERROR);
  };
}

void RegisterGuild() {
  const int x = (SCREEN_WIDTH - images.guildInfoImage.width()) / 2;
  const int y = (619 - images.guildInfoImage.height()) / 2;
  Add([y] { PickMember(y + 62); }, x + 23, y + 62, 188, 415, GROUP_GUILD);
  struct Command {
    int top;
    void (*action)();
  };
  const Command commands[] = {
      {79, [] { MemberAction("Are you sure you wish to promote ", "?", msg::GuildPromote); }},
      {106, [] { MemberAction("Are you sure you wish to demote ", "?", msg::GuildDemote); }},
      {134,
       [] { MemberAction("Are you sure you wish to kick ", " from the guild?", msg::GuildKick); }},
      {162, [] { GuildAction("Are you sure you wish to disband your guild?", msg::GuildDisband); }},
      {189, [] { GuildAction("Are you sure you wish to leave your guild?", msg::GuildLeave); }},
      {249, Deposit},
      {360,
       [] { GuildAction("Are you sure you wish to buy this guild hall?", msg::GuildBuyHall); }},
      {277, [] { PickFromGuildList(1); }},
      {305, [] { PickFromGuildList(2); }},
      {333, PickFromOwnLists},
      {388, [] { ui.spritePickerOpen = true; }},
      {419,
       [] { GuildAction("Are you sure you wish to sell your guild hall?", msg::GuildSellHall); }},
  };
  for (const Command& c : commands)
    Add(MembersOnly(c.action), x + 386, y + c.top, 107, 18, GROUP_GUILD);
  Add([] { ui.guildPanelOpen = false; }, x + 386, y + 457, 107, 18, GROUP_GUILD);
}

void RegisterOptions() {
  const int x = (SCREEN_WIDTH - images.optionsImage.width()) / 2;
  const int y = (619 - images.optionsImage.height()) / 2;
  Add([] { prefs.soundOn = !prefs.soundOn; }, x + 29, y + 56, 200, 18, GROUP_OPTIONS);
  Add([] { SetMusicOption(!prefs.musicOn); }, x + 29, y + 82, 200, 18, GROUP_OPTIONS);
  Add([] { prefs.skyOn = !prefs.skyOn; }, x + 29, y + 104, 200, 18, GROUP_OPTIONS);
  Add([] { prefs.nightOn = !prefs.nightOn; }, x + 29, y + 127, 200, 18, GROUP_OPTIONS);
  Add([] { prefs.savePassword = !prefs.savePassword; }, x + 29, y + 150, 200, 18, GROUP_OPTIONS);
  Add([] { ui.optionsOpen = false; }, x + 273, y + 191, 77, 19, GROUP_OPTIONS);
}

void RegisterPlayerInfo() {
  const int x = SCREEN_WIDTH - images.playerInfoImage.width();
  const int y = 571 - images.playerInfoImage.height();
  Add([] { msg::GuildInvite(world.playerInfoName); }, x + 21, y + 318, 107, 25, GROUP_PLAYERINFO);
  Add([] { ui.playerInfoOpen = false; }, x + 137, y + 318, 107, 25, GROUP_PLAYERINFO);
}

void RegisterInvite() {
  const int x = (SCREEN_WIDTH - images.joinRejectImage.width()) / 2;
  Add(
      [] {
        msg::GuildJoin();
        ui.invitePromptOpen = false;
        ui.invitePending = false;
      },
      x + 47, 96, 105, 20, GROUP_INVITE);
  Add(
      [] {
        msg::GuildReject();
        ui.invitePromptOpen = false;
        ui.invitePending = false;
      },
      x + 47, 121, 105, 20, GROUP_INVITE);
}

}  // namespace

void RegisterInterfaceButtons() {
  RegisterInventory();
  RegisterSideBar();
  RegisterMenu();
  RegisterQuests();
  RegisterTrade();
  RegisterGuild();
  RegisterOptions();
  RegisterPlayerInfo();
  RegisterInvite();
}

}  // namespace arx
