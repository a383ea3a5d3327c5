/*
 * Defines the client's shared records and returns them to their defaults by assigning freshly
 * built ones.
 */
#include "core/ClientGlobals.h"

#include "core/GUIHandler.h"
#include "core/PreloadGraphics.h"
#include "core/assets.h"
#include "core/questions.h"

namespace arx {

WorldState world;
SessionState session;
InterfaceState ui;
Preferences prefs;
DrawState drawState;

void ResetClientState(uint32_t now) {
  world = WorldState{};
  session = SessionState{};
  ui = InterfaceState{};
  prefs = Preferences{};
  drawState = DrawState{};
  sheets = SheetTables{};
  images = GameImages{};
  buttonRegistry = ButtonRegistry{};
  questionAnswerers = QuestionAnswerers{};
  // Must follow the assignment to session, which would set it back to 0.
  session.lastMoveTime = static_cast<int32_t>(now);
}

}  // namespace arx
