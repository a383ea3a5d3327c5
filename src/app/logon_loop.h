#pragma once
// The log-on loop: the title, log-on, creation and credits screens until the
// server accepts a login.

namespace arx {

// The 14 buttons of the title, log-on and account-creation screens.
void RegisterLogonButtons();

// Runs the log-on screens; returns once the server accepted a login
// (`session.inGame` set). Closing the window ends the process without saving.
void LogonLoop();
// What LogonLoop does before its first pass, and one of its passes: a window
// event, the server's messages, the screen's input, then its picture.
void BeginLogon();
void LogonPass();

}  // namespace arx
