// The in-game buttons: where each lies and what it does. Positions derive from
// the interface pictures as loaded, so this runs after they are.
#include "ui/ClientGUI.h"

#include <string>

#include "core/ClientGlobals.h"
#include "core/main.h"
#include "core/map_store.h"
#include "net/PacketConstants.h"
#include "render/assets.h"
#include "ui/GUIHandler.h"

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
  // Destroying asks for confirmation first; without the question dialog the
  // button does nothing.
  Add([] {}, r + 55, t + 326, 106, 18, GROUP_INVENTORY);
  Add([] { UseSlot(ui.selectedSlot); }, r + 55, t + 280, 106, 18, GROUP_INVENTORY);
  Add(
      [] {
        if (SlotHoldsItem(ui.selectedSlot)) msg::DropItem(ui.selectedSlot);
      },
      r + 55, t + 303, 106, 18, GROUP_INVENTORY);
  for (int k = 0; k < 4; ++k)
    Add([k] { ui.quickSlots[k] = ui.selectedSlot; }, 89 + 33 * k, t + 462, 28, 11, GROUP_INVENTORY);
}

void RegisterSideBar() {
  const int s = images.statusImage.height();
  const int w = images.sidebarImage.width();
  Add(OpenInventory, 768, s, w, 32, GROUP_SIDEBAR);
  Add(OpenGuild, 768, s + 32, w, 32, GROUP_SIDEBAR);
  Add(Rest, 768, s + 64, w, 32, GROUP_SIDEBAR);
  for (int k = 0; k < 4; ++k)
    Add([k] { UseSlot(ui.quickSlots[k]); }, 752, s + 96 + 48 * k, 48, 48, GROUP_SIDEBAR);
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
      // Giving silver and creating a guild ask for a name first; until the
      // text dialog exists they only close the menu.
      {191, [] { ui.menuOpen = false; }},
      {219, [] { ui.menuOpen = false; }},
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
  // Scrolling the quest list belongs with the quest log panel.
  Add([] {}, x + 468, y + 440, 72, 14, GROUP_QUESTS);
  Add([] {}, x + 18, y + 440, 72, 14, GROUP_QUESTS);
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

// The guild panel's commands need the guild's member list and the dialogs;
// until the panel is built only its close button acts.
void RegisterGuild() {
  const int x = (SCREEN_WIDTH - images.guildInfoImage.width()) / 2;
  const int y = (619 - images.guildInfoImage.height()) / 2;
  Add([] {}, x + 23, y + 62, 188, 415, GROUP_GUILD);
  constexpr int COMMAND_TOPS[] = {79, 106, 134, 162, 189, 249, 360, 277, 305, 333, 388, 419};
  for (int top : COMMAND_TOPS) Add([] {}, x + 386, y + top, 107, 18, GROUP_GUILD);
  Add([] { ui.guildPanelOpen = false; }, x + 386, y + 457, 107, 18, GROUP_GUILD);
}

void RegisterOptions() {
  const int x = (SCREEN_WIDTH - images.optionsImage.width()) / 2;
  const int y = (619 - images.optionsImage.height()) / 2;
  Add([] { ui.soundOn = !ui.soundOn; }, x + 29, y + 56, 200, 18, GROUP_OPTIONS);
  Add([] { SetMusicOption(!ui.musicOn); }, x + 29, y + 82, 200, 18, GROUP_OPTIONS);
  Add([] { ui.skyOn = !ui.skyOn; }, x + 29, y + 104, 200, 18, GROUP_OPTIONS);
  Add([] { ui.nightOn = !ui.nightOn; }, x + 29, y + 127, 200, 18, GROUP_OPTIONS);
  Add([] { ui.savePassword = !ui.savePassword; }, x + 29, y + 150, 200, 18, GROUP_OPTIONS);
  Add([] { ui.optionsOpen = false; }, x + 273, y + 191, 77, 19, GROUP_OPTIONS);
}

void RegisterPlayerInfo() {
  const int x = SCREEN_WIDTH - images.playerInfoImage.width();
  const int y = 571 - images.playerInfoImage.height();
  // The invitation needs the shown player's name, kept by the panel.
  Add([] {}, x + 21, y + 318, 107, 25, GROUP_PLAYERINFO);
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
