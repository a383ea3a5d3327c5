// The password change prompt: the new password is typed twice and only its
// fingerprint is kept and sent. The typed text is wiped from memory as soon
// as it has been fingerprinted or the prompt closes.
#include <string.h>  // explicit_bzero

#include <string>

#include "common/password_fingerprint.h"
#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/chat_log.h"
#include "net/senders.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "ui/ClientInput.h"
#include "ui/key_text.h"

namespace arx {

namespace {

// Shorter entries are not taken; Enter does nothing until then.
constexpr size_t MIN_PASSWORD_LENGTH = 3;
constexpr size_t TYPED_CAPACITY = 64;

void Wipe(std::string& text) {
  explicit_bzero(text.data(), text.size());
  text.clear();
}

void ClosePasswordPrompt() {
  Wipe(ui.passwordTyped);
  Wipe(ui.passwordFirst);
  Wipe(ui.passwordSecond);
  ui.passwordPromptOpen = false;
}

std::string FingerprintOfTyped() {
  std::string trimmed = Trim(ui.passwordTyped);
  std::string fingerprint = PasswordFingerprint(trimmed);
  Wipe(trimmed);
  Wipe(ui.passwordTyped);
  return fingerprint;
}

void EnterPassword() {
  if (ui.passwordTyped.size() < MIN_PASSWORD_LENGTH) return;
  if (ui.passwordFirst.empty()) {
    ui.passwordFirst = FingerprintOfTyped();
    return;
  }
  ui.passwordSecond = FingerprintOfTyped();
  if (ui.passwordSecond == ui.passwordFirst) {
    msg::ChangePassword(ui.passwordFirst);
    session.passwordFingerprint = ui.passwordFirst;
  } else {
    AddChatLine("The passwords you entered do not match!", CHAT_ERROR);
  }
  ClosePasswordPrompt();
}

}  // namespace

void PasswordPromptKeyboard() {
  Keyboard& kb = *Plat().keyboard;
  kb.Poll();
  if (kb.Released(KEY_ESCAPE)) {
    ClosePasswordPrompt();
    return;
  }
  if (EnterReleased(kb)) {
    EnterPassword();
    return;
  }
  const std::string typed = KeyText(true);
  if (typed.empty()) return;
  if (typed[0] == BACKSPACE_MARK) {
    if (!ui.passwordTyped.empty()) {
      ui.passwordTyped.back() = '\0';
      ui.passwordTyped.pop_back();
    }
    return;
  }
  // Room up front, so that growing never leaves a copy in freed memory.
  if (ui.passwordTyped.capacity() < TYPED_CAPACITY) ui.passwordTyped.reserve(TYPED_CAPACITY);
  ui.passwordTyped += typed;
}

// The prompt takes no clicks; it only keeps the pointer captured and known.
void PasswordPromptMouse() {
  Mouse& mouse = *Plat().mouse;
  mouse.Capture();
  ui.mouseCaptureToggle = true;
  mouse.Poll();
  ui.pointerX = mouse.X();
  ui.pointerY = mouse.Y();
}

}  // namespace arx
