#pragma once
// Log-on screens, login and account creation.

namespace arx {

void RegisterLogonButtons();
// Connects and sends LOGIN with the current user name and password.
void Login();
// Runs the log-on screens; returns once the server accepted a login
// (`session.inGame` set). Closing the window ends the process without saving.
void LogonLoop();

}  // namespace arx
