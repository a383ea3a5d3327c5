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

// True only for a slot number inside the inventory whose entry is filled. The range is tested
// first, so an unset slot such as -1 never indexes the array.
bool SlotHoldsItem(int32_t slot) {
  return slot >= 0 && slot < INVENTORY_SIZE && world.inventory[slot].present;
}

// Shared by the Use button and the quick slots. A quick slot keeps a slot number that may have
// been emptied since, so the check belongs here, at the press; on an empty slot neither the
// message nor the sound goes out.
void UseSlot(int32_t slot) {
  if (!SlotHoldsItem(slot)) return;
  msg::UseItem(slot);
  PlaySoundEffect(SOUND_USE);
}

// Asks the server for the inventory and opens the panel at once, without waiting for the answer.
void OpenInventory() {
  msg::Inventory();
  ui.menuOpen = false;
  ui.inventoryOpen = true;
}

// While an invitation waits for an answer, this button leads to the invitation prompt instead of
// requesting the guild. ChooseInvite clears `invitePending`, after which the button requests the
// guild again.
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

// Asks two questions in turn and sends only when both answers are usable: an empty name ends it
// before the amount is asked, and an amount of zero or less sends nothing.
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

// The length is checked after trimming and counts bytes, so "  ab " counts as 2 and is refused,
// while "abc" passes. An empty answer has length 0 and gets the same error line.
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

// A member entry is the name, a "-" and further text.
std::string MemberName(std::string_view entry) { return Trim(Field(entry, '-', 1)); }

// Looks for the player's own name in the member list as last received. Both sides are trimmed and
// upper-cased, so the user name "bob " matches the entry "Bob - Leader". An empty list gives
// false.
bool InShownGuild() {
  const std::string own = UpperCase(Trim(session.userName));
  for (const std::string& entry : world.guildMembers)
    if (UpperCase(MemberName(entry)) == own) return true;
  return false;
}

constexpr int MEMBER_ROW_HEIGHT = 20;

// Turns the pointer's height into a row of the list: with the list's top at 200 and the pointer at
// 245, 45 / 20 gives row 2, the third member. A click below the last member keeps the earlier
// selection. The whole entry is stored, and MemberName cuts the name out when an action needs it.
void PickMember(int listTop) {
  const int row = (ui.pointerY - listTop) / MEMBER_ROW_HEIGHT;
  if (row >= 0 && row < static_cast<int>(world.guildMembers.size()))
    ui.selectedMember = world.guildMembers[row];
}

// What the guild panel does once it has sent a change. The server describes
// the guild only when asked, so the panel asks again and shows the outcome at
// once; leaving or disbanding ends the guild it shows, so it closes instead.
enum class Afterwards { ASK_AGAIN, CLOSE };

// Ends both MemberAction and GuildAction, and runs only after the change itself has been sent, so
// the new description is requested behind it.
void AfterChange(Afterwards after) {
  if (after == Afterwards::CLOSE)
    ui.guildPanelOpen = false;
  else
    msg::GuildInfo("");
}

// The name is copied before the question is put, so the player named in the question is the one
// sent, even if the selection changes meanwhile. The question comes in two parts because the name
// may stand in its middle, as in "kick Bob from the guild?". Declining sends nothing and leaves
// the panel as it is.
void MemberAction(const char* question, const char* questionEnd, void (*send)(std::string_view)) {
  const std::string name = MemberName(ui.selectedMember);
  if (!AskQuestion(question + name + questionEnd)) return;
  send(name);
  AfterChange(Afterwards::ASK_AGAIN);
}

// The counterpart of MemberAction for changes to the guild as a whole; the caller chooses whether
// the panel stays open afterwards.
void GuildAction(const char* question, void (*send)(), Afterwards after) {
  if (!AskQuestion(question)) return;
  send();
  AfterChange(after);
}

void Deposit() {
  const std::string amount = AskForText("Enter the amount of silver to deposit:", "", 0, true);
  msg::GuildDeposit(ReadNumber(amount));
  AfterChange(Afterwards::ASK_AGAIN);
}

// The server answers the request with the guild list, in which a click then
// picks a guild for this mode.
void PickFromGuildList(int8_t mode) {
  // The mode is set before the request goes out, so it is already in place when the list arrives.
  // 1 stands for adding an ally, 2 for adding a rival and 3 for ending a pact.
  ui.guildPickMode = mode;
  msg::GuildList();
  ui.guildPanelOpen = false;
}

