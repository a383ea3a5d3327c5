// Placeholder until the panels are built: the devices are
// polled so that their state stays current, and nothing else happens.
#include "platform/platform.h"
#include "ui/ClientInput.h"

namespace arx {

namespace {
void PollDevices() {
  Plat().keyboard->Poll();
  Plat().mouse->Poll();
}
}  // namespace

void PasswordPromptKeyboard() { PollDevices(); }
void PasswordPromptMouse() {}
void TextViewerKeyboard() { PollDevices(); }
void TextViewerMouse() {}
void OptionsKeyboard() { PollDevices(); }
void OptionsMouse() {}
void PlayerInfoKeyboard() { PollDevices(); }
void PlayerInfoMouse() {}
void SpritePickerKeyboard() { PollDevices(); }
void SpritePickerMouse() {}
void GuildPanelKeyboard() { PollDevices(); }
void GuildPanelMouse() {}
void InventoryKeyboard() { PollDevices(); }
void InventoryMouse() {}
void TradeKeyboard() { PollDevices(); }
void TradeMouse() {}
void QuestLogKeyboard() { PollDevices(); }
void QuestLogMouse() {}

}  // namespace arx
