/*
 * Takes a player from the log-on screens to a request sent to the server: Login and CreateAccount
 * check the input, see to a connection and send one message. Neither waits for the reply; Await
 * notes in `session` what was asked and when, and CheckLogonAnswer turns a long silence into a
 * status text. StartCreate does wait in place, pumping window events and incoming messages until
 * the class list is there. That list must be loaded before CreateAccount can pass its class check.
 * Connection failures and timeouts go to `ui.logonStatus`, rejected creation fields to a message
 * box.
 */
#include "net/ClientLogon.h"

#include <cstdlib>
#include <string>

#include "common/password_fingerprint.h"
#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/GUIHandler.h"
#include "core/chat_log.h"
#include "core/program.h"
#include "net/PacketConstants.h"
#include "net/machine_id.h"
#include "net/packets.h"
#include "net/reconnect.h"
#include "net/senders.h"
#include "platform/platform.h"

namespace arx {

namespace {

bool TooShort(const std::string& text) {
  // Counts bytes of the text as typed, so surrounding spaces count towards the minimum.
  return static_cast<int>(text.size()) < LOGON_FIELD_MINIMUM;
}

void BlockEveryCell() {
  for (auto& column : world.mapCells)
    for (MapCell& cell : column) cell.kind = 1;
}

}  // namespace

void TakeWindowEvent() {
  WindowEvent event;
  if (!Plat().window->PollEvent(event) || event.code != WINDOW_EVENT_CLOSE ||
      event.windowId != MAIN_WINDOW)
    return;
  // A start that never reached the game has nothing to keep; after playing,
  // the macros and choices of the session are saved as at any other exit.
  if (session.playedThisRun) QuitGame();
  ExitWithoutSaving();
}

void ReceiveIfWaiting() {
  // A closed connection reads as waiting too, so that its end is noticed.
  if (session.serverConnection > 0 && Plat().tcp->BytesWaiting(session.serverConnection) != 0)
    ReceiveMessages();
}

void CheckLogonAnswer(uint32_t now) {
  // The unsigned difference survives a wrap of the tick counter: a request at 0xFFFFFFF0 checked
  // at 0x10 is 32 ticks old. An age of exactly the limit still counts as waiting.
  if (session.logonAwait == LOGON_AWAIT_NONE ||
      static_cast<int32_t>(now - session.logonAwaitSince) <= LOGON_ANSWER_LIMIT_MS)
    return;
  ui.logonStatus = session.logonAwait == LOGON_AWAIT_LOGIN
                       ? "Could not login: The server did not answer. Please try again later."
                       : "Could not create: The server did not answer. Please try again later.";
  // Ends the wait, so that one unanswered request is reported once and not on each later call.
  session.logonAwait = LOGON_AWAIT_NONE;
}

namespace {

void CreateFailed(const char* text) { Plat().system->MessageBox("Create Failed", text); }

// There is one slot for the outstanding request: a new one replaces the old and restarts the time
// limit.
void Await(int32_t request) {
  session.logonAwait = request;
  session.logonAwaitSince = Plat().clock->Ticks();
}

// False when there was no connection or the send found it gone.
bool SendCreate(const std::string& fingerprint, const std::string& machineId) {
  if (session.serverConnection == 0) return false;
  Await(LOGON_AWAIT_CREATE);
  msg::CreateAccount(session.userName, fingerprint, ui.selectedClass, machineId);
  return session.serverConnection != 0;
}

}  // namespace

void Login() {
  SetCodeSection("LOGIN");
  session.passwordFingerprint = PasswordFingerprint(Trim(session.password));
  // Runs before the checks below, so a refused login leaves the cells marked as well.
  BlockEveryCell();
  if (TooShort(session.userName) || TooShort(session.password)) {
    ui.logonStatus = "Could not login: Username and Password must be at least 3 characters long!";
    return;
  }
  if (!OpenGameConnection()) {
    ui.logonStatus = "Could not login: Error connecting to the server. Please try again later.";
    return;
  }
  Await(LOGON_AWAIT_LOGIN);
  msg::Login(session.userName, session.passwordFingerprint);
}

void StartCreate() {
  // An empty list is what the wait below takes as "not arrived", so classes from an earlier visit
  // must go first.
  ui.classes.clear();
  if (!OpenGameConnection()) {
    ui.logonStatus = "Could not create: Error connecting to the server. Please try again later.";
    return;
  }
  msg::ClassListRequest();
  for (int pass = 0; pass < CLASS_LIST_WAIT_PASSES && ui.classes.empty(); ++pass) {
    TakeWindowEvent();
    ReceiveIfWaiting();
    // Once the connection is gone, no further pass can bring the list.
    if (session.serverConnection == 0) break;
    Plat().clock->Sleep(1);
  }
  // A list that arrived just before the connection closed still counts: neither failure applies,
  // the screen opens, and CreateAccount connects again when needed.
  if (ui.classes.empty() && session.serverConnection == 0) {
    ui.logonStatus = "Could not create: The server closed the connection. Please try again later.";
    return;
  }
  if (ui.classes.empty()) {
    ui.logonStatus = "Could not create: No class data received (timeout). Please try again later.";
    return;
  }
  // The list is not empty here, so index 0 is a valid choice.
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
  // The class list may have come long ago on a connection the server has
  // closed since: a fresh connection carries the request instead.
  ReceiveIfWaiting();
  const std::string statusBefore = ui.logonStatus;
  const std::string machineId = MachineIdentifier(session.altMachineId);
  // The first attempt uses the existing connection; if that is missing or found dead, one fresh
  // connection is tried. The earlier status text is put back after reconnecting, so nothing the
  // failed attempt wrote there stays on show.
  if (!SendCreate(fingerprint, machineId)) {
    if (!OpenGameConnection()) {
      ui.logonStatus = "Could not create: Error connecting to the server. Please try again later.";
      return;
    }
    ui.logonStatus = statusBefore;
    if (!SendCreate(fingerprint, machineId)) return;
  }
  // Reached as soon as the request is sent; the server's verdict is still outstanding.
  ui.loginScreen = LOGIN_SCREEN_INTRO;
}

namespace {

// The environment variable wins if it is not empty, then the session's name unless it is blank,
// then the built-in default. A name of two spaces therefore yields the default.
std::string OfferedAccount() {
  const char* configured = std::getenv(DEFAULT_ACCOUNT_VARIABLE);
  if (configured != nullptr && *configured != '\0') return configured;
  if (!Trim(session.userName).empty()) return session.userName;
  return DEFAULT_ACCOUNT;
}

}  // namespace

void ChatOnlyLogin() {
  std::string answer;
  System& system = *Plat().system;
  session.userName =
      system.TextPrompt("User", "Enter the username: ", OfferedAccount(), answer) ? answer : "";
  // The remembered password is offered only to the account it belongs to.
  const bool remembered = !session.rememberedPassword.empty() &&
                          EqualsIgnoringCase(Trim(session.userName), Trim(session.rememberedName));
  answer.clear();
  session.password = system.TextPrompt("Password", "Enter the password: ",
                                       remembered ? session.rememberedPassword : "", answer, true)
                         ? answer
                         : "";
  // A cancelled prompt has left its field empty, which Login turns down as too short before
  // connecting.
  Login();
}

}  // namespace arx
