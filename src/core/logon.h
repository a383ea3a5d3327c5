#pragma once
// What the log-on screens share: their field limits, their screen numbers and
// the geometry of the class list.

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

// The one status that reports a success; the log-on screens show it in green
// where every failure is red.
constexpr const char* CREATE_SUCCESS_STATUS =
    "Create Success - Congratulations, you may now login and begin playing!";

// The account the chat-only prompt offers: this environment variable when it
// is set and not empty (whoever starts the client said so for this run), else
// the remembered account, else DEFAULT_ACCOUNT.
constexpr const char* DEFAULT_ACCOUNT_VARIABLE = "ARX_DEFAULT_ACCOUNT";
constexpr const char* DEFAULT_ACCOUNT = "guest";

// `ui.logonRequest`.
inline constexpr int32_t LOGON_REQUEST_NONE = 0;
inline constexpr int32_t LOGON_REQUEST_LOGIN = 1;
inline constexpr int32_t LOGON_REQUEST_CREATE = 2;

// `session.logonAwait`: the answer a log-on screen is waiting for.
inline constexpr int32_t LOGON_AWAIT_NONE = 0;
inline constexpr int32_t LOGON_AWAIT_LOGIN = 1;
inline constexpr int32_t LOGON_AWAIT_CREATE = 2;
// A server that takes longer than this to answer a log-in or a creation is
// reported as not answering.
inline constexpr int32_t LOGON_ANSWER_LIMIT_MS = 20000;

// The class list of the creation screen, one row per class.
inline constexpr int CLASS_AREA_LEFT = 143, CLASS_AREA_RIGHT = 267;
inline constexpr int CLASS_AREA_TOP = 75, CLASS_AREA_BOTTOM = 300;
inline constexpr int CLASS_ROW_HEIGHT = 20;

bool InClassArea(int32_t x, int32_t y);

// Index of the class under a point of the class list, or -1 when the point is
// outside it or there is no class.
int32_t ClassAt(int32_t x, int32_t y);

}  // namespace arx