// The guild's own two lists, shown in the viewer for mode 3.
void PickFromOwnLists() {
  // Needs no request, since both lists are already held in `world`. Each line ends in \x02, below
  // a heading line; empty names are skipped so that they leave no blank rows. With "Red" and an
  // empty name in the first list and "Blue" in the second, the viewer gets the heading, Red and
  // Blue.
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
  // Membership is tested at each click, not when the button is registered, because the member list
  // changes during play. The callback keeps only the function pointer, so the actions passed in
  // must be plain functions or lambdas without captures.
  return [action] {
    if (InShownGuild())
      action();
    else
      AddChatLine("You are not in this guild!", CHAT_ERROR);
  };
}

void CloseMenu() { ui.menuOpen = false; }

// The question appears only when the selected slot holds an item, and the message goes out only
// after a yes.
void DestroySelected() {
  if (SlotHoldsItem(ui.selectedSlot) &&
      AskQuestion("Are you sure you wish to destroy the selected item?"))
    msg::DestroyItem(ui.selectedSlot);
}

// Either answer settles the invitation, so both flags are cleared together; a pending flag left
// set would make OpenGuild go on showing the prompt.
void ChooseInvite(bool join) {
  if (join)
    msg::GuildJoin();
  else
    msg::GuildReject();
  ui.invitePromptOpen = false;
  ui.invitePending = false;
}

