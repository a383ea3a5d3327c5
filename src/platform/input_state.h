#pragma once
// Polled keyboard and mouse state shared by the SDL and headless backends. Both
// feed raw changes in as they happen (SDL events, or a test script) and read
// them out through the Keyboard and Mouse interfaces after Poll.

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace arx {

constexpr int KEY_CODES = 256;

class KeyState {
 public:
  // Raw changes since the last Poll, in order. Codes outside 0..255 are ignored.
  void Press(int code);
  void Release(int code);
  // What the keyboard reads until the next Poll. A key pressed since the last
  // Poll reads as held now even if it is already up again; it then reads as up
  // after the following Poll, so a tap between two polls is never lost. Shift,
  // Ctrl or Alt down when another key went down also reads as held for that
  // Poll, even if let go since: the key was pressed with it. And a modifier
  // let go together with a key, or a moment before it (read held on one of
  // the last MODIFIER_MEMORY Polls, up now), still reads as held on the Poll
  // that shows that key's release, so "Ctrl held and 1 released" sees a
  // quick Ctrl+1, whose Ctrl often comes up a few Polls before the 1 - unless
  // the key went down without it, which must not be read as modified. Eight
  // Polls are some 70 ms of the game's passes: a chord let go, not an arrow
  // walked on long after Ctrl was let go.
  void Poll();
  bool Held(int code);
  // True once when the key is up and some query (Held or Released) saw it down
  // since Released last answered for it. A Held query that sees the key up does
  // not clear that memory, so "Held(Esc)" before "Released(Esc)" in the same
  // pass does not swallow the release.
  bool Released(int code);

 private:
  std::bitset<KEY_CODES> down_;          // the physical state
  std::bitset<KEY_CODES> pressedSince_;  // went down since the last Poll
  std::bitset<KEY_CODES> modifierUsed_;  // a modifier down when a key went down since then
  std::bitset<KEY_CODES> modifierUp_;    // a modifier up when a key still read held went down
  std::bitset<KEY_CODES> held_;          // what Held reports
  std::bitset<KEY_CODES> letGoWith_;     // the modifiers in held_ only for a key's release
  static constexpr size_t MODIFIER_MEMORY = 8;
  // The modifiers really read held on the Polls before the last, oldest first
  // from nextBefore_ on.
  std::array<std::bitset<KEY_CODES>, MODIFIER_MEMORY> heldBefore_{};
  size_t nextBefore_ = 0;
  std::bitset<KEY_CODES> seenDown_;  // a query saw it down since Released last answered
};

// The same rules for the three mouse buttons, plus the pointer; and a press,
// however short, reads as held on two polls in a row before it reads as up,
// so a handler that acts on a button held since the previous pass (the
// inventory's selection) sees a tap as well as the handler that waits for
// the release.
class MouseState {
 public:
  void MoveTo(int x, int y);    // absolute, in back-buffer pixels
  void MoveBy(int dx, int dy);  // relative movement (adds to MoveX/MoveY)
  // Placed by the program: reads there at once, without counting as movement.
  void Warp(int x, int y);
  int RawX() const { return rawX_; }
  int RawY() const { return rawY_; }
  void Press(MouseButton button);
  void Release(MouseButton button);
  void Poll();
  int X() const { return x_; }
  int Y() const { return y_; }
  int MoveX() const { return moveX_; }
  int MoveY() const { return moveY_; }
  bool Held(MouseButton button) const { return held_[Index(button)]; }

 private:
  static int Index(MouseButton b) { return static_cast<int>(b); }
  int rawX_ = 0, rawY_ = 0, x_ = 0, y_ = 0;
  int pendingDx_ = 0, pendingDy_ = 0, moveX_ = 0, moveY_ = 0;
  std::array<bool, 3> down_{}, pressedSince_{}, pressedBefore_{}, held_{};
};

}  // namespace arx
