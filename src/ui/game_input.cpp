#include "ui/game_input.h"

#include <string>

#include "core/ClientGesture.h"
#include "core/ClientGlobals.h"
#include "core/TaskList.h"
#include "core/chat_log.h"
#include "net/senders.h"
#include "platform/platform.h"

namespace arx {

namespace {

void SetAttackReady() { session.attackReady = true; }
void SetSkillReady() { session.skillReady = true; }

constexpr int MIN_GESTURE_POINTS = 4;
constexpr double GESTURE_ACCEPT_RATIO = 0.33;

}  // namespace

void Attack(int direction) {
  session.attackReady = false;
  msg::Attack(direction);
  AddTask(SetAttackReady, ATTACK_DELAY_MS, true);
}

void UseSkillNumber(int32_t number) {
  session.skillReady = false;
  msg::UseSkill(number);
  AddTask(SetSkillReady, SKILL_DELAY_MS, true);
}

void UseSkillsNamed(std::string_view name) {
  for (const Skill& skill : world.skills)
    if (skill.name == name) UseSkillNumber(skill.number);
}

void ClearWalkTarget() { ui.walkTargetX = ui.walkTargetY = -1; }

void TogglePointerCapture() {
  if (ui.mouseCaptureToggle)
    Plat().mouse->ReleaseCapture();
  else
    Plat().mouse->Capture();
  ui.mouseCaptureToggle = !ui.mouseCaptureToggle;
}

int DirectionToNeighbour(int tileX, int tileY) {
  const Character* own = world.player();
  if (own == nullptr) return -1;
  const int dx = tileX - own->tileX, dy = tileY - own->tileY;
  if (dy == 0 && dx == -1) return DIR_LEFT;
  if (dy == 0 && dx == 1) return DIR_RIGHT;
  if (dx == 0 && dy == -1) return DIR_UP;
  if (dx == 0 && dy == 1) return DIR_DOWN;
  return -1;
}

bool InMapArea(int x, int y) {
  return x >= 0 && x <= MAP_AREA_RIGHT && y >= 0 && y <= MAP_AREA_BOTTOM;
}

void RecogniseGesture() {
  if (GesturePointCount(ui.gesture) < MIN_GESTURE_POINTS) return;
  double bestRatio = GESTURE_ACCEPT_RATIO;
  const Skill* best = nullptr;
  int bestLength = 0;
  for (const Skill& skill : world.skills) {
    const int length = GesturePointCount(skill.gesture);
    if (length < 2) continue;
    const double ratio = static_cast<double>(GestureDistance(skill.gesture, ui.gesture)) / length;
    // On a tie the longer pattern wins: it matched more of the drawing.
    const bool take = ratio == bestRatio ? length > bestLength : ratio < bestRatio;
    if (!take) continue;
    bestRatio = ratio;
    best = &skill;
    bestLength = length;
  }
  if (best == nullptr || best->name.empty()) {
    AddNotice("No skill matched that pattern.");
    return;
  }
  const std::string name = best->name;
  UseSkillsNamed(name);
  // Only the server knows whether the skill works (it answers a refusal with
  // an error line), so the notice names the skill the drawing matched without
  // claiming an outcome the answer may contradict.
  AddNotice("You try to use the " + name + " skill.");
}

}  // namespace arx
