#pragma once
// Walking rules of the own character: which steps are allowed, the map exit at
// an edge, the pacing of steps by the character's speed, and the step history
// reported to the server.

namespace arx {

// True when the step in `direction` may not be taken (or became a map exit).
// May send PATH_REPORT or MAP_EXIT and may change the own msPerTile.
bool StepBlocked(int direction);

// True when another being stands on the cell one step away in `direction`.
bool BeingAhead(int direction);

// True while a step in `direction` would warp (off the map or onto a kind-2
// cell) within 2000 ms of arriving on the map.
bool ArrivalGuard(int direction);

// MOVE with the time since the previous movement message; footstep sound.
void SendMove(int direction);

// MAP_EXIT towards the neighbour map of that edge; footstep sound.
void SendMapExit(int direction);

// Appends the own position on the current map to the step history.
void RecordStep();

// Clears stepReady and re-arms it after the own character's msPerTile, or
// later while the arrival freeze lasts.
void ScheduleStepReady();

// A step that StepBlocked allowed: paces it, then, unless the arrival guard
// swallows it, sends MOVE and moves the own character's tile.
void TakeStep(int direction);

}  // namespace arx