// What each button of the in-game panels does; `at` is where it lies.
ButtonCallback ActionOf(const LayoutButton& b, const Rect& at) {
  // Callbacks outlive this call, so they capture the index by value rather than a reference to `b`
  // or `at`.
  const int k = b.index;
  switch (b.action) {
    case ButtonAction::INVENTORY_CLOSE:
      return [] { ui.inventoryOpen = false; };
    case ButtonAction::INVENTORY_DESTROY:
      return DestroySelected;
    case ButtonAction::INVENTORY_USE:
      return [] { UseSlot(ui.selectedSlot); };
    case ButtonAction::INVENTORY_DROP:
      return [] {
        if (SlotHoldsItem(ui.selectedSlot)) msg::DropItem(ui.selectedSlot);
      };
    case ButtonAction::QUICK_BIND:
      // Binds the slot number, not the item: whatever lies in that slot later is what the quick
      // slot uses. UseSlot copes with a binding made while nothing was selected.
      return [k] { prefs.quickSlots[k] = ui.selectedSlot; };
    case ButtonAction::SIDEBAR_INVENTORY:
    case ButtonAction::MENU_INVENTORY:
      return OpenInventory;
    case ButtonAction::SIDEBAR_GUILD:
      return OpenGuild;
    case ButtonAction::SIDEBAR_REST:
    case ButtonAction::MENU_REST:
      return Rest;
    case ButtonAction::QUICK_SLOT:
      return [k] { UseSlot(prefs.quickSlots[k]); };
    case ButtonAction::MENU_CHAT_BOX:
      // Steps through the three modes 0, 1, 2 and back to 0.
      return [] { ui.chatDisplayMode = (ui.chatDisplayMode + 1) % 3; };
    case ButtonAction::MENU_STATS:
      return [] {
        CloseMenu();
        msg::Stats();
      };
    case ButtonAction::MENU_OPTIONS:
      return [] {
        CloseMenu();
        ui.optionsOpen = true;
      };
    case ButtonAction::MENU_PURSE:
      return [] {
        CloseMenu();
        msg::Purse();
      };
    case ButtonAction::MENU_GIVE_SILVER:
      return GiveSilver;
    case ButtonAction::MENU_NEW_GUILD:
      return CreateGuild;
    case ButtonAction::MENU_GUILD_LIST:
      return [] {
        CloseMenu();
        msg::GuildList();
      };
    case ButtonAction::MENU_QUIT:
      return [] { QuitGame(); };
    case ButtonAction::QUESTS_CLOSE:
      return [] { ui.questLogOpen = false; };
    case ButtonAction::QUESTS_DOWN:
      return [] {
        // Stops with the last quest at the top: with 5 quests the highest value is 4. The size is
        // cast to signed before the subtraction, so an empty list gives -1 and not a huge unsigned
        // number.
        if (ui.questTop < static_cast<int32_t>(world.quests.size()) - 1) ++ui.questTop;
      };
    case ButtonAction::QUESTS_UP:
      return [] {
        if (ui.questTop > 0) --ui.questTop;
      };
    case ButtonAction::TRADE_BUY:
      return [k] { msg::TradeBuy(k); };
    case ButtonAction::TRADE_SELL:
      return [k] { msg::TradeSell(k); };
    case ButtonAction::TRADE_CLOSE:
      return [] { ui.tradeOpen = false; };
    case ButtonAction::GUILD_MEMBERS:
      // The top of the list is copied at registration and becomes the origin from which PickMember
      // counts rows.
      return [top = at.y] { PickMember(top); };
    case ButtonAction::GUILD_PROMOTE:
      return MembersOnly(
          [] { MemberAction("Are you sure you wish to promote ", "?", msg::GuildPromote); });
    case ButtonAction::GUILD_DEMOTE:
      return MembersOnly(
          [] { MemberAction("Are you sure you wish to demote ", "?", msg::GuildDemote); });
    case ButtonAction::GUILD_KICK:
      return MembersOnly([] {
        MemberAction("Are you sure you wish to kick ", " from the guild?", msg::GuildKick);
      });
    case ButtonAction::GUILD_DISBAND:
      return MembersOnly([] {
        GuildAction("Are you sure you wish to disband your guild?", msg::GuildDisband,
                    Afterwards::CLOSE);
      });
    case ButtonAction::GUILD_LEAVE:
      return MembersOnly([] {
        GuildAction("Are you sure you wish to leave your guild?", msg::GuildLeave,
                    Afterwards::CLOSE);
      });
    case ButtonAction::GUILD_DEPOSIT:
      return MembersOnly(Deposit);
    case ButtonAction::GUILD_BUY_HALL:
      return MembersOnly([] {
        GuildAction("Are you sure you wish to buy this guild hall?", msg::GuildBuyHall,
                    Afterwards::ASK_AGAIN);
      });
    case ButtonAction::GUILD_ADD_ALLY:
      return MembersOnly([] { PickFromGuildList(1); });
    case ButtonAction::GUILD_ADD_RIVAL:
      return MembersOnly([] { PickFromGuildList(2); });
    case ButtonAction::GUILD_END_PACT:
      return MembersOnly(PickFromOwnLists);
    case ButtonAction::GUILD_BUY_SPRITE:
      return MembersOnly([] { ui.spritePickerOpen = true; });
    case ButtonAction::GUILD_SELL_HALL:
      return MembersOnly([] {
        GuildAction("Are you sure you wish to sell your guild hall?", msg::GuildSellHall,
                    Afterwards::ASK_AGAIN);
      });
    case ButtonAction::GUILD_CLOSE:
      return [] { ui.guildPanelOpen = false; };
    case ButtonAction::OPTION_SOUND:
      return [] { prefs.soundOn = !prefs.soundOn; };
    case ButtonAction::OPTION_MUSIC:
      // Music goes through SetMusicOption, while the other switches here only flip their flag in
      // `prefs`.
      return [] { SetMusicOption(!prefs.musicOn); };
    case ButtonAction::OPTION_SKY:
      return [] { prefs.skyOn = !prefs.skyOn; };
    case ButtonAction::OPTION_NIGHT:
      return [] { prefs.nightOn = !prefs.nightOn; };
    case ButtonAction::OPTION_SAVE_PASSWORD:
      return [] { prefs.savePassword = !prefs.savePassword; };
    case ButtonAction::OPTIONS_CLOSE:
      return [] { ui.optionsOpen = false; };
    case ButtonAction::PLAYER_INFO_INVITE:
      // The panel would go on showing the player outside any guild while the
      // invitation waits; the server's line tells the outcome.
      return [] {
        msg::GuildInvite(world.playerInfoName);
        ui.playerInfoOpen = false;
      };
    case ButtonAction::PLAYER_INFO_CLOSE:
      return [] { ui.playerInfoOpen = false; };
    case ButtonAction::INVITE_JOIN:
      return [] { ChooseInvite(true); };
    case ButtonAction::INVITE_REJECT:
      return [] { ChooseInvite(false); };
    default:
      // An action without a case gets an empty callback.
      return nullptr;
  }
}

}  // namespace

// Walks the layout table once and binds each in-game button to its action. Positions are read at
// this moment, so the member list's top stays as it was found here.
void RegisterInterfaceButtons() {
  for (const LayoutButton& b : LAYOUT_BUTTONS) {
    // The log-on screens register their own; the bottom bar and the dialogs
    // read the pointer themselves.
    const bool logon =
        b.panel == Panel::INTRO || b.panel == Panel::LOGON || b.panel == Panel::CREATE;
    if (logon || GroupOfPanel(b.panel) < 0) continue;
    AddLayoutButton(b, ActionOf(b, LayoutButtonOnScreen(b)));
  }
}

}  // namespace arx
