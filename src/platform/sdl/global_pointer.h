#pragma once
// The pointer's position on the desktop, read fresh from the display server.

#include <SDL.h>

namespace arx::sdl {

// SDL's own global query is refreshed only by XInput2 raw motion, which
// synthetic input (xdotool, XTEST) does not produce; on X11 the server is
// asked directly, elsewhere SDL answers.
void GlobalPointer(SDL_Window* window, int& x, int& y);

}  // namespace arx::sdl
