#include "app/main.h"

#include "core/ClientGlobals.h"
#include "platform/platform.h"

namespace arx {

int RunClient(Backend& backend, int argc, char** argv) {
  if (!backend.Init()) return 1;
  SetRunningBackend(&backend);
  SetPlatform(backend.platform());
  ResetClientState(Plat().clock->Ticks());
  RunStartupSequence(argc, argv);
  RunMainLoop();
  Shutdown();
  EndClient();
  return 0;
}

}  // namespace arx
