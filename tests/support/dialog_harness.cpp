#include "support/dialog_harness.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/dialogs.h"
#include "core/ClientGlobals.h"
#include "core/questions.h"
#include "platform/keys.h"

namespace arx::test {

DialogHarness::DialogHarness()
    : backend(CreateHeadless()), savedPlatform_(Plat()), savedImages_(images) {
  backend->Init();
  Platform platform = backend->platform();
  platform.fonts = &fonts;
  platform.tcp = &tcp;
  SetPlatform(platform);
  platform.screen->Open(SCREEN_WIDTH, SCREEN_HEIGHT);
  ResetClientState(backend->Now());
  session.serverConnection = FakeTcp::HANDLE;
  session.inGame = true;
  ui.fontMain = 1;
  images = GameImages{};
  images.confirmImage = Image(PICTURE_WIDTH, PICTURE_HEIGHT, CONFIRM_COLOUR);
  images.inputImage = Image(PICTURE_WIDTH, PICTURE_HEIGHT, INPUT_COLOUR);
  images.cursorImage = Image(3, 3, CURSOR_COLOUR);
  InstallQuestionDialogs(AskYesNo, AskText);
  backend->OnSleep([this](uint32_t) { AfterPass(); });
}

DialogHarness::~DialogHarness() {
  backend->OnSleep({});
  InstallQuestionDialogs({}, {});
  images = savedImages_;
  SetPlatform(savedPlatform_);
  ResetClientState();
}

void DialogHarness::AfterPass() {
  ++passes_;
  const auto due = script_.equal_range(passes_);
  for (auto it = due.first; it != due.second; ++it) it->second();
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

std::vector<ClientMessage> DialogHarness::Sent() const {
  std::vector<ClientMessage> out;
  for (const std::string& frame : tcp.sent) {
    ClientMessage message;
    EXPECT_TRUE(frame.size() >= 3 &&
                DecodeClientBody(static_cast<uint8_t>(frame[1]),
                                 std::string_view(frame).substr(2, frame.size() - 3), message));
    out.push_back(message);
  }
  return out;
}

int ScanCodeOf(char c) {
  constexpr std::string_view ROWS[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
  constexpr int ROW_START[] = {KEY_1, KEY_Q, KEY_A, KEY_Z};
  if (c == ' ') return KEY_SPACE;
  for (int row = 0; row < 4; ++row) {
    const size_t at = ROWS[row].find(c);
    if (at != std::string_view::npos) return ROW_START[row] + static_cast<int>(at);
  }
  return 0;
}

}  // namespace arx::test
