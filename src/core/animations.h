#pragma once
// What moves on screen by itself: spell and missile effects, dying
// characters, rising texts, the drifting sky, the night's fall and the
// two-phase tile animation. Drawing reads
// these records; the drawing pass moves them around the frame it draws.

#include <cstdint>

#include "core/ClientGlobals.h"

namespace arx {

// Before a frame is drawn: effects fly on by the time since their last move,
// the sky drifts, and the night deepens or lifts by one step.
void MoveBeforeFrame(int32_t now);

// After a frame is drawn: effects and dying characters turn to their next
// picture (and end after their last), effects that hit something end, and
// rising texts rise (and end above their top).
void AdvanceAnimations(int32_t now);

// Starts the dying pictures of a character at its drawn position.
void AddDeathAnimation(const Character& character);

// Body of the 500 ms map animation task: flips tilePhase; the drawing redraws
// the animated cells.
void ToggleTilePhase();

}  // namespace arx
