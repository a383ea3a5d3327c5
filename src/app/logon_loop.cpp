#include "app/logon_loop.h"

#include "app/main.h"
#include "core/ClientGlobals.h"
#include "core/GUIHandler.h"
#include "core/logon.h"
#include "net/ClientLogon.h"
#include "net/packets.h"
#include "platform/platform.h"
#include "render/logon_draw.h"
#include "ui/logon_screens.h"

namespace arx {

void RegisterLogonButtons() {
  auto open = [](int32_t screen) { return [screen] { ui.loginScreen = screen; }; };
  auto focus = [](const char* field) { return [field] { ui.loginField = field; }; };

  AddButton(open(LOGIN_SCREEN_LOGON), 54, 338, 93, 44, GROUP_INTRO, 63, 344,
            "../data/intro_login_ro.png");
  AddButton(StartCreate, 169, 338, 119, 44, GROUP_INTRO, 175, 346, "../data/intro_create_ro.png");
  AddButton(open(LOGIN_SCREEN_CREDITS), 513, 338, 121, 44, GROUP_INTRO, 527, 345,
            "../data/intro_credits_ro.png");
  AddButton(QuitGame, 648, 338, 72, 44, GROUP_INTRO, 655, 345, "../data/intro_quit_ro.png");
  AddButton(nullptr, 634, 84, 36, 39, GROUP_INTRO, 516, 67, "../data/erg.png");

  AddButton(focus("username"), 340, 162, 220, 22, GROUP_LOGON, 0, 0, "");
  AddButton(focus("password"), 340, 201, 220, 22, GROUP_LOGON, 0, 0, "");
  AddButton(Login, 433, 273, 60, 32, GROUP_LOGON, 444, 275, "../data/logon_login_ro.png");
  AddButton(open(LOGIN_SCREEN_INTRO), 522, 273, 81, 32, GROUP_LOGON, 527, 276,
            "../data/logon_cancel_ro.png");

  AddButton(focus("username"), 413, 120, 220, 22, GROUP_CREATE, 0, 0, "");
  AddButton(focus("password"), 413, 161, 220, 22, GROUP_CREATE, 0, 0, "");
  AddButton(focus("password2"), 413, 234, 220, 22, GROUP_CREATE, 0, 0, "");
  AddButton(CreateAccount, 464, 271, 80, 37, GROUP_CREATE, 477, 276,
            "../data/create_create_ro.png");
  AddButton(open(LOGIN_SCREEN_INTRO), 563, 271, 80, 37, GROUP_CREATE, 569, 276,
            "../data/create_cancel_ro.png");
}

void BeginLogon() {
  ui.loginField = "username";
  ResetLogonPointer();
}

void LogonLoop() {
  BeginLogon();
  while (!session.inGame) LogonPass();
  ReleaseLogonPictures();
}

void LogonPass() {
  TakeWindowEvent();
  ReceiveIfWaiting();
  CheckLogonAnswer(Plat().clock->Ticks());
  RunLogonScreen();
  const int32_t request = ui.logonRequest;
  ui.logonRequest = LOGON_REQUEST_NONE;
  if (request == LOGON_REQUEST_LOGIN) Login();
  if (request == LOGON_REQUEST_CREATE) CreateAccount();
  Plat().screen->Present();
  DrawLogonScreens();
  Plat().clock->Sleep(10);
}

}  // namespace arx
