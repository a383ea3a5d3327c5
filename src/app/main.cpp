#include "app/main.h"

#include <cstdio>
#include <string>

#include "app/journal.h"
#include "core/ClientGlobals.h"
#include "platform/platform.h"

namespace arx {

int RunClient(Backend& backend, int argc, char** argv) {
  std::string error;
  JournalArgs journal = TakeJournalArgs(argc, argv, error);
  if (!error.empty()) {
    std::fprintf(stderr, "arx: %s\n", error.c_str());
    return 2;
  }
  if (!backend.Init()) return 1;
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
