#pragma once
// Typed characters: every text field of the client reads the keyboard through
// KeyText. One character per key press (no auto-repeat), US layout, and a
// paced repeat for backspace only.

#include <string>

namespace arx {

// Returned alone when the backspace key acts; callers drop their last character.
constexpr char BACKSPACE_MARK = '\x0e';

constexpr int SCAN_BACKSPACE = 14;
constexpr int SCAN_LEFT_SHIFT = 42;
constexpr int SCAN_RIGHT_SHIFT = 54;
constexpr int SCAN_LEFT_CTRL = 29;
constexpr int SCAN_RIGHT_CTRL = 157;

// The characters typed since the previous call (from any caller: the held-key
// state is shared), or BACKSPACE_MARK alone. Restricted mode keeps only
// letters, digits and "_". A key that goes down while Ctrl is held is a
// command (Ctrl+1..4 quick items, Ctrl+minus and Ctrl+equals): it types
// nothing, not even once Ctrl is let go. The caller polls the keyboard first.
std::string KeyText(bool restricted);

class Keyboard;
// Enter or keypad Enter was let go, and not as part of Alt+Enter (fullscreen).
// Both releases are taken in, so neither is left over for a later pass.
bool EnterReleased(Keyboard& keys);

}  // namespace arx
