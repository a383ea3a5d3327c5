#include "app/logon_loop.h"
#include "app/main.h"
#include "core/ClientGlobals.h"
#include "core/TaskList.h"
#include "core/animations.h"
#include "core/connection.h"
#include "core/frame_update.h"
#include "core/logon.h"
#include "net/ClientLogon.h"
#include "net/packets.h"
#include "net/reconnect.h"
#include "platform/platform.h"
#include "render/logon_draw.h"
#include "render/world_view.h"
#include "ui/ClientInput.h"
#include "ui/comforts.h"

namespace arx {

namespace {

struct InputChainRow {
  bool InterfaceState::*flag;  // null: the game handlers, when no panel is open
  void (*first)();
  void (*second)();
};

// Priority order: the first open panel takes the input for the whole pass.
// The invitation prompt keeps the game handlers, mouse first.
constexpr InputChainRow INPUT_CHAIN[] = {
    {&InterfaceState::passwordPromptOpen, PasswordPromptKeyboard, PasswordPromptMouse},
    {&InterfaceState::textViewerOpen, TextViewerKeyboard, TextViewerMouse},
    {&InterfaceState::invitePromptOpen, GameMouse, GameKeyboard},
    {&InterfaceState::optionsOpen, OptionsKeyboard, OptionsMouse},
    {&InterfaceState::playerInfoOpen, PlayerInfoKeyboard, PlayerInfoMouse},
    {&InterfaceState::spritePickerOpen, SpritePickerKeyboard, SpritePickerMouse},
    {&InterfaceState::guildPanelOpen, GuildPanelKeyboard, GuildPanelMouse},
    {&InterfaceState::inventoryOpen, InventoryKeyboard, InventoryMouse},
    {&InterfaceState::tradeOpen, TradeKeyboard, TradeMouse},
    {&InterfaceState::questLogOpen, QuestLogKeyboard, QuestLogMouse},
    {nullptr, GameKeyboard, GameMouse},
};
constexpr int INPUT_CHAIN_ROWS = sizeof INPUT_CHAIN / sizeof INPUT_CHAIN[0];

// Sleeps until the next drawing pass is due. A pass that ends more than a
// frame late starts the count again from now: late frames are not caught up
// with a burst.
void SleepUntilFrameDue() {
  const uint32_t now = Plat().clock->Ticks();
  const int32_t fps = session.framesPerSecond > 0 ? session.framesPerSecond : 60;
  if (session.framesSinceAnchor < 0) {
    session.frameAnchor = now;
    session.framesSinceAnchor = 0;
  }
  ++session.framesSinceAnchor;
  const uint32_t due =
      session.frameAnchor + static_cast<uint32_t>(int64_t(session.framesSinceAnchor) * 1000 / fps);
  int32_t wait = static_cast<int32_t>(due - now);
  if (wait < -1000 / fps) {
    session.frameAnchor = now;
    session.framesSinceAnchor = 0;
    wait = 0;
  } else if (session.framesSinceAnchor >= fps) {
    // Whole seconds move into the anchor, so the count stays small.
    session.frameAnchor += 1000;
    session.framesSinceAnchor -= fps;
  }
  if (wait > 0) Plat().clock->Sleep(wait);
}

void DrawingPass() {
  const uint32_t ticks = Plat().clock->Ticks();
  const int32_t now = static_cast<int32_t>(ticks);
  RunDueTasks(ticks);
  if (world.currentMap < 1) session.stepReady = false;
  ExpireAttackFlags(now);
  RunInputChain();
  UpdateFrame();
  SetCodeSection("DRAW_SCREEN");
  DrawFrame();
  SleepUntilFrameDue();
  // Before the first map the step flag is only up between frames.
  if (world.currentMap < 1) session.stepReady = true;
  session.inputOnlyPass = true;
}

}  // namespace

void DrawFrame() {
  const auto now = static_cast<int32_t>(Plat().clock->Ticks());
  MoveBeforeFrame(now);
  DrawScreen();
  AdvanceAnimations(now);
}

int SelectInputChainRow() {
  for (int row = 0; row < INPUT_CHAIN_ROWS - 1; ++row)
    if (ui.*INPUT_CHAIN[row].flag) return row;
  return INPUT_CHAIN_ROWS - 1;
}

void RunInputChain() {
  // The overlay of a lost connection comes before every panel.
  if (ConnectionOverlayShown()) {
    ConnectionOverlayKeyboard();
    ConnectionOverlayMouse();
    return;
  }
  const InputChainRow& row = INPUT_CHAIN[SelectInputChainRow()];
  row.first();
  row.second();
  ComfortKeys();
}

void ExpireAttackFlags(int32_t now) {
  for (auto& character : world.characters)
    if (character.attacking && static_cast<int32_t>(now - character.attackTime) >= 250)
      character.attacking = false;
}

bool MainLoopPass() {
  WindowEvent event;
  const bool haveEvent = Plat().window->PollEvent(event);
  SetCodeSection("MAIN_LOOP");
  // A closed connection reads as waiting too, so that its end is noticed.
  if (session.serverConnection > 0 && Plat().tcp->BytesWaiting(session.serverConnection) != 0)
    ReceiveMessages();
  const uint32_t now = Plat().clock->Ticks();
  CheckServerSilence(now);
  ReconnectStep(now);
  if (session.inGame) {
    SetCodeSection("GAME_LOOP");
    if (session.inputOnlyPass) {
      RunInputChain();
      session.inputOnlyPass = false;
      Plat().clock->Sleep(1);
    } else {
      DrawingPass();
    }
  } else {
    Plat().clock->Sleep(session.frameDelayMs);
  }
  return !(haveEvent && event.code == WINDOW_EVENT_CLOSE && event.windowId == MAIN_WINDOW);
}

void RunMainLoop() {
  session.inputOnlyPass = false;
  while (MainLoopPass()) {
    if (session.link.titleRequested) ReturnToTitleScreen();
  }
}

void LeaveGameForTitleScreen() {
  // An attempt still connecting is cancelled with it.
  CloseGameConnection();
  session.link = ConnectionLink{};
  session.logonAwait = LOGON_AWAIT_NONE;
  session.inGame = false;
  session.inputOnlyPass = false;
  // Another account may log in next: nothing of this world may show in it.
  // The map revision runs on, so the drawing's cached map layers are redrawn.
  const uint32_t revision = world.mapRevision;
  world = WorldState{};
  world.mapRevision = revision + 1;
  for (bool* open :
       {&ui.passwordPromptOpen, &ui.textViewerOpen, &ui.invitePromptOpen, &ui.optionsOpen,
        &ui.playerInfoOpen, &ui.spritePickerOpen, &ui.guildPanelOpen, &ui.inventoryOpen,
        &ui.tradeOpen, &ui.questLogOpen, &ui.menuOpen, &ui.skillMenuOpen})
    *open = false;
  ui.loginScreen = LOGIN_SCREEN_INTRO;
  Plat().mouse->ReleaseCapture();
  ReloadLogonPictures();
}

void ReturnToTitleScreen() {
  LeaveGameForTitleScreen();
  if (session.chatOnlyMode) ChatOnlyLogin();
  LogonLoop();
  EnterGame();
}

}  // namespace arx
