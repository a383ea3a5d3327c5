// Placeholder until the log-on screens are built: no buttons, no login. The
// log-on loop returns at once without a login, so the main loop idles (not in
// game) until the window is closed.
#include "net/ClientLogon.h"

namespace arx {

void RegisterLogonButtons() {}
void Login() {}
void LogonLoop() {}

}  // namespace arx
