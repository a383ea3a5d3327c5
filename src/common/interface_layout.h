#pragma once
// Every button of the interface pictures: the client registers its buttons
// from this table and the generator paints the pictures around it. A
// rectangle is in its panel picture's own pixels; where the picture lies on
// screen follows from the picture's size (PanelOrigin), because the client
// places pictures by their size as loaded.

#include <array>
#include <cstdint>
#include <string_view>

#include "common/geometry.h"
#include "platform/canvas.h"  // Rect

namespace arx {

enum class Panel : int8_t {
  INTRO,
  LOGON,
  CREATE,
  INVENTORY_LEFT,
  INVENTORY_RIGHT,
  SIDEBAR,
  BOTTOM_BAR,
  MENU,
  QUESTS,
  TRADE,
  GUILD_INFO,
  OPTIONS,
  PLAYER_INFO,
  JOIN_REJECT,
  CONFIRM,  // the blocking yes / no question, centred on the screen
  INPUT,    // the blocking text prompt, centred on the screen
};

struct PanelPicture {
  Panel panel;
  std::string_view file;  // in the data folder
};

constexpr std::array<PanelPicture, 16> PANEL_PICTURES{{
    {Panel::INTRO, "intro.png"},
    {Panel::LOGON, "logon.png"},
    {Panel::CREATE, "create.png"},
    {Panel::INVENTORY_LEFT, "inventory-left.png"},
    {Panel::INVENTORY_RIGHT, "inventory-right.png"},
    {Panel::SIDEBAR, "sidebar.png"},
    {Panel::BOTTOM_BAR, "bottombar.png"},
    {Panel::MENU, "menu.png"},
    {Panel::QUESTS, "quests.png"},
    {Panel::TRADE, "trade.png"},
    {Panel::GUILD_INFO, "guildinfo.png"},
    {Panel::OPTIONS, "options.png"},
    {Panel::PLAYER_INFO, "playerinfo.png"},
    {Panel::JOIN_REJECT, "joinreject.png"},
    {Panel::CONFIRM, "confirm.png"},
    {Panel::INPUT, "input.png"},
}};

constexpr std::string_view PanelFile(Panel panel) {
  for (const PanelPicture& p : PANEL_PICTURES)
    if (p.panel == panel) return p.file;
  return {};
}

// The inventory halves stand this far below the top of the view: ten rows
// of tiles, centred in it.
constexpr int INVENTORY_TOP = (VIEW_HEIGHT - 10 * TILE_SIZE) / 2;

struct ScreenPoint {
  int x = 0, y = 0;
};

// Screen position of a panel picture `width` by `height` pixels. The side bar
// starts below the status box, whose picture is `statusHeight` high.
constexpr ScreenPoint PanelOrigin(Panel panel, int width, int height, int statusHeight) {
  switch (panel) {
    case Panel::INVENTORY_LEFT:
      return {0, INVENTORY_TOP};
    case Panel::INVENTORY_RIGHT:
      return {SCREEN_WIDTH - width, INVENTORY_TOP};
    case Panel::SIDEBAR:
      return {VIEW_WIDTH, statusHeight};
    case Panel::BOTTOM_BAR:
      return {0, VIEW_HEIGHT};
    case Panel::MENU:
      return {0, VIEW_HEIGHT - height};
    case Panel::QUESTS:
      return {(SCREEN_WIDTH - width) / 2, (573 - height) / 2};
    case Panel::TRADE:
    case Panel::GUILD_INFO:
    case Panel::OPTIONS:
      return {(SCREEN_WIDTH - width) / 2, (619 - height) / 2};
    case Panel::PLAYER_INFO:
      return {SCREEN_WIDTH - width, 571 - height};
    case Panel::JOIN_REJECT:
      return {(SCREEN_WIDTH - width) / 2, 30};
    case Panel::CONFIRM:
    case Panel::INPUT:
      return {SCREEN_WIDTH / 2 - width / 2, SCREEN_HEIGHT / 2 - height / 2};
    default:  // the full-screen log-on pictures
      return {0, 0};
  }
}

// What a button does; `index` tells repeated ones apart (quick slot, trade
// row).
enum class ButtonAction : int8_t {
  INTRO_LOGON,
  INTRO_CREATE,
  INTRO_CREDITS,
  INTRO_QUIT,
  INTRO_EMBLEM,  // lights up only
  LOGON_NAME,
  LOGON_PASSWORD,
  LOGON_LOGIN,
  LOGON_CANCEL,
  CREATE_NAME,
  CREATE_PASSWORD,
  CREATE_PASSWORD_AGAIN,
  CREATE_CREATE,
  CREATE_CANCEL,
  INVENTORY_CLOSE,
  INVENTORY_DESTROY,
  INVENTORY_USE,
  INVENTORY_DROP,
  QUICK_BIND,
  SIDEBAR_INVENTORY,
  SIDEBAR_GUILD,
  SIDEBAR_REST,
  QUICK_SLOT,
  BOTTOM_MENU,
  BOTTOM_SKILLS,
  BOTTOM_USE_SKILL,
  BOTTOM_MAXIMISE,
  BOTTOM_MINIMISE,
  MENU_INVENTORY,
  MENU_CHAT_BOX,
  MENU_STATS,
  MENU_OPTIONS,
  MENU_REST,
  MENU_PURSE,
  MENU_GIVE_SILVER,
  MENU_NEW_GUILD,
  MENU_GUILD_LIST,
  MENU_QUIT,
  QUESTS_CLOSE,
  QUESTS_DOWN,
  QUESTS_UP,
  TRADE_BUY,
  TRADE_SELL,
  TRADE_CLOSE,
  GUILD_MEMBERS,  // the member list: a click picks the row under the pointer
  GUILD_PROMOTE,
  GUILD_DEMOTE,
  GUILD_KICK,
  GUILD_DISBAND,
  GUILD_LEAVE,
  GUILD_DEPOSIT,
  GUILD_BUY_HALL,
  GUILD_ADD_ALLY,
  GUILD_ADD_RIVAL,
  GUILD_END_PACT,
  GUILD_BUY_SPRITE,
  GUILD_SELL_HALL,
  GUILD_CLOSE,
  OPTION_SOUND,
  OPTION_MUSIC,
  OPTION_SKY,
  OPTION_NIGHT,
  OPTION_SAVE_PASSWORD,
  OPTIONS_CLOSE,
  PLAYER_INFO_INVITE,
  PLAYER_INFO_CLOSE,
  INVITE_JOIN,
  INVITE_REJECT,
  CONFIRM_YES,
  CONFIRM_NO,
  INPUT_OK,
  INPUT_CANCEL,
};

// How the generator paints the button's place.
enum class ButtonLook : int8_t {
  PLATE,   // raised plate with its label
  FIELD,   // sunken text box, its label to its left
  CHECK,   // option row with a tick box
  SLOT,    // item frame
  EMBLEM,  // decoration that only lights up
  LIST,    // text rows the generator paints on its own
};

// A lit copy of the button's picture drawn at (x, y) on screen while the
// pointer is over it.
struct Hover {
  std::string_view file;  // "": none
  int x = 0, y = 0, w = 0, h = 0;
};

struct LayoutButton {
  ButtonAction action;
  int index;  // row or slot of a repeated button, else 0
  Panel panel;
  int x, y, w, h;
  std::string_view label;
  ButtonLook look;
  bool fromRight = false;  // x counts back from the picture's right edge
  bool fullWidth = false;  // as wide as the picture
  Hover hover{};
};

namespace layout_table {

using A = ButtonAction;
using L = ButtonLook;

// In the client's order of registration: buttons of one group under a point
// fire in this order.
inline constexpr LayoutButton LAYOUT_BUTTONS[] = {
    {A::INTRO_LOGON,
     0,
     Panel::INTRO,
     54,
     338,
     93,
     44,
     "Log In",
     L::PLATE,
     false,
     false,
     {"intro_login_ro.png", 63, 344, 75, 32}},
    {A::INTRO_CREATE,
     0,
     Panel::INTRO,
     169,
     338,
     119,
     44,
     "New Hero",
     L::PLATE,
     false,
     false,
     {"intro_create_ro.png", 175, 346, 107, 28}},
    {A::INTRO_CREDITS,
     0,
     Panel::INTRO,
     513,
     338,
     121,
     44,
     "Credits",
     L::PLATE,
     false,
     false,
     {"intro_credits_ro.png", 527, 345, 93, 30}},
    {A::INTRO_QUIT,
     0,
     Panel::INTRO,
     648,
     338,
     72,
     44,
     "Quit",
     L::PLATE,
     false,
     false,
     {"intro_quit_ro.png", 655, 345, 58, 30}},
    {A::INTRO_EMBLEM,
     0,
     Panel::INTRO,
     634,
     84,
     36,
     39,
     "",
     L::EMBLEM,
     false,
     false,
     {"erg.png", 516, 67, 172, 72}},
    {A::LOGON_NAME, 0, Panel::LOGON, 340, 162, 220, 22, "Name", L::FIELD},
    {A::LOGON_PASSWORD, 0, Panel::LOGON, 340, 201, 220, 22, "Password", L::FIELD},
    {A::LOGON_LOGIN,
     0,
     Panel::LOGON,
     433,
     273,
     60,
     32,
     "Login",
     L::PLATE,
     false,
     false,
     {"logon_login_ro.png", 444, 275, 38, 28}},
    {A::LOGON_CANCEL,
     0,
     Panel::LOGON,
     522,
     273,
     81,
     32,
     "Cancel",
     L::PLATE,
     false,
     false,
     {"logon_cancel_ro.png", 527, 276, 71, 24}},
    {A::CREATE_NAME, 0, Panel::CREATE, 413, 120, 220, 22, "Name", L::FIELD},
    {A::CREATE_PASSWORD, 0, Panel::CREATE, 413, 161, 220, 22, "Password", L::FIELD},
    {A::CREATE_PASSWORD_AGAIN, 0, Panel::CREATE, 413, 234, 220, 22, "Again", L::FIELD},
    {A::CREATE_CREATE,
     0,
     Panel::CREATE,
     464,
     271,
     80,
     37,
     "Create",
     L::PLATE,
     false,
     false,
     {"create_create_ro.png", 477, 276, 54, 27}},
    {A::CREATE_CANCEL,
     0,
     Panel::CREATE,
     563,
     271,
     80,
     37,
     "Cancel",
     L::PLATE,
     false,
     false,
     {"create_cancel_ro.png", 569, 276, 68, 27}},

    {A::INVENTORY_CLOSE, 0, Panel::INVENTORY_RIGHT, 55, 438, 106, 18, "Close", L::PLATE},
    {A::INVENTORY_DESTROY, 0, Panel::INVENTORY_RIGHT, 55, 326, 106, 18, "Destroy", L::PLATE},
    {A::INVENTORY_USE, 0, Panel::INVENTORY_RIGHT, 55, 280, 106, 18, "Use", L::PLATE},
    {A::INVENTORY_DROP, 0, Panel::INVENTORY_RIGHT, 55, 303, 106, 18, "Drop", L::PLATE},
    {A::QUICK_BIND, 0, Panel::INVENTORY_LEFT, 89, 462, 28, 11, "1", L::PLATE},
    {A::QUICK_BIND, 1, Panel::INVENTORY_LEFT, 122, 462, 28, 11, "2", L::PLATE},
    {A::QUICK_BIND, 2, Panel::INVENTORY_LEFT, 155, 462, 28, 11, "3", L::PLATE},
    {A::QUICK_BIND, 3, Panel::INVENTORY_LEFT, 188, 462, 28, 11, "4", L::PLATE},

    {A::SIDEBAR_INVENTORY, 0, Panel::SIDEBAR, 0, 0, 0, 32, "Items", L::PLATE, false, true},
    {A::SIDEBAR_GUILD, 0, Panel::SIDEBAR, 0, 32, 0, 32, "Guild", L::PLATE, false, true},
    {A::SIDEBAR_REST, 0, Panel::SIDEBAR, 0, 64, 0, 32, "Rest", L::PLATE, false, true},
    // The quick slots reach 16 pixels into the view; the bar shows the rest.
    {A::QUICK_SLOT, 0, Panel::SIDEBAR, -16, 96, 48, 48, "1", L::SLOT},
    {A::QUICK_SLOT, 1, Panel::SIDEBAR, -16, 144, 48, 48, "2", L::SLOT},
    {A::QUICK_SLOT, 2, Panel::SIDEBAR, -16, 192, 48, 48, "3", L::SLOT},
    {A::QUICK_SLOT, 3, Panel::SIDEBAR, -16, 240, 48, 48, "4", L::SLOT},

    {A::MENU_INVENTORY, 0, Panel::MENU, 0, 14, 0, 23, "Inventory", L::PLATE, false, true},
    {A::MENU_CHAT_BOX, 0, Panel::MENU, 0, 42, 0, 23, "Chat Box", L::PLATE, false, true},
    {A::MENU_STATS, 0, Panel::MENU, 0, 73, 0, 23, "Stats", L::PLATE, false, true},
    {A::MENU_OPTIONS, 0, Panel::MENU, 0, 104, 0, 23, "Options", L::PLATE, false, true},
    {A::MENU_REST, 0, Panel::MENU, 0, 134, 0, 23, "Rest", L::PLATE, false, true},
    {A::MENU_PURSE, 0, Panel::MENU, 0, 164, 0, 23, "Purse", L::PLATE, false, true},
    {A::MENU_GIVE_SILVER, 0, Panel::MENU, 0, 191, 0, 23, "Give Silver", L::PLATE, false, true},
    {A::MENU_NEW_GUILD, 0, Panel::MENU, 0, 219, 0, 23, "New Guild", L::PLATE, false, true},
    {A::MENU_GUILD_LIST, 0, Panel::MENU, 0, 247, 0, 23, "Guild List", L::PLATE, false, true},
    {A::MENU_QUIT, 0, Panel::MENU, 0, 279, 0, 23, "Quit", L::PLATE, false, true},

    {A::QUESTS_CLOSE, 0, Panel::QUESTS, 227, 453, 107, 28, "Close", L::PLATE},
    {A::QUESTS_DOWN, 0, Panel::QUESTS, 468, 440, 72, 14, "Down", L::PLATE},
    {A::QUESTS_UP, 0, Panel::QUESTS, 18, 440, 72, 14, "Up", L::PLATE},

    {A::TRADE_BUY, 0, Panel::TRADE, 107, 7, 50, 48, "Buy", L::PLATE, true},
    {A::TRADE_BUY, 1, Panel::TRADE, 107, 64, 50, 48, "Buy", L::PLATE, true},
    {A::TRADE_BUY, 2, Panel::TRADE, 107, 121, 50, 48, "Buy", L::PLATE, true},
    {A::TRADE_BUY, 3, Panel::TRADE, 107, 178, 50, 48, "Buy", L::PLATE, true},
    {A::TRADE_BUY, 4, Panel::TRADE, 107, 235, 50, 48, "Buy", L::PLATE, true},
    {A::TRADE_BUY, 5, Panel::TRADE, 107, 292, 50, 48, "Buy", L::PLATE, true},
    {A::TRADE_BUY, 6, Panel::TRADE, 107, 349, 50, 48, "Buy", L::PLATE, true},
    {A::TRADE_BUY, 7, Panel::TRADE, 107, 406, 50, 48, "Buy", L::PLATE, true},
    {A::TRADE_SELL, 0, Panel::TRADE, 57, 7, 50, 48, "Sell", L::PLATE, true},
    {A::TRADE_SELL, 1, Panel::TRADE, 57, 64, 50, 48, "Sell", L::PLATE, true},
    {A::TRADE_SELL, 2, Panel::TRADE, 57, 121, 50, 48, "Sell", L::PLATE, true},
    {A::TRADE_SELL, 3, Panel::TRADE, 57, 178, 50, 48, "Sell", L::PLATE, true},
    {A::TRADE_SELL, 4, Panel::TRADE, 57, 235, 50, 48, "Sell", L::PLATE, true},
    {A::TRADE_SELL, 5, Panel::TRADE, 57, 292, 50, 48, "Sell", L::PLATE, true},
    {A::TRADE_SELL, 6, Panel::TRADE, 57, 349, 50, 48, "Sell", L::PLATE, true},
    {A::TRADE_SELL, 7, Panel::TRADE, 57, 406, 50, 48, "Sell", L::PLATE, true},
    {A::TRADE_CLOSE, 0, Panel::TRADE, 315, 479, 108, 19, "Close", L::PLATE},

    {A::GUILD_MEMBERS, 0, Panel::GUILD_INFO, 23, 62, 188, 415, "", L::LIST},
    {A::GUILD_PROMOTE, 0, Panel::GUILD_INFO, 386, 79, 107, 18, "Promote", L::PLATE},
    {A::GUILD_DEMOTE, 0, Panel::GUILD_INFO, 386, 106, 107, 18, "Demote", L::PLATE},
    {A::GUILD_KICK, 0, Panel::GUILD_INFO, 386, 134, 107, 18, "Kick", L::PLATE},
    {A::GUILD_DISBAND, 0, Panel::GUILD_INFO, 386, 162, 107, 18, "Disband", L::PLATE},
    {A::GUILD_LEAVE, 0, Panel::GUILD_INFO, 386, 189, 107, 18, "Leave", L::PLATE},
    {A::GUILD_DEPOSIT, 0, Panel::GUILD_INFO, 386, 249, 107, 18, "Deposit", L::PLATE},
    {A::GUILD_BUY_HALL, 0, Panel::GUILD_INFO, 386, 360, 107, 18, "Buy Hall", L::PLATE},
    {A::GUILD_ADD_ALLY, 0, Panel::GUILD_INFO, 386, 277, 107, 18, "Add Ally", L::PLATE},
    {A::GUILD_ADD_RIVAL, 0, Panel::GUILD_INFO, 386, 305, 107, 18, "Add Rival", L::PLATE},
    {A::GUILD_END_PACT, 0, Panel::GUILD_INFO, 386, 333, 107, 18, "End Pact", L::PLATE},
    {A::GUILD_BUY_SPRITE, 0, Panel::GUILD_INFO, 386, 388, 107, 18, "Buy Sprite", L::PLATE},
    {A::GUILD_SELL_HALL, 0, Panel::GUILD_INFO, 386, 419, 107, 18, "Sell Hall", L::PLATE},
    {A::GUILD_CLOSE, 0, Panel::GUILD_INFO, 386, 457, 107, 18, "Close", L::PLATE},

    {A::OPTION_SOUND, 0, Panel::OPTIONS, 29, 56, 200, 18, "Sound effects", L::CHECK},
    {A::OPTION_MUSIC, 0, Panel::OPTIONS, 29, 82, 200, 18, "Music", L::CHECK},
    {A::OPTION_SKY, 0, Panel::OPTIONS, 29, 104, 200, 18, "Drifting sky", L::CHECK},
    {A::OPTION_NIGHT, 0, Panel::OPTIONS, 29, 127, 200, 18, "Night", L::CHECK},
    {A::OPTION_SAVE_PASSWORD, 0, Panel::OPTIONS, 29, 150, 200, 18, "Save password", L::CHECK},
    {A::OPTIONS_CLOSE, 0, Panel::OPTIONS, 273, 191, 77, 19, "Close", L::PLATE},

    {A::PLAYER_INFO_INVITE, 0, Panel::PLAYER_INFO, 21, 318, 107, 25, "Invite", L::PLATE},
    {A::PLAYER_INFO_CLOSE, 0, Panel::PLAYER_INFO, 137, 318, 107, 25, "Close", L::PLATE},

    {A::INVITE_JOIN, 0, Panel::JOIN_REJECT, 47, 66, 105, 20, "Join", L::PLATE},
    {A::INVITE_REJECT, 0, Panel::JOIN_REJECT, 47, 91, 105, 20, "Reject", L::PLATE},

    // Not registered: the blocking dialogs read their two buttons themselves
    // and the bottom bar's strips are told apart by pointer x.
    {A::CONFIRM_YES, 0, Panel::CONFIRM, 96, 90, 96, 17, "Yes", L::PLATE},
    {A::CONFIRM_NO, 0, Panel::CONFIRM, 207, 90, 95, 17, "No", L::PLATE},
    {A::INPUT_OK, 0, Panel::INPUT, 96, 90, 96, 17, "OK", L::PLATE},
    {A::INPUT_CANCEL, 0, Panel::INPUT, 207, 90, 95, 17, "Cancel", L::PLATE},
    {A::BOTTOM_MENU, 0, Panel::BOTTOM_BAR, 0, 0, 50, 20, "Menu", L::PLATE},
    {A::BOTTOM_SKILLS, 0, Panel::BOTTOM_BAR, 51, 0, 49, 20, "Skills", L::PLATE},
    {A::BOTTOM_USE_SKILL, 0, Panel::BOTTOM_BAR, 101, 0, 69, 20, "Use", L::PLATE},
    {A::BOTTOM_MAXIMISE, 0, Panel::BOTTOM_BAR, 173, 0, 16, 20, "+", L::PLATE},
    {A::BOTTOM_MINIMISE, 0, Panel::BOTTOM_BAR, 192, 0, 16, 20, "_", L::PLATE},
};

}  // namespace layout_table

using layout_table::LAYOUT_BUTTONS;

// The button's rectangle in its picture's pixels, for a picture `width`
// pixels wide.
constexpr Rect ButtonInPicture(const LayoutButton& b, int width) {
  return {b.fromRight ? width - b.x : b.x, b.y, b.fullWidth ? width : b.w, b.h};
}

constexpr const LayoutButton* FindLayoutButton(ButtonAction action, int index = 0) {
  for (const LayoutButton& b : LAYOUT_BUTTONS)
    if (b.action == action && b.index == index) return &b;
  return nullptr;
}

// The skill menu opens above the bottom bar's Skills strip, at its left edge
// (the bar lies at x 0).
constexpr int SKILL_MENU_LEFT = FindLayoutButton(ButtonAction::BOTTOM_SKILLS)->x;

}  // namespace arx
