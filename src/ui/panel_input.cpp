// The panels whose input is a close key and a row of buttons (options, player
// information, guild, trade), the quest log and the guild sprite picker, and
// the steps every panel shares.
#include "ui/panel_input.h"

#include "core/ClientGlobals.h"
#include "core/GUIHandler.h"
#include "core/assets.h"
#include "net/senders.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "ui/ClientInput.h"
#include "ui/game_input.h"

namespace arx {

bool PanelButtons::Clicked() const {
  return !left && !right && (ui.leftWasDown || ui.rightWasDown);
}

bool PanelButtons::LeftReleased() const { return ui.leftWasDown && !left; }

bool PanelButtons::LeftHeldOn() const { return ui.leftWasDown && left; }

PanelButtons ReadPanelPointer(bool capture) {
  Mouse& mouse = *Plat().mouse;
  if (capture) {
    mouse.Capture();
    // The next Escape in the game releases the pointer again, as it does
    // after any other capture.
    ui.mouseCaptureToggle = true;
  }
  mouse.Poll();
  ui.pointerX = mouse.X();
  ui.pointerY = mouse.Y();
  PanelButtons b;
  b.left = mouse.Held(MouseButton::Left);
  b.right = mouse.Held(MouseButton::Right);
  return b;
}

void StorePanelButtons(const PanelButtons& buttons) {
  ui.leftWasDown = buttons.left;
  ui.rightWasDown = buttons.right;
}

void PanelEscape(bool& open) {
  Keyboard& kb = *Plat().keyboard;
  kb.Poll();
  if (kb.Released(KEY_ESCAPE)) {
    open = false;
    return;
  }
  GameKeyboardKeys();
}

namespace {

// Panels whose only mouse input is their buttons.
void ClickPanelButtons(ButtonGroup group) {
  const PanelButtons b = ReadPanelPointer();
  if (b.Clicked()) ClickButtons(ui.pointerX, ui.pointerY, group);
  StorePanelButtons(b);
}

// Closes on an Escape release and keeps every key from the game.
void EscapeOnly(bool& open) {
  Keyboard& kb = *Plat().keyboard;
  kb.Poll();
  if (kb.Released(KEY_ESCAPE)) open = false;
}

constexpr int QUEST_ROW_HEIGHT = 18;

void QuestClick() {
  const int x = (SCREEN_WIDTH - images.questsImage.width()) / 2;
  const int y = (573 - images.questsImage.height()) / 2;
  const int px = ui.pointerX, py = ui.pointerY;
  if (!StrictlyInside(px, py, x + 24, y + 261, x + 546, y + 437)) {
    ClickButtons(px, py, GROUP_QUESTS);
    return;
  }
  const int index = (py - y - 261) / QUEST_ROW_HEIGHT + ui.questTop;
  if (index >= 0 && index < static_cast<int>(world.quests.size()))
    ui.selectedQuest = world.quests[index].name;
}

// The picker shows the twelve sprites in one row of 48-pixel cells from
// (48, 144); the cells are counted fourteen to a row, as the hover outline
// counts them.
constexpr int PICKER_LEFT = 48;
constexpr int PICKER_TOP = 144;
constexpr int PICKER_COLUMNS = 14;

void SpriteClick() {
  const int dx = ui.pointerX - PICKER_LEFT, dy = ui.pointerY - PICKER_TOP;
  const int column = dx / TILE_SIZE, row = dy / TILE_SIZE;
  if (dx < 0 || column >= PICKER_COLUMNS) return;
  const int index = column + PICKER_COLUMNS * row;
  if (index < 0 || index >= static_cast<int>(guildSprites.size())) return;
  ui.spritePickerOpen = false;
  msg::GuildBuySprite(guildSprites[index]);
}

}  // namespace

void OptionsKeyboard() { PanelEscape(ui.optionsOpen); }
void OptionsMouse() { ClickPanelButtons(GROUP_OPTIONS); }

void PlayerInfoKeyboard() { PanelEscape(ui.playerInfoOpen); }
void PlayerInfoMouse() { ClickPanelButtons(GROUP_PLAYERINFO); }

void GuildPanelKeyboard() { PanelEscape(ui.guildPanelOpen); }
void GuildPanelMouse() { ClickPanelButtons(GROUP_GUILD); }

void TradeKeyboard() { EscapeOnly(ui.tradeOpen); }
void TradeMouse() { ClickPanelButtons(GROUP_TRADE); }

void QuestLogKeyboard() { PanelEscape(ui.questLogOpen); }
void QuestLogMouse() {
  const PanelButtons b = ReadPanelPointer();
  if (b.Clicked()) QuestClick();
  StorePanelButtons(b);
}

void SpritePickerKeyboard() { EscapeOnly(ui.spritePickerOpen); }
// The picker replaces the whole screen and leaves the pointer free.
void SpritePickerMouse() {
  const PanelButtons b = ReadPanelPointer(false);
  if (b.LeftReleased()) SpriteClick();
  StorePanelButtons(b);
}

}  // namespace arx
