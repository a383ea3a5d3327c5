// arx-mapedit: the map editor. Started by hand it edits map files; started
// by the client's "/godmapedit" it is also logged in and has the server
// reload each map it saves.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lib/edit_app.h"
#include "lib/edit_reload.h"
#include "platform/backend.h"

int main(int argc, char** argv) {
  using namespace arx::mapedit;
  std::string error;
  const auto options = ParseEditorArgs(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "arx-mapedit: %s\n%s\n", error.c_str(), EDITOR_USAGE);
    return 2;
  }
  auto backend = arx::CreateSdlBackend();
  if (!backend->Init()) {
    std::fprintf(stderr, "arx-mapedit: no window can be opened\n");
    return 1;
  }
  EditorSession session;
  if (options->loggedIn) {
    const ServerLogin login = LoginFromEnvironment(options->account, options->host, options->port);
    arx::Platform& platform = backend->platform();
    session.afterSave = [login, &platform](int number) {
      return RequestReload(*platform.tcp, *platform.clock, login, number);
    };
    session.Say("Logged in as " + login.account + " on " + login.host + ":" +
                std::to_string(login.port) + ": each save reloads the map on the server.");
  }
  const int status = RunEditor(backend->platform(), session, *options);
  backend->Shutdown();
  return status;
}
