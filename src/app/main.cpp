#include "app/main.h"

#include <string>
#include <vector>

#include "common/preload.h"
#include "core/ClientGlobals.h"
#include "core/startup_report.h"
#include "platform/platform.h"
#include "render/assets.h"

namespace arx {

int RunClient(Backend& backend, int argc, char** argv) {
  ReportStartupStep("program entry");
  // The workers decode the pictures and sounds while the platform starts, the
  // window opens and the loading screen shows; start-up takes each result
  // where it loads that file.
  std::vector<std::string> files = GraphicsFiles();
  for (std::string& sound : SoundFiles()) files.push_back(std::move(sound));
  PreloadFiles(files);
  if (!backend.Init()) return 1;
  ReportStartupStep("platform started");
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
