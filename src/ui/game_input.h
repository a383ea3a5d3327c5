#pragma once
// Pieces shared by the in-game keyboard and mouse handlers: the pacing of
// attacks and skills, and the small tile and skill helpers both of them use.

#include <cstdint>
#include <string_view>

namespace arx {

constexpr int ATTACK_DELAY_MS = 500;
constexpr int SKILL_DELAY_MS = 500;
// Map area for clicks, drops and inspection: the view less its last column
// and row of tiles.
constexpr int MAP_AREA_RIGHT = 720;
constexpr int MAP_AREA_BOTTOM = 528;

// Clears attackReady, sends ATTACK (a direction, or -1 for the facing) and
// re-arms the flag after ATTACK_DELAY_MS.
void Attack(int direction);

// Clears skillReady, sends USE_SKILL with `number` and re-arms the flag after
// SKILL_DELAY_MS.
void UseSkillNumber(int32_t number);

// USE_SKILL for every skill named `name`, each clearing skillReady and
// re-arming it after SKILL_DELAY_MS.
void UseSkillsNamed(std::string_view name);

void ClearWalkTarget();

// GameKeyboard on a keyboard state already refreshed in this pass: the panels
// read their own keys first, and a second refresh would lose the keys tapped
// between two passes.
void GameKeyboardKeys();

// What a released Escape does to the pointer: frees it when captured (as
// `mouseCaptureToggle` says), captures it again when free.
void TogglePointerCapture();

// The direction from the own character to a tile next to it (left, right,
// above or below); -1 for any other tile or without an own character.
int DirectionToNeighbour(int tileX, int tileY);

bool InMapArea(int x, int y);

// Picks the skill whose pattern is nearest to `ui.gesture` and uses it, with
// the notices that tell the player what happened.
void RecogniseGesture();

}  // namespace arx
