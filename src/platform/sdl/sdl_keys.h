#pragma once
// SDL scancodes (USB HID usage numbers) to the PC set-1 codes of the Keyboard
// device. Declared with plain ints so tests need no SDL header.

namespace arx {

// 0 for a key the game has no code for.
int SetOneFromSdlScancode(int sdlScancode);

}  // namespace arx
