#pragma once
// Log-on screens, login and account creation.

#include <cstdint>

namespace arx {

// Longest name, password and second password the screens accept.
constexpr int LOGON_FIELD_LIMIT = 25;
// Shortest name and password a login or creation is tried with.
constexpr int LOGON_FIELD_MINIMUM = 3;
// Waiting passes (1 ms each, plus their work) for the class list.
constexpr int CLASS_LIST_WAIT_PASSES = 6000;
// A server cannot make the class list grow without end.
constexpr int CLASS_LIST_LIMIT = 1000;

// Screens of `ui.loginScreen`.
constexpr int LOGIN_SCREEN_INTRO = 0;
constexpr int LOGIN_SCREEN_LOGON = 1;
constexpr int LOGIN_SCREEN_CREATE = 2;
constexpr int LOGIN_SCREEN_CREDITS = 3;

// Environment variable naming the account the chat-only prompt offers.
constexpr const char* DEFAULT_ACCOUNT_VARIABLE = "ARX_DEFAULT_ACCOUNT";
constexpr const char* DEFAULT_ACCOUNT = "guest";

// The 14 buttons of the title, log-on and account-creation screens.
void RegisterLogonButtons();

// Connects and sends LOGIN with the trimmed name and password fingerprint.
// Reports every failure in `ui.logonStatus`.
void Login();
// Connects, asks for the class list and waits for it; opens the creation
// screen once it has arrived.
void StartCreate();
// Checks the creation screen's fields and sends CREATE_ACCOUNT.
void CreateAccount();

// Chat-only start: asks for the user name and the password, then logs in.
void ChatOnlyLogin();

// Runs the log-on screens; returns once the server accepted a login
// (`session.inGame` set). Closing the window ends the process without saving.
void LogonLoop();
// What LogonLoop does before its first pass, and one of its passes.
void BeginLogon();
void LogonPass();

}  // namespace arx
