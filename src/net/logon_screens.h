#pragma once
// The four log-on screens: their input rules and their pictures. Internal to
// ClientLogon.

#include <cstdint>

namespace arx {

// Reads the pointer, clicks, keys and typing for `ui.loginScreen`, presents
// the previous picture and draws the next one.
void RunLogonScreen();
// Forgets the left button's state from earlier passes.
void ResetLogonPointer();

// Index of the class under a point of the class list, or -1 when the point is
// outside it or there is no class.
int32_t ClassAt(int32_t x, int32_t y);

// Drawing, one call per screen; into the back buffer, without clearing it.
void DrawIntroScreen();
void DrawLogonScreen();
void DrawCreateScreen();
void DrawCreditsScreen();
// The screens' pictures are not needed once the game starts.
void ReleaseLogonPictures();

}  // namespace arx
