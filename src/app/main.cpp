#include "app/main.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/journal.h"
#include "common/preload.h"
#include "core/ClientGlobals.h"
#include "core/startup_report.h"
#include "platform/platform.h"
#include "render/assets.h"

namespace arx {

int RunClient(Backend& backend, int argc, char** argv) {
  std::string error;
  JournalArgs journal = TakeJournalArgs(argc, argv, error);
  if (!error.empty()) {
    std::fprintf(stderr, "arx: %s\n", error.c_str());
    return 2;
  }
  ReportStartupStep("program entry");
  // The workers decode the pictures and sounds while the platform starts, the
  // window opens and the loading screen shows; start-up takes each result
  // where it loads that file.
  std::vector<std::string> files = GraphicsFiles();
  for (std::string& sound : SoundFiles()) files.push_back(std::move(sound));
  PreloadFiles(files, SheetFiles());
  if (!backend.Init()) return 1;
  ReportStartupStep("platform started");
  SetRunningBackend(&backend);
  SetPlatform(backend.platform());
  if (!StartJournal(journal)) return 2;
  ResetClientState(Plat().clock->Ticks());
  session.replaying = journal.mode == JournalMode::REPLAY;
  journal.otherArgs.push_back(nullptr);
  RunStartupSequence(static_cast<int>(journal.otherArgs.size()) - 1, journal.otherArgs.data());
  RunMainLoop();
  Shutdown();
  EndJournal();
  EndClient();
  return 0;
}

}  // namespace arx
