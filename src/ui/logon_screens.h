#pragma once
// The input rules of the four log-on screens.

#include <cstdint>

namespace arx {

// Reads the pointer, clicks, keys and typing for `ui.loginScreen`.
void RunLogonScreen();
// Forgets the left button's state from earlier passes.
void ResetLogonPointer();

}  // namespace arx
