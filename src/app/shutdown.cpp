/*
 * The ways out of the program share EndPlatform: QuitGame saves the settings first,
 * ExitWithoutSaving skips that, and EndClient returns to its caller instead of ending the process.
 */
#include <cstdlib>

#include "app/main.h"
#include "core/ClientGlobals.h"
#include "core/settings.h"
#include "net/update_notice.h"
#include "platform/platform.h"

namespace arx {

namespace {
Backend* runningBackend = nullptr;

void EndPlatform() {
  EndUpdateNotice();
  if (runningBackend) runningBackend->Shutdown();
  // Cleared so that a second call does not shut the backend down twice.
  runningBackend = nullptr;
}
}  // namespace

void SetRunningBackend(Backend* backend) { runningBackend = backend; }

void Shutdown() {
  SetCodeSection("EXIT");
  if (session.serverConnection != 0) {
    Plat().tcp->Close(session.serverConnection);
    session.serverConnection = 0;
  }
  SaveSettings();
  Plat().system->SetScreenSaver(true);
}

void QuitGame() {
  // Must precede EndPlatform, because it still uses the platform's connection, system and
  // settings.
  Shutdown();
  EndPlatform();
  std::exit(0);
}

void ExitWithoutSaving(int exitCode) {
  EndPlatform();
  std::exit(exitCode);
}

void EndClient() { EndPlatform(); }

}  // namespace arx
