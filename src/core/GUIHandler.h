#pragma once
// The registry of every clickable rectangle of the screens and panels. Buttons
// are registered once at start-up and fire only for the group the caller asks
// for; nothing is ever enabled, disabled or removed (ResetClientState empties
// the registry).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/interface_layout.h"
#include "platform/canvas.h"

namespace arx {

enum ButtonGroup : int32_t {
  GROUP_INVENTORY = 0,
  GROUP_MENU = 1,
  GROUP_TRADE = 2,
  GROUP_CREATE = 3,
  GROUP_LOGON = 4,
  GROUP_INTRO = 5,
  GROUP_GUILD = 6,
  GROUP_PLAYERINFO = 7,
  GROUP_INVITE = 8,
  GROUP_SIDEBAR = 9,
  GROUP_OPTIONS = 10,
  GROUP_QUESTS = 11,
};

using ButtonCallback = std::function<void()>;

struct Button {
  ButtonCallback callback;  // empty: a hover decoration only
  int32_t x = 0, y = 0, width = 0, height = 0;
  int32_t group = 0;
  int32_t hoverX = 0, hoverY = 0;
  int32_t hoverImage = 0;  // 1-based into the registry's images; 0 = none
};

// The hover image is loaded now; one that does not load leaves the button
// without a highlight, silently. "" means no highlight.
void AddButton(ButtonCallback callback, int32_t x, int32_t y, int32_t width, int32_t height,
               int32_t group, int32_t hoverX, int32_t hoverY, const std::string& hoverImageFile);

// All four edges are inside: a w by h button reacts on w + 1 by h + 1 pixels,
// so touching neighbours share their border row.
bool ButtonContains(const Button& button, int32_t px, int32_t py);

// Fires every button of `group` under the point, in registration order, with
// no early exit.
void ClickButtons(int32_t px, int32_t py, int32_t group);

struct ButtonRegistry {
  std::vector<Button> buttons;     // in registration order
  std::vector<Image> hoverImages;  // Button::hoverImage counts from 1
};

extern ButtonRegistry buttonRegistry;

const std::vector<Button>& RegisteredButtons();
// The hover picture of a button; null when it has none.
const Image* HoverImageOf(const Button& button);

// The group a panel's buttons are registered in; -1 for the bottom bar and
// the blocking dialogs, whose buttons are not registered.
int32_t GroupOfPanel(Panel panel);
// The panel's picture as loaded.
const Image& PanelImage(Panel panel);
// Where a button of the layout table lies on screen, by its picture as loaded.
Rect LayoutButtonOnScreen(const LayoutButton& button);
// Registers a button of the layout table with its hover picture, if any.
void AddLayoutButton(const LayoutButton& button, ButtonCallback callback);

}  // namespace arx
