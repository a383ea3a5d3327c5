// Program entry of the desktop client: the real SDL platform, or the
// headless one to replay a session journal.
#include "app/journal.h"
#include "app/main.h"
#include "net/web.h"
#include "payload/map_editor.h"
#include "platform/backend.h"

// The map editor's executable, assembled into this program by the build.
extern "C" const unsigned char arx_map_editor_bytes[];
extern "C" const unsigned char arx_map_editor_bytes_end[];

int main(int argc, char** argv) {
  if (arx::IsCrashReporterCall(argc, argv)) {
    auto backend = arx::CreateSdlBackend();
    return arx::RunCrashReporter(*backend, argc, argv);
  }
  // Before anything else, so that every fault from here on is reported.
  arx::InstallFatalErrorHandler();
  arx::UseMapEditorProgram(
      {arx_map_editor_bytes, static_cast<size_t>(arx_map_editor_bytes_end - arx_map_editor_bytes)});
  auto backend =
      arx::IsReplayCall(argc, argv) ? arx::CreateHeadlessBackend() : arx::CreateSdlBackend();
  return arx::RunClient(*backend, argc, argv);
}
