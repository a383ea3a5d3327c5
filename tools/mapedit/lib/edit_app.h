// The editor program: its command line, and the window's loop on the
// platform layer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lib/edit_session.h"
#include "platform/platform.h"

namespace arx::mapedit {

// The editor's environment variable for the password when the client starts
// it logged in; the editor clears it once read.
constexpr const char* PASSWORD_VARIABLE = "ARX_PASSWORD";
// The fourth argument the client passes when it starts the editor logged in.
constexpr const char* LOGGED_IN_MODE = "11";

struct EditorOptions {
  std::string mapsFolder = "../Server/maps";
  std::string dataFolder = "../data";
  int mapNumber = 0;
  // Set when started logged in: "account host port 11 map".
  bool loggedIn = false;
  std::string account, host;
  int port = 0;
};

// The options of the command line (without the program name), or nothing
// with `error` saying what is wrong.
std::optional<EditorOptions> ParseEditorArgs(const std::vector<std::string>& args,
                                             std::string& error);

constexpr const char* EDITOR_USAGE =
    "usage: arx-mapedit [--maps DIR] [--data DIR] MAP\n"
    "       (started by the client: ACCOUNT HOST PORT 11 MAP, password in ARX_PASSWORD)";

// Opens the window and runs until the user closes it; the exit status.
int RunEditor(Platform& platform, EditorSession& session, const EditorOptions& options);

}  // namespace arx::mapedit
