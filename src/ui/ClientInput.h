#pragma once
// In-game keyboard and mouse, and the handlers of the panels that take over
// input while they are open.

namespace arx {

void GameKeyboard();
void GameMouse();

void PasswordPromptKeyboard();
void PasswordPromptMouse();
void TextViewerKeyboard();
void TextViewerMouse();
void OptionsKeyboard();
void OptionsMouse();
void PlayerInfoKeyboard();
void PlayerInfoMouse();
void SpritePickerKeyboard();
void SpritePickerMouse();
void GuildPanelKeyboard();
void GuildPanelMouse();
void InventoryKeyboard();
void InventoryMouse();
void TradeKeyboard();
void TradeMouse();
void QuestLogKeyboard();
void QuestLogMouse();
// The connection-lost overlay, which takes the input while it is shown.
void ConnectionOverlayKeyboard();
void ConnectionOverlayMouse();

}  // namespace arx
