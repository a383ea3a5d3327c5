#include <cstring>

#include "app/main.h"
#include "core/ClientGlobals.h"

namespace arx {

void ApplyCommandLine(int argc, char** argv) {
  if (argc < 2 || argv[1] == nullptr || argv[1][0] == '\0') return;
  const char* first = argv[1];
  // Exact, case-sensitive: "-CHAT" is a host name.
  if (std::strcmp(first, "-chat") == 0) {
    session.chatOnlyMode = true;
  } else if (std::strcmp(first, "-slow") == 0) {
    session.framesPerSecond = 30;
    session.frameDelayMs = 1000 / 30;
  } else if (std::strcmp(first, "-small") == 0) {
    // The window is shrunk when it is opened.
  } else {
    session.serverHost = first;
  }
}

}  // namespace arx
