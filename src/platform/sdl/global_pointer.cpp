/*
 * Reports the desktop pointer position, asking the X server when the window is an X11 one and SDL
 * otherwise. X11Calls looks the two functions up once, QueryX11 uses them, and GlobalPointer falls
 * back whenever QueryX11 returns false.
 */
#include "platform/sdl/global_pointer.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

namespace arx::sdl {

namespace {

// libX11 is already loaded by SDL; its two functions are looked up rather than
// linked, so the build needs no X11 development files.
using XQueryPointerFn = int (*)(void* display, unsigned long window, unsigned long* root,
                                unsigned long* child, int* rootX, int* rootY, int* winX, int* winY,
                                unsigned int* mask);
using XDefaultRootWindowFn = unsigned long (*)(void* display);

struct X11Calls {
  XQueryPointerFn queryPointer = nullptr;
  XDefaultRootWindowFn defaultRoot = nullptr;
  X11Calls() {
    // RTLD_NOLOAD gives null when the library isn't in the process already; both pointers then
    // stay null and QueryX11 returns false.
    void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!lib) return;
    queryPointer = reinterpret_cast<XQueryPointerFn>(dlsym(lib, "XQueryPointer"));
    defaultRoot = reinterpret_cast<XDefaultRootWindowFn>(dlsym(lib, "XDefaultRootWindow"));
  }
};

bool QueryX11(SDL_Window* window, int& x, int& y) {
  static const X11Calls calls;
  if (!window || !calls.queryPointer || !calls.defaultRoot) return false;
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo needs the caller's SDL version filled in first.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  void* display = info.info.x11.display;
  unsigned long root = 0, child = 0;
  int wx = 0, wy = 0;
  unsigned int mask = 0;
  // Zero means the pointer is on another X screen; only the root coordinates are kept.
  return calls.queryPointer(display, calls.defaultRoot(display), &root, &child, &x, &y, &wx, &wy,
                            &mask) != 0;
}

}  // namespace

void GlobalPointer(SDL_Window* window, int& x, int& y) {
  if (QueryX11(window, x, y)) return;
  SDL_GetGlobalMouseState(&x, &y);
}

}  // namespace arx::sdl
