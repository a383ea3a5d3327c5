/*
 * Button callbacks and typed input only change the log-on state or start an action, and LogonLoop
 * repeats LogonPass until session.inGame is set. Each pass takes in events and messages first,
 * then handles input, then presents and draws. The pictures are released once the loop ends, so a
 * later return to the title has to load them again before it enters LogonLoop.
 */
#include "app/logon_loop.h"

#include "app/main.h"
#include "core/ClientGlobals.h"
#include "core/GUIHandler.h"
#include "core/logon.h"
#include "core/startup_report.h"
#include "net/ClientLogon.h"
#include "net/packets.h"
#include "platform/platform.h"
#include "render/logon_draw.h"
#include "ui/logon_screens.h"
#include "ui/window_mode.h"

namespace arx {

void RegisterLogonButtons() {
  // Both helpers return a callback that holds its own copy of the argument. For focus that copy is
  // only a pointer, so the field name must outlive the button, as the string literals below do.
  auto open = [](int32_t screen) { return [screen] { ui.loginScreen = screen; }; };
  auto focus = [](const char* field) { return [field] { ui.loginField = field; }; };
  for (const LayoutButton& b : LAYOUT_BUTTONS) {
    ButtonCallback action;
    switch (b.action) {
      case ButtonAction::INTRO_LOGON:
        action = open(LOGIN_SCREEN_LOGON);
        break;
      case ButtonAction::INTRO_CREATE:
        action = StartCreate;
        break;
      case ButtonAction::INTRO_CREDITS:
        action = open(LOGIN_SCREEN_CREDITS);
        break;
      case ButtonAction::INTRO_QUIT:
        action = QuitGame;
        break;
      case ButtonAction::INTRO_EMBLEM:
        // Leaves the switch with an empty action, so the button is still added below.
        break;  // lights up only
      case ButtonAction::LOGON_NAME:
      case ButtonAction::CREATE_NAME:
        action = focus("username");
        break;
      case ButtonAction::LOGON_PASSWORD:
      case ButtonAction::CREATE_PASSWORD:
        action = focus("password");
        break;
      case ButtonAction::CREATE_PASSWORD_AGAIN:
        action = focus("password2");
        break;
      case ButtonAction::LOGON_LOGIN:
        action = Login;
        break;
      case ButtonAction::CREATE_CREATE:
        action = CreateAccount;
        break;
      case ButtonAction::LOGON_CANCEL:
      case ButtonAction::CREATE_CANCEL:
        action = open(LOGIN_SCREEN_INTRO);
        break;
      default:
        // Goes on to the next table entry, so this button is not added here.
        continue;  // an in-game button
    }
    AddLayoutButton(b, std::move(action));
  }
}

void BeginLogon() {
  ui.loginField = "username";
  ResetLogonPointer();
}

void LogonLoop() {
  BeginLogon();
  // The first pass draws the first title screen frame; the next presents it.
  for (int pass = 1; !session.inGame; ++pass) {
    LogonPass();
    if (pass == 1) ReportTitleReady();
  }
  ReleaseLogonPictures();
}

void LogonPass() {
  TakeWindowEvent();
  ReceiveIfWaiting();
  CheckLogonAnswer(Plat().clock->Ticks());
  RunLogonScreen();
  WindowKeys();
  const int32_t request = ui.logonRequest;
  // Cleared before acting, so that one request starts one action and a request set during that
  // action is kept for the next pass.
  ui.logonRequest = LOGON_REQUEST_NONE;
  if (request == LOGON_REQUEST_LOGIN) Login();
  if (request == LOGON_REQUEST_CREATE) CreateAccount();
  // Presenting comes before drawing, so what appears here is the picture the previous pass drew.
  Plat().screen->Present();
  DrawLogonScreens();
  // Keeps the loop from spinning: at most about 100 passes a second.
  Plat().clock->Sleep(10);
}

}  // namespace arx
