/*
 * Plays the user while a dialog blocks the test. The constructor installs the headless services
 * and hooks the backend's sleep; each sleep then counts as one pass and runs the actions stored
 * for it. Taps, typing and clicks are all stored through At, so they must be scheduled before the
 * call that opens the dialog.
 */
#include "support/dialog_harness.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/dialogs.h"
#include "core/ClientGlobals.h"
#include "core/questions.h"
#include "platform/keys.h"

namespace arx::test {

DialogHarness::DialogHarness() : backend(CreateHeadless()) {
  backend->Init();
  platform_.emplace(
      [this](Platform& p) {
        p = backend->platform();
        p.fonts = &fonts;
        p.tcp = &tcp;
      },
      backend->Now());
  Plat().screen->Open(SCREEN_WIDTH, SCREEN_HEIGHT);
  // Set only after the scope above is in place, because creating it resets the client state.
  session.serverConnection = FakeTcp::HANDLE;
  session.inGame = true;
  ui.fontMain = 1;
  images.confirmImage = Image(PICTURE_WIDTH, PICTURE_HEIGHT, CONFIRM_COLOUR);
  images.inputImage = Image(PICTURE_WIDTH, PICTURE_HEIGHT, INPUT_COLOUR);
  images.cursorImage = Image(3, 3, CURSOR_COLOUR);
  InstallQuestionDialogs(AskYesNo, AskText);
  backend->OnSleep([this](uint32_t) { AfterPass(); });
}

DialogHarness::~DialogHarness() {
  // The callback holds this, so unhook it before the members go away.
  backend->OnSleep({});
  platform_.reset();
}

void DialogHarness::AfterPass() {
  ++passes_;
  const auto due = script_.equal_range(passes_);
  for (auto it = due.first; it != due.second; ++it) it->second();
  // The count runs on across dialogs, so several in one case share the limit.
  if (passes_ >= PASS_LIMIT) throw std::runtime_error("the dialog is still open");
}

void DialogHarness::At(int pass, std::function<void()> action) {
  script_.emplace(pass, std::move(action));
}

void DialogHarness::TapAt(int pass, int scanCode) {
  At(pass, [this, scanCode] { backend->Tap(scanCode); });
}

int DialogHarness::TypeFrom(int pass, std::string_view text) {
  for (char c : text) {
    const int code = ScanCodeOf(c);
    EXPECT_NE(code, 0) << "no key for '" << c << "'";
    TapAt(pass, code);
    // A tap needs one pass held and one released. "ab" from pass 5 taps at 5 and 7, and returns 7.
    pass += 2;
  }
  return pass - 2;
}

void DialogHarness::ClickAt(int pass, int dx, int dy) {
  At(pass, [this, dx, dy] {
    backend->MoveMouse(LEFT + dx, TOP + dy);
    backend->Click(MouseButton::Left);
  });
}

std::vector<ClientMessage> DialogHarness::Sent() const { return DecodeSentFrames(tcp.sent); }

}  // namespace arx::test
