#pragma once
// A client in the game on the headless backend, for code that asks the user
// through the blocking dialogs. Input is scripted by the pass of the dialog's
// loop after which it happens (each pass ends with its one 1 ms sleep), texts
// are recorded instead of drawn, and what the client sends goes to a fake
// connection. Construct one per case; it restores everything when destroyed.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/framing.h"
#include "platform/headless/headless.h"
#include "render/assets.h"
#include "support/drawing_fakes.h"
#include "support/harness.h"

namespace arx::test {

class DialogHarness {
 public:
  // Both pictures are this size, so the dialog puts their top-left corner at
  // (LEFT, TOP).
  static constexpr int PICTURE_WIDTH = 400, PICTURE_HEIGHT = 124;
  static constexpr int LEFT = 200, TOP = 236;
  static constexpr Pixel CONFIRM_COLOUR = Rgb(20, 40, 60);
  static constexpr Pixel INPUT_COLOUR = Rgb(60, 40, 20);
  static constexpr Pixel CURSOR_COLOUR = Rgb(250, 10, 250);
  // A dialog still open after this many passes fails the test: the harness
  // throws out of its loop rather than let it hang.
  static constexpr int PASS_LIMIT = 400;

  DialogHarness();
  ~DialogHarness();
  DialogHarness(const DialogHarness&) = delete;
  DialogHarness& operator=(const DialogHarness&) = delete;

  // Runs `action` once the given pass (counted from 1) has slept.
  void At(int pass, std::function<void()> action);
  // A key tap after the given pass: seen as held by the next pass and as
  // released by the one after.
  void TapAt(int pass, int scanCode);
  // Taps one key per two passes from `pass` on: a..z, 0..9 and space.
  // Returns the pass after which the last tap was made.
  int TypeFrom(int pass, std::string_view text);
  // A left click at a point relative to the picture's top-left corner.
  void ClickAt(int pass, int dx, int dy);

  int Passes() const { return passes_; }

  // Every message the client sent, decoded with the real decoder.
  std::vector<ClientMessage> Sent() const;

  std::unique_ptr<HeadlessBackend> backend;
  RecordingFonts fonts;
  FakeTcp tcp;

 private:
  void AfterPass();

  std::optional<PlatformScope> platform_;
  std::multimap<int, std::function<void()>> script_;
  int passes_ = 0;
};

}  // namespace arx::test
