// GameMouse: one polled pass over the pointer and its buttons, in a fixed
// order. A click is the pass on which a button is up that was down on the
// previous pass; a handler that consumes one clears leftWasDown so no later
// step sees it.
#include <string>

#include "common/cell_kinds.h"
#include "core/ClientGesture.h"
#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/GUIHandler.h"
#include "core/assets.h"
#include "core/camera.h"
#include "core/chat_log.h"
#include "net/senders.h"
#include "platform/platform.h"
#include "ui/ClientInput.h"
#include "ui/game_input.h"
#include "ui/walking.h"

namespace arx {

namespace {

constexpr int BOTTOM_BAR_TOP = 577;
constexpr int STATUS_CLICK_LEFT = 721;
constexpr int SIDEBAR_CLICK_LEFT = 769;
// The pointer jumps here when a gesture starts, in the middle of the view
// a little below the drawing picture's centre.
constexpr int GESTURE_START_X = VIEW_WIDTH / 2;
constexpr int GESTURE_START_Y = VIEW_HEIGHT / 2 + 120;
constexpr int RESOURCE_TOP = 16;  // a being is drawn 16 pixels above its tile

struct Buttons {
  bool left = false, right = false;
  bool LeftClicked() const { return ui.leftWasDown && !left; }
  bool RightPressed() const { return !ui.rightWasDown && right; }
  bool RightReleased() const { return ui.rightWasDown && !right; }
};

int TileColumn(int px) { return ScreenToWorldX(px) / TILE_SIZE; }
int TileRow(int py) { return ScreenToWorldY(py) / TILE_SIZE; }
// Beings stand 16 pixels above their tile, so pointing at one is measured
// from its drawn picture.
int BeingRow(int py) { return (ScreenToWorldY(py) + RESOURCE_TOP) / TILE_SIZE; }

const Character* CharacterOn(int x, int y) {
  for (const Character& c : world.characters)
    if (c.tileX == x && c.tileY == y) return &c;
  return nullptr;
}

bool DropAllowed(int x, int y) {
  const Character* own = world.player();
  if (own == nullptr) return false;
  if (x == own->tileX && y == own->tileY) return true;
  if (DirectionToNeighbour(x, y) < 0) return false;
  return !RefusesDrop(CellKind(x, y));
}

void Drop(const Buttons& b) {
  if (b.left || !InMapArea(ui.pointerX, ui.pointerY)) return;
  const int x = TileColumn(ui.pointerX), y = TileRow(ui.pointerY);
  if (DropAllowed(x, y)) {
    SendPathReport();
    msg::DropItemAt(ui.draggedSlot, x, y);
  } else {
    AddChatLine("You can not drop an item here.", CHAT_ERROR);
  }
  ui.draggedSlot = -1;
}

void StartGesture() {
  if (!session.skillReady) {
    AddNotice("You must wait to use another skill.");
    return;
  }
  if (CharacterOn(TileColumn(ui.pointerX), BeingRow(ui.pointerY)) != nullptr) return;
  const int x = GESTURE_START_X;
  const int y = GESTURE_START_Y - images.skillDrawImage.height() / 2;
  Plat().mouse->SetPosition(x, y);
  ui.gesture = AddGesturePoints("", x, y);
}

// True when the pass stops here (a finished gesture).
bool Gestures(const Buttons& b) {
  if (b.RightPressed()) {
    StartGesture();
  } else if (b.right && !ui.gesture.empty()) {
    ui.gesture = AddGesturePoints(ui.gesture, ui.pointerX, ui.pointerY);
  } else if (b.RightReleased() && !ui.gesture.empty()) {
    RecogniseGesture();
    ui.gesture.clear();
    ui.rightWasDown = false;
    return true;
  }
  return false;
}

void DragWindow(Mouse& mouse) {
  Window& window = *Plat().window;
  int x = 0, y = 0;
  window.Position(x, y);
  window.Move(x + mouse.MoveX(), y + mouse.MoveY());
  ui.windowDragging = true;
}

// The bottom bar's strips are told apart by the pointer's x alone.
bool OnStrip(int x, ButtonAction strip) {
  const LayoutButton* button = FindLayoutButton(strip);
  if (button == nullptr) return false;
  const Rect r = LayoutButtonOnScreen(*button);
  return x >= r.x && x < r.x + r.w;
}

void BottomBar(const Buttons& b, Mouse& mouse) {
  if (ui.pointerY < BOTTOM_BAR_TOP) return;
  const int x = ui.pointerX;
  if (OnStrip(x, ButtonAction::BOTTOM_MENU)) {
    if (b.LeftClicked() && !ui.menuOpen) {
      ui.menuOpen = true;
      ui.leftWasDown = false;
    }
  } else if (OnStrip(x, ButtonAction::BOTTOM_SKILLS)) {
    if (b.LeftClicked() && !ui.skillMenuOpen && !world.skills.empty()) {
      ui.skillMenuOpen = true;
      ui.leftWasDown = false;
    }
  } else if (OnStrip(x, ButtonAction::BOTTOM_USE_SKILL)) {
    if (b.LeftClicked() && !prefs.lastSkill.empty() && session.skillReady)
      UseSkillsNamed(prefs.lastSkill);
  } else if (OnStrip(x, ButtonAction::BOTTOM_MAXIMISE) && b.LeftClicked()) {
    if (ui.windowMaximised)
      Plat().window->Restore();
    else
      Plat().window->Maximise();
    ui.windowMaximised = !ui.windowMaximised;
  } else if (OnStrip(x, ButtonAction::BOTTOM_MINIMISE) && b.LeftClicked()) {
    Plat().window->Minimise();
  } else if (b.left) {
    DragWindow(mouse);
  }
}

// Rows count from the top of the menu; the first skill is the bottom row.
void SkillMenuClick() {
  ui.skillMenuOpen = false;
  ClearWalkTarget();
  const int h = images.skillMenuImage.height();
  const int n = static_cast<int>(world.skills.size());
  if (h <= 0 || n == 0) return;
  const int px = ui.pointerX, py = ui.pointerY;
  if (px < SKILL_MENU_LEFT || px > SKILL_MENU_LEFT + images.skillMenuImage.width()) return;
  if (py < VIEW_HEIGHT - n * h || py > VIEW_HEIGHT - 1) return;
  const int r = (n * h + py - VIEW_HEIGHT) / h;
  prefs.lastSkill = world.skills[n - r - 1].name;
}

void MenuClick() {
  const int px = ui.pointerX, py = ui.pointerY;
  if (px > images.menuImage.width() || py < VIEW_HEIGHT - images.menuImage.height() ||
      py >= BOTTOM_BAR_TOP)
    ui.menuOpen = false;
  ClickButtons(px, py, GROUP_MENU);
}

void InspectOrAttack() {
  if (!InMapArea(ui.pointerX, ui.pointerY)) return;
  const int x = TileColumn(ui.pointerX), y = BeingRow(ui.pointerY);
  bool someoneThere = false;
  for (const Character& c : world.characters) {
    if (c.tileX != x || c.tileY != y) continue;
    someoneThere = true;
    if (c.kind == 7) {
      AddChatLine("You see a " + c.name + ".", CHAT_SAY);
      continue;
    }
    msg::Inspect(c.name);
    return;
  }
  if (someoneThere || !session.attackReady) return;
  const int d = DirectionToNeighbour(x, y);
  if (d >= 0) Attack(d);
}

void CycleStatusPage() {
  std::string& page = ui.statusPage;
  page = page == "S" ? "E" : page == "E" ? "W" : page == "W" ? "A" : "S";
}

void ClickAttack() {
  if (!session.attackReady || world.arrivalFreeze || world.player() == nullptr) return;
  if (!InMapArea(ui.pointerX, ui.pointerY)) return;
  const int d = DirectionToNeighbour(ui.walkTargetX, ui.walkTargetY);
  if (d >= 0) Attack(d);
}

bool OverStatusBox(int px, int py) {
  return px > SCREEN_WIDTH - images.statusImage.width() && py < images.statusImage.height();
}

// Holding the button on an edge tile while standing on that edge leaves the
// map that way.
void EdgeExits() {
  const Character* own = world.player();
  struct Edge {
    bool target, standing;
    int direction;
  };
  const int last = MAP_SIZE - 1;
  const Edge edges[] = {
      {ui.walkTargetY == 0, own->tileY == 0, DIR_UP},
      {ui.walkTargetY == last, own->tileY == last, DIR_DOWN},
      {ui.walkTargetX == 0, own->tileX == 0, DIR_LEFT},
      {ui.walkTargetX == last, own->tileX == last, DIR_RIGHT},
  };
  for (const Edge& e : edges)
    if (session.stepReady && e.target && e.standing) StepBlocked(e.direction);
}

void HoldOnMap() {
  const int px = ui.pointerX, py = ui.pointerY;
  if (px >= VIEW_WIDTH || py >= VIEW_HEIGHT || OverStatusBox(px, py)) return;
  if (world.player() == nullptr) return;
  ui.walkTargetX = TileColumn(px);
  ui.walkTargetY = TileRow(py);
  EdgeExits();
}

void ClicksAndHolds(const Buttons& b) {
  const int px = ui.pointerX, py = ui.pointerY;
  const int statusHeight = images.statusImage.height();
  if (ui.skillMenuOpen && b.LeftClicked()) {
    SkillMenuClick();
  } else if (ui.menuOpen && b.LeftClicked()) {
    MenuClick();
  } else if (b.RightReleased()) {
    InspectOrAttack();
  } else if (b.LeftClicked() && px >= STATUS_CLICK_LEFT && py <= statusHeight) {
    CycleStatusPage();
  } else if (b.LeftClicked() && px >= SIDEBAR_CLICK_LEFT && py > statusHeight) {
    ClickButtons(px, py, GROUP_SIDEBAR);
  } else if (b.LeftClicked()) {
    ClickAttack();
  } else if (b.left && !world.arrivalFreeze && !ui.menuOpen && !ui.skillMenuOpen) {
    HoldOnMap();
  }
}

struct WalkTry {
  bool wanted;
  int direction, dx, dy;
};

// True when the pass stops here (a step swallowed by the arrival guard).
bool ClickWalk() {
  Character* own = world.player();
  if (own == nullptr || world.arrivalFreeze || ui.menuOpen) return false;
  if (ui.walkTargetX < 0 || ui.walkTargetY < 0) return false;
  const WalkTry tries[] = {
      {ui.walkTargetY < own->tileY, DIR_UP, 0, -1},
      {ui.walkTargetY > own->tileY, DIR_DOWN, 0, 1},
      {ui.walkTargetX < own->tileX, DIR_LEFT, -1, 0},
      {ui.walkTargetX > own->tileX, DIR_RIGHT, 1, 0},
  };
  for (const WalkTry& t : tries) {
    if (!session.stepReady) return false;
    if (!t.wanted || StepBlocked(t.direction)) continue;
    if (ArrivalGuard(t.direction)) {
      ScheduleStepReady();
      return true;
    }
    SendMove(t.direction);
    ScheduleStepReady();
    const int x = own->tileX + t.dx, y = own->tileY + t.dy;
    if (x >= 0 && x < MAP_SIZE && y >= 0 && y < MAP_SIZE) {
      own->tileX = static_cast<int8_t>(x);
      own->tileY = static_cast<int8_t>(y);
      own->direction = static_cast<int8_t>(t.direction);
    }
    return false;
  }
  return false;
}

}  // namespace

void GameMouse() {
  Mouse& mouse = *Plat().mouse;
  if (session.chatOnlyMode) {
    mouse.ReleaseCapture();
    return;
  }
  if (world.arrivalFreeze) ClearWalkTarget();
  mouse.Poll();
  Buttons b;
  b.left = mouse.Held(MouseButton::Left);
  b.right = mouse.Held(MouseButton::Right);
  if (!b.left) ui.windowDragging = false;
  if (!ui.windowDragging) {
    ui.pointerX = mouse.X();
    ui.pointerY = mouse.Y();
  }

  if (ui.draggedSlot >= 0) {
    Drop(b);
  } else {
    if (ui.invitePromptOpen && b.LeftClicked()) {
      ClickButtons(ui.pointerX, ui.pointerY, GROUP_INVITE);
      ui.leftWasDown = false;
      ClearWalkTarget();
      return;
    }
    if (Gestures(b)) return;
    BottomBar(b, mouse);
    ClicksAndHolds(b);
    if (ClickWalk()) return;
  }
  ui.leftWasDown = b.left;
  ui.rightWasDown = b.right;
}

}  // namespace arx
