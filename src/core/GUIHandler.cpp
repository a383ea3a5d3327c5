/*
 * Keeps clickable rectangles in one global registry and finds which of them a click hits. Layout
 * buttons are placed by the size of their panel's loaded picture, turned into screen rectangles
 * and appended with a group number; a click then walks the list and fires the matches of one
 * group. Positions are worked out once, at registration, so the interface pictures must be loaded
 * before layout buttons are added.
 */
#include "core/GUIHandler.h"

#include "common/png_io.h"
#include "core/assets.h"

namespace arx {

ButtonRegistry buttonRegistry;

void AddButton(ButtonCallback callback, int32_t x, int32_t y, int32_t width, int32_t height,
               int32_t group, int32_t hoverX, int32_t hoverY, const std::string& hoverImageFile) {
  auto& [buttons, hoverImages] = buttonRegistry;
  Button button{std::move(callback), x, y, width, height, group, hoverX, hoverY, 0};
  Image picture;
  if (!hoverImageFile.empty() && LoadPng(hoverImageFile, picture) && !picture.empty()) {
    hoverImages.push_back(std::move(picture));
    // The size after the push is the picture's number counted from 1: the first picture gets 1,
    // which leaves 0 free to mean none.
    button.hoverImage = static_cast<int32_t>(hoverImages.size());
  }
  buttons.push_back(std::move(button));
}

bool ButtonContains(const Button& button, int32_t px, int32_t py) {
  // 64-bit sums: a huge width must not wrap the right edge below the left one.
  return button.x <= px && int64_t{px} <= int64_t{button.x} + button.width && button.y <= py &&
         int64_t{py} <= int64_t{button.y} + button.height;
}

void ClickButtons(int32_t px, int32_t py, int32_t group) {
  std::vector<Button>& buttons = buttonRegistry.buttons;
  // By index: a callback may register further buttons without invalidating
  // the walk.
  for (size_t i = 0; i < buttons.size(); ++i) {
    // The size is read again on each round, so a button that a callback appends to this group
    // under the same point fires within the same click.
    if (buttons[i].group != group || !ButtonContains(buttons[i], px, py)) continue;
    if (buttons[i].callback) {
      // Called through a copy: if the callback registers a button, the vector may reallocate and
      // destroy the stored function while it is still running.
      ButtonCallback callback = buttons[i].callback;
      callback();
    }
  }
}

const std::vector<Button>& RegisteredButtons() { return buttonRegistry.buttons; }

const Image* HoverImageOf(const Button& button) {
  const std::vector<Image>& hoverImages = buttonRegistry.hoverImages;
  if (button.hoverImage < 1 || button.hoverImage > static_cast<int32_t>(hoverImages.size()))
    return nullptr;
  // Points into the registry's vector, so the pointer holds only until another hover picture is
  // added or the registry is emptied.
  return &hoverImages[button.hoverImage - 1];
}

int32_t GroupOfPanel(Panel panel) {
  // The bottom bar and the dialogs read the pointer themselves.
  switch (panel) {
    case Panel::INTRO:
      return GROUP_INTRO;
    case Panel::LOGON:
      return GROUP_LOGON;
    case Panel::CREATE:
      return GROUP_CREATE;
    case Panel::INVENTORY_LEFT:
    case Panel::INVENTORY_RIGHT:
      return GROUP_INVENTORY;
    case Panel::SIDEBAR:
      return GROUP_SIDEBAR;
    case Panel::MENU:
      return GROUP_MENU;
    case Panel::QUESTS:
      return GROUP_QUESTS;
    case Panel::TRADE:
      return GROUP_TRADE;
    case Panel::GUILD_INFO:
      return GROUP_GUILD;
    case Panel::OPTIONS:
      return GROUP_OPTIONS;
    case Panel::PLAYER_INFO:
      return GROUP_PLAYERINFO;
    case Panel::JOIN_REJECT:
      return GROUP_INVITE;
    default:
      return -1;
  }
}

const Image& PanelImage(Panel panel) {
  switch (panel) {
    case Panel::INTRO:
      return images.introImage;
    case Panel::LOGON:
      return images.logonImage;
    case Panel::CREATE:
      return images.createImage;
    case Panel::INVENTORY_LEFT:
      return images.inventoryLeftImage;
    case Panel::INVENTORY_RIGHT:
      return images.inventoryRightImage;
    case Panel::SIDEBAR:
      return images.sidebarImage;
    case Panel::BOTTOM_BAR:
      return images.bottomBarImage;
    case Panel::MENU:
      return images.menuImage;
    case Panel::QUESTS:
      return images.questsImage;
    case Panel::TRADE:
      return images.tradeImage;
    case Panel::GUILD_INFO:
      return images.guildInfoImage;
    case Panel::OPTIONS:
      return images.optionsImage;
    case Panel::PLAYER_INFO:
      return images.playerInfoImage;
    case Panel::JOIN_REJECT:
      return images.joinRejectImage;
    case Panel::CONFIRM:
      return images.confirmImage;
    case Panel::INPUT:
      return images.inputImage;
  }
  // Reached only by a value outside the listed panels; the function returns a reference and so
  // needs some picture to hand back.
  return images.introImage;
}

Rect LayoutButtonOnScreen(const LayoutButton& button) {
  const Image& picture = PanelImage(button.panel);
  const ScreenPoint origin =
      PanelOrigin(button.panel, picture.width(), picture.height(), images.statusImage.height());
  // The rectangle is relative to the picture's corner. With an origin of (100, 40), a rectangle at
  // (10, 5) sized 60 by 20 ends up at (110, 45) with its size unchanged.
  const Rect r = ButtonInPicture(button, picture.width());
  return {origin.x + r.x, origin.y + r.y, r.w, r.h};
}

void AddLayoutButton(const LayoutButton& button, ButtonCallback callback) {
  const Rect r = LayoutButtonOnScreen(button);
  const Hover& hover = button.hover;
  // The hover position is passed on as the table gives it, without adding the panel's origin. An
  // empty file name has to stay empty, because with the folder in front AddButton would take it
  // for a picture to load.
  AddButton(std::move(callback), r.x, r.y, r.w, r.h, GroupOfPanel(button.panel), hover.x, hover.y,
            hover.file.empty() ? std::string() : DATA_FOLDER + std::string(hover.file));
}

}  // namespace arx
