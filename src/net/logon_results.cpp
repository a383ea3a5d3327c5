// The server's answers to LOGIN, CREATE_ACCOUNT and CLASS_LIST_REQUEST.
#include <string>
#include <string_view>

#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/connection.h"
#include "core/logon.h"
#include "core/program.h"
#include "net/ClientLogon.h"
#include "net/PacketConstants.h"
#include "net/packets.h"
#include "net/web.h"
#include "platform/platform.h"

namespace arx {

namespace {

uint8_t ByteValue(std::string_view text) {
  const int32_t value = ReadNumber(text);
  return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// A refusal shows on the log-on screen; one that answers a reconnect in the
// game takes the player back to the title screen to show it there.
void Refused(std::string_view status) {
  if (session.link.state == LINK_LOGGING_IN)
    RequestTitleScreen(status);
  else
    ui.logonStatus = std::string(status);
}

}  // namespace

void HandleLoginResult(const Fields& fields) {
  const std::string_view code = fields.Text(1);
  System& system = *Plat().system;
  session.logonAwait = LOGON_AWAIT_NONE;
  if (code == "0") {
    // Also "already online": the server may not have let the lost session go.
    const uint32_t now = Plat().clock->Ticks();
    if (WithinTakeoverWindow(now)) {
      StopDispatch();
      ReconnectAttemptFailed(now);
      return;
    }
    Refused("Login Failed - Incorrect password Or the user is already logged in.");
  } else if (code == "5") {
    system.MessageBox("Banned!",
                      "You've been banned. Please serve out your sentence with honor and dignity.");
    StopDispatch();
    ExitWithoutSaving();
  } else if (code == "4") {
    if (system.AskYesNoBox(
            "Login Failed",
            "You have an old version of the client. Would you like to update now?")) {
      StartUpdater();
      StopDispatch();
      ExitWithoutSaving();
    }
    if (session.link.state == LINK_LOGGING_IN)
      RequestTitleScreen("Login Failed - This client is too old for the server.");
  } else if (code == "2") {
    Refused("Login Failed - User does not exist.");
  } else if (code == "1") {
    ConnectionRestored();
    // A log-in again after a lost connection may run with the typed password
    // already wiped; the one remembered at the first log-in stays.
    if (!session.password.empty()) {
      session.rememberedName = session.userName;
      session.rememberedPassword = session.password;
    }
    Plat().window->Show();
    session.inGame = true;
    session.playedThisRun = true;
  } else {
    Refused("Login Failed - An unknown error occurred.");
  }
}

void HandleKeepaliveEcho(const Fields&) { session.link.serverEchoes = true; }

void HandleCreateResult(const Fields& fields) {
  const std::string_view code = fields.Text(1);
  session.logonAwait = LOGON_AWAIT_NONE;
  if (code == "0") {
    ui.logonStatus = "Create Failed - User already exists.";
  } else if (code == "2") {
    ui.logonStatus =
        "Create Failed - Server has reached maximum capacity. Please contact an admin.";
  } else if (code == "3") {
    ui.logonStatus = "Create Failed - An account has already been created on this computer.";
  } else if (code == "1") {
    ui.logonStatus = CREATE_SUCCESS_STATUS;
  } else {
    ui.logonStatus = "Create Failed - An unknown error occurred.";
  }
}

void HandleClassList(const Fields& fields) {
  for (int i = 1; i <= fields.Count(); ++i) {
    if (static_cast<int>(ui.classes.size()) >= CLASS_LIST_LIMIT) return;
    const std::string_view entry = fields.Text(i);
    const std::string name = Field(entry, '|', 1);
    if (Trim(name).empty()) continue;
    ClassEntry added;
    added.name = name;
    added.sprite = ReadNumber(Field(entry, '|', 2));
    added.health = ReadNumber(Field(entry, '|', 3));
    added.blood = ByteValue(Field(entry, '|', 4));
    added.strength = ByteValue(Field(entry, '|', 5));
    added.endurance = ByteValue(Field(entry, '|', 6));
    added.wisdom = ByteValue(Field(entry, '|', 7));
    added.agility = ByteValue(Field(entry, '|', 8));
    added.description = Field(entry, '|', 9);
    ui.classes.push_back(std::move(added));
  }
}

}  // namespace arx
