#include "net/ClientLogon.h"

#include <cstdlib>
#include <string>

#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/chat_log.h"
#include "core/main.h"
#include "net/PacketConstants.h"
#include "net/logon_screens.h"
#include "net/machine_id.h"
#include "net/packets.h"
#include "net/password_fingerprint.h"
#include "platform/platform.h"
#include "ui/GUIHandler.h"

namespace arx {

namespace {

bool TooShort(const std::string& text) {
  return static_cast<int>(text.size()) < LOGON_FIELD_MINIMUM;
}

void BlockEveryCell() {
  for (auto& column : world.mapCells)
    for (MapCell& cell : column) cell.kind = 1;
}

// Takes one window event; a close request of the game window ends the
// program at once, without saving.
void TakeWindowEvent() {
  WindowEvent event;
  if (Plat().window->PollEvent(event) && event.code == WINDOW_EVENT_CLOSE &&
      event.windowId == MAIN_WINDOW)
    ExitWithoutSaving();
}

void ReceiveIfWaiting() {
  if (session.serverConnection > 0 && Plat().tcp->BytesWaiting(session.serverConnection) > 0)
    ReceiveMessages();
}

void CreateFailed(const char* text) { Plat().system->MessageBox("Create Failed", text); }

}  // namespace

void Login() {
  SetCodeSection("LOGIN");
  session.passwordFingerprint = PasswordFingerprint(Trim(session.password));
  BlockEveryCell();
  if (TooShort(session.userName) || TooShort(session.password)) {
    ui.logonStatus = "Could not login: Username and Password must be at least 3 characters long!";
    return;
  }
  session.serverConnection = Plat().tcp->Connect(session.serverHost, SERVER_PORT);
  if (session.serverConnection < 1) {
    ui.logonStatus = "Could not login: Error connecting to the server. Please try again later.";
    return;
  }
  msg::Login(session.userName, session.passwordFingerprint);
}

void StartCreate() {
  ui.classes.clear();
  session.serverConnection = Plat().tcp->Connect(session.serverHost, SERVER_PORT);
  if (session.serverConnection < 1) {
    ui.logonStatus = "Could not create: Error connecting to the server. Please try again later.";
    return;
  }
  msg::ClassListRequest();
  for (int pass = 0; pass < CLASS_LIST_WAIT_PASSES && ui.classes.empty(); ++pass) {
    TakeWindowEvent();
    ReceiveIfWaiting();
    Plat().clock->Sleep(1);
  }
  if (ui.classes.empty()) {
    ui.logonStatus = "Could not create: No class data received (timeout). Please try again later.";
    return;
  }
  ui.selectedClass = 0;
  ui.loginScreen = LOGIN_SCREEN_CREATE;
}

void CreateAccount() {
  if (!IsCleanText(session.userName)) return CreateFailed("Please choose a more appropriate name!");
  if (TooShort(session.userName) || TooShort(session.password))
    return CreateFailed(
        "Could not create: Username and Password must be at least 3 characters long!");
  // The creation fingerprint is of the password as typed, untrimmed.
  const std::string fingerprint = PasswordFingerprint(session.password);
  if (fingerprint != PasswordFingerprint(ui.passwordAgain))
    return CreateFailed("Could not create: Passwords do not match!");
  if (ui.selectedClass < 0 || ui.selectedClass >= static_cast<int32_t>(ui.classes.size()))
    return CreateFailed("Could not create: You must choose a class!");
  msg::CreateAccount(session.userName, fingerprint, ui.selectedClass,
                     MachineIdentifier(session.altMachineId));
  ui.loginScreen = LOGIN_SCREEN_INTRO;
}

void ChatOnlyLogin() {
  const char* configured = std::getenv(DEFAULT_ACCOUNT_VARIABLE);
  const std::string offered = configured != nullptr ? configured : DEFAULT_ACCOUNT;
  std::string answer;
  System& system = *Plat().system;
  session.userName =
      system.TextPrompt("User", "Enter the username: ", offered, answer) ? answer : "";
  answer.clear();
  session.password =
      system.TextPrompt("Password", "Enter the password: ", "", answer) ? answer : "";
  Login();
}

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
}

void LogonPass() {
  TakeWindowEvent();
  ReceiveIfWaiting();
  RunLogonScreen();
  Plat().clock->Sleep(10);
}

}  // namespace arx
