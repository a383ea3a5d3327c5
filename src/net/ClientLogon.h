#pragma once
// Log-on screens, login and account creation.

#include <cstdint>

#include "core/logon.h"

namespace arx {

// Takes one window event; a close request of the game window ends the
// program at once, without saving.
void TakeWindowEvent();
// Hands what the server sent to the handlers, when anything is waiting.
void ReceiveIfWaiting();

// A log-in or creation the server has not answered within
// LOGON_ANSWER_LIMIT_MS is reported in `ui.logonStatus`.
void CheckLogonAnswer(uint32_t now);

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

}  // namespace arx
