#include "core/ClientGlobals.h"

namespace arx {

WorldState world;
SessionState session;
InterfaceState ui;

void ResetClientState(uint32_t now) {
  world = WorldState{};
  session = SessionState{};
  ui = InterfaceState{};
  session.lastMoveTime = static_cast<int32_t>(now);
}

}  // namespace arx
