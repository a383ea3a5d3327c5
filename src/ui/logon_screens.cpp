// Input of the log-on screens.
#include "ui/logon_screens.h"

#include <string>

#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/GUIHandler.h"
#include "core/logon.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "ui/key_text.h"

namespace arx {

namespace {

// Reads the pointer; true on the pass the left button is seen up after having
// been down.
bool ReadPointer() {
  // Call this once a pass: it stores the button state each time, so a second call would no longer
  // see the release.
  Mouse& mouse = *Plat().mouse;
  mouse.Poll();
  ui.pointerX = mouse.X();
  ui.pointerY = mouse.Y();
  const bool down = mouse.Held(MouseButton::Left);
  const bool clicked = ui.logonLeftWasDown && !down;
  ui.logonLeftWasDown = down;
  return clicked;
}

// The flag is true while the pointer is captured, so it chooses the direction and is flipped only
// afterwards.
void ToggleCapture() {
  if (ui.mouseCaptureToggle)
    Plat().mouse->ReleaseCapture();
  else
    Plat().mouse->Capture();
  ui.mouseCaptureToggle = !ui.mouseCaptureToggle;
}

// Returns a reference, so that typing changes the stored text itself. A name other than the two
// password fields means the user name.
std::string& FocusedField() {
  if (ui.loginField == "password") return session.password;
  if (ui.loginField == "password2") return ui.passwordAgain;
  return session.userName;
}

// Typing into the focused field; false when nothing was typed.
bool TypeIntoFocusedField() {
  const std::string typed = KeyText(ui.loginField == "username");
  if (typed.empty()) return false;
  std::string& field = FocusedField();
  if (typed.size() == 1 && typed[0] == BACKSPACE_MARK) {
    // A backspace on an empty field changes nothing but still counts as typing, so the callers
    // skip Enter, Tab and Escape on that pass.
    if (!field.empty()) field.pop_back();
  } else {
    field += typed;
  }
  return true;
}

// Cuts the text and reports it; a field of exactly the limit is left alone.
void LimitField(std::string& field, const char* what) {
  if (static_cast<int>(field.size()) <= LOGON_FIELD_LIMIT) return;
  field.resize(LOGON_FIELD_LIMIT);
  ui.logonStatus =
      std::string(what) + " must be " + std::to_string(LOGON_FIELD_LIMIT) + " characters or less.";
}

void IntroInput() {
  if (ReadPointer()) ClickButtons(ui.pointerX, ui.pointerY, GROUP_INTRO);
  Keyboard& keys = *Plat().keyboard;
  keys.Poll();
  // Read after the click, so Enter has the last word on the screen when both come in one pass.
  if (EnterReleased(keys)) ui.loginScreen = LOGIN_SCREEN_LOGON;
}

void LogonInput() {
  if (ReadPointer()) ClickButtons(ui.pointerX, ui.pointerY, GROUP_LOGON);
  Keyboard& keys = *Plat().keyboard;
  keys.Poll();
  // The special keys count only when nothing was typed. Enter moves on to the password and, from
  // there, stores a log-on request.
  if (!TypeIntoFocusedField()) {
    if (EnterReleased(keys)) {
      if (ui.loginField == "password")
        ui.logonRequest = LOGON_REQUEST_LOGIN;
      else
        ui.loginField = "password";
    } else if (keys.Released(KEY_TAB)) {
      ui.loginField = ui.loginField == "username" ? "password" : "username";
    } else if (keys.Released(KEY_ESCAPE)) {
      ToggleCapture();
    }
  }
  // Checked after the typing on every pass. If both are too long, the password's message replaces
  // the user name's.
  LimitField(session.userName, "Username");
  LimitField(session.password, "Password");
}

void CreateInput() {
  if (ReadPointer()) {
    ClickButtons(ui.pointerX, ui.pointerY, GROUP_CREATE);
    // Limited to the last entry: with no class at all that is -1, which the
    // creation check then refuses.
    if (InClassArea(ui.pointerX, ui.pointerY))
      ui.selectedClass = Smaller((ui.pointerY - CLASS_AREA_TOP) / CLASS_ROW_HEIGHT,
                                 static_cast<int32_t>(ui.classes.size()) - 1);
  }
  Keyboard& keys = *Plat().keyboard;
  keys.Poll();
  if (!TypeIntoFocusedField()) {
    // Enter steps towards the repeated password and requests creation from there; Tab goes round
    // all three fields instead.
    if (EnterReleased(keys)) {
      if (ui.loginField == "password2")
        ui.logonRequest = LOGON_REQUEST_CREATE;
      else
        ui.loginField = ui.loginField == "username" ? "password" : "password2";
    } else if (keys.Released(KEY_TAB)) {
      ui.loginField = ui.loginField == "username"   ? "password"
                      : ui.loginField == "password" ? "password2"
                                                    : "username";
    } else if (keys.Released(KEY_ESCAPE)) {
      ToggleCapture();
    }
  }
  LimitField(session.userName, "Username");
  LimitField(session.password, "Password");
  LimitField(ui.passwordAgain, "Password");
}

void CreditsInput() {
  const bool clicked = ReadPointer();
  Keyboard& keys = *Plat().keyboard;
  keys.Poll();
  // A click at the very corner sets the flag and stays on the credits; any other click returns to
  // the intro.
  if (clicked && ui.pointerX == 0 && ui.pointerY == 0) {
    session.altMachineId = true;
  } else if (clicked || keys.Released(KEY_ESCAPE)) {
    ui.loginScreen = LOGIN_SCREEN_INTRO;
  }
}

}  // namespace

void ResetLogonPointer() { ui.logonLeftWasDown = false; }

void RunLogonScreen() {
  // Chosen once a call, so a screen change made by a handler takes effect on the next call.
  switch (ui.loginScreen) {
    case LOGIN_SCREEN_INTRO:
      IntroInput();
      break;
    case LOGIN_SCREEN_LOGON:
      LogonInput();
      break;
    case LOGIN_SCREEN_CREATE:
      CreateInput();
      break;
    case LOGIN_SCREEN_CREDITS:
      CreditsInput();
      break;
    default:
      break;
  }
}

}  // namespace arx
