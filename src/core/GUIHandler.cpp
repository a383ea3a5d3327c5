#include "core/GUIHandler.h"

#include "common/png_io.h"

namespace arx {

ButtonRegistry buttonRegistry;

void AddButton(ButtonCallback callback, int32_t x, int32_t y, int32_t width, int32_t height,
               int32_t group, int32_t hoverX, int32_t hoverY, const std::string& hoverImageFile) {
  auto& [buttons, hoverImages] = buttonRegistry;
  Button button{std::move(callback), x, y, width, height, group, hoverX, hoverY, 0};
  Image picture;
  if (!hoverImageFile.empty() && LoadPng(hoverImageFile, picture) && !picture.empty()) {
    hoverImages.push_back(std::move(picture));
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
    if (buttons[i].group != group || !ButtonContains(buttons[i], px, py)) continue;
    if (buttons[i].callback) {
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
  return &hoverImages[button.hoverImage - 1];
}

}  // namespace arx
