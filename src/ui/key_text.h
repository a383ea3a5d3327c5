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

// The characters typed since the previous call (from any caller: the held-key
// state is shared), or BACKSPACE_MARK alone. Restricted mode keeps only
// letters, digits and "_". The caller polls the keyboard first.
std::string KeyText(bool restricted);

}  // namespace arx
