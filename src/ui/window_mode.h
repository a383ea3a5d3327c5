#pragma once
// Fullscreen (Alt+Enter) and the windowed picture's size, 1x or 2x (Scroll
// Lock), both remembered in preferences.ini. The platform does the showing.

namespace arx {

// Puts the window in the mode the preferences (and -small) ask for.
void ApplyWindowMode();

void ToggleFullscreen();
// 1x to 2x and back; also leaves -small's half size.
void ToggleWindowScale();

// Alt+Enter (either Enter) and Scroll Lock; the caller polls the keyboard
// first. Nothing in the chat-only window.
void WindowKeys();

}  // namespace arx
