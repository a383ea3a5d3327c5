// GameKeyboard: one polled pass over the in-game keys, in a fixed order.
#include <array>
#include <cmath>

#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/TaskList.h"
#include "core/assets.h"
#include "net/senders.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "ui/ClientInput.h"
#include "ui/chat_line.h"
#include "ui/game_input.h"
#include "ui/key_text.h"
#include "ui/walking.h"

namespace arx {

namespace {

constexpr int CHAT_SCROLL_LIMIT = 94;

// The held state of each arrow, indexed by direction.
using Arrows = std::array<bool, 4>;

struct KeyDirection {
  int key;
  int direction;
};

// The same four arrows in the orders each action looks at them.
constexpr std::array<KeyDirection, 4> ATTACK_ORDER{
    {{KEY_DOWN, DIR_DOWN}, {KEY_RIGHT, DIR_RIGHT}, {KEY_LEFT, DIR_LEFT}, {KEY_UP, DIR_UP}}};
constexpr std::array<KeyDirection, 4> TURN_ORDER{
    {{KEY_LEFT, DIR_LEFT}, {KEY_RIGHT, DIR_RIGHT}, {KEY_UP, DIR_UP}, {KEY_DOWN, DIR_DOWN}}};
constexpr std::array<KeyDirection, 4> WALK_ORDER{
    {{KEY_UP, DIR_UP}, {KEY_DOWN, DIR_DOWN}, {KEY_LEFT, DIR_LEFT}, {KEY_RIGHT, DIR_RIGHT}}};

int FirstHeld(const Arrows& held, const std::array<KeyDirection, 4>& order) {
  for (const KeyDirection& k : order)
    if (held[k.direction]) return k.direction;
  return -1;
}

// All four releases are queried every pass so that none is left over for a
// later pass; a release or the arrival freeze makes the whole pass arrow-free.
Arrows ReadArrows(Keyboard& kb) {
  Arrows held{};
  if (world.arrivalFreeze) return held;
  bool released = false;
  for (const KeyDirection& k : WALK_ORDER) released |= kb.Released(k.key);
  if (released) return held;
  for (const KeyDirection& k : WALK_ORDER) held[k.direction] = kb.Held(k.key);
  if (held[0] || held[1] || held[2] || held[3]) ClearWalkTarget();
  return held;
}

void CtrlAttack(const Arrows& held) {
  SendPathReport();
  Attack(FirstHeld(held, ATTACK_ORDER));
}

void UseQuickSlot(int k) {
  const int32_t slot = prefs.quickSlots[k];
  if (slot < 0 || slot >= INVENTORY_SIZE || !world.inventory[slot].present) return;
  msg::UseItem(slot);
  PlaySoundEffect(SOUND_USE);
}

// False when the pass ends here (the chat size keys).
bool CtrlCombinations(Keyboard& kb) {
  constexpr std::array<int, 4> QUICK_KEYS{KEY_1, KEY_2, KEY_3, KEY_4};
  for (int k = 0; k < 4; ++k) {
    if (kb.Released(QUICK_KEYS[k])) {
      UseQuickSlot(k);
      return true;
    }
  }
  if (kb.Released(KEY_MINUS)) {
    --prefs.chatLines;
    return false;
  }
  if (kb.Released(KEY_EQUALS)) {
    ++prefs.chatLines;
    return false;
  }
  return true;
}

void EscapeScrollAndTyping(Keyboard& kb) {
  if (kb.Held(KEY_ESCAPE)) {
    if (ui.draggedSlot < 0)
      ui.chatLine.clear();
    else
      ui.draggedSlot = -1;
  } else if (kb.Held(KEY_PAGE_DOWN)) {
    if (!session.inputOnlyPass) ui.chatScroll = Larger(ui.chatScroll - 1, 0);
  } else if (kb.Held(KEY_PAGE_UP)) {
    if (!session.inputOnlyPass) ui.chatScroll = Smaller(ui.chatScroll + 1, CHAT_SCROLL_LIMIT);
  } else if (!ChatLineKeys()) {
    EditChatLine();
  }
}

// Escape closes an open menu as it closes a panel; only with none open does
// it free or capture the pointer.
bool CloseMenus() {
  if (!ui.menuOpen && !ui.skillMenuOpen) return false;
  ui.menuOpen = ui.skillMenuOpen = false;
  return true;
}

void SubmitOrTogglePointer(Keyboard& kb) {
  if (EnterReleased(kb) || ui.chatLine.starts_with(SEND_AT_ONCE)) {
    SubmitChatLine();
    return;
  }
  if (kb.Released(KEY_ESCAPE) && !CloseMenus()) TogglePointerCapture();
}

void SkillKey(Keyboard& kb, bool alt) {
  if (!session.skillReady || world.arrivalFreeze) return;
  if (kb.Held(KEY_TAB) && !alt) {
    if (ui.skillKeyLatch || prefs.lastSkill.empty()) return;
    UseSkillsNamed(prefs.lastSkill);
    ui.skillKeyLatch = true;
  } else {
    ui.skillKeyLatch = false;
  }
}

bool AtRest(const Character& c) {
  return static_cast<int>(std::lround(c.pixelX)) == TileToPixelX(c.tileX) &&
         static_cast<int>(std::lround(c.pixelY)) == TileToPixelY(c.tileY);
}

// The blocked step still turns the character towards the tile, once its
// walking picture has come to rest; the facing itself follows the server.
// Into a being it is sent even when already facing it: the server answers a
// turn towards a townsperson by talking, so walking into one talks to it.
void TurnTowardsBlocked(const Arrows& held) {
  const Character* own = world.player();
  if (own == nullptr || !AtRest(*own)) return;
  for (const KeyDirection& k : TURN_ORDER) {
    if (held[k.direction] && (own->direction != k.direction || BeingAhead(k.direction))) {
      ScheduleStepReady();
      msg::Turn(static_cast<Direction>(k.direction));
      return;
    }
  }
}

void Walk(const Arrows& held) {
  const int d = FirstHeld(held, WALK_ORDER);
  if (d < 0) return;
  if (StepBlocked(d)) {
    TurnTowardsBlocked(held);
    return;
  }
  if (ArrivalGuard(d)) {
    ScheduleStepReady();
    return;
  }
  TakeStep(d);
  RecordStep();
}

}  // namespace

void GameKeyboard() {
  Plat().keyboard->Poll();
  GameKeyboardKeys();
}

void GameKeyboardKeys() {
  Keyboard& kb = *Plat().keyboard;
  const Arrows held = ReadArrows(kb);
  const bool ctrl = kb.Held(KEY_LEFT_CTRL) || kb.Held(KEY_RIGHT_CTRL);
  const bool alt = kb.Held(KEY_LEFT_ALT) || kb.Held(KEY_RIGHT_ALT);

  if (session.attackReady && !world.arrivalFreeze && ctrl) CtrlAttack(held);
  if (ctrl && !CtrlCombinations(kb)) return;
  SentLineKeys();
  EscapeScrollAndTyping(kb);
  SubmitOrTogglePointer(kb);
  SkillKey(kb, alt);

  const bool canStep = session.stepReady && !world.arrivalFreeze;
  if (canStep && alt) {
    const int d = FirstHeld(held, TURN_ORDER);
    if (d >= 0) {
      ScheduleStepReady();
      msg::Turn(static_cast<Direction>(d));
      return;
    }
  }
  if (canStep && world.player() != nullptr) Walk(held);
}

}  // namespace arx
