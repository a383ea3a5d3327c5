#include "ui/window_mode.h"

#include <algorithm>

#include "common/geometry.h"
#include "core/ClientGlobals.h"
#include "core/chat_log.h"
#include "core/preferences.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace arx {

namespace {

constexpr int SMALL_WIDTH = 400, SMALL_HEIGHT = 300;

void Remember() {
  // A replay must leave the player's own files alone.
  if (!session.replaying) SavePreferences();
}

// An unknown screen size counts as room enough.
bool RoomFor(int scale) {
  int screenWidth = 0, screenHeight = 0;
  if (!Plat().window->ScreenSize(screenWidth, screenHeight)) return true;
  return SCREEN_WIDTH * scale <= screenWidth && SCREEN_HEIGHT * scale <= screenHeight;
}

void SayNoRoom() { AddChatLine("The screen has no room for a double-size window.", CHAT_ERROR); }

// The windowed size: -small's half size, or the picture by the scale the
// preference asks for when the screen has room for it.
void ApplyWindowedSize(bool tell) {
  Window& window = *Plat().window;
  if (ui.windowMaximised) {
    window.Restore();
    ui.windowMaximised = false;
  }
  if (session.smallWindow) {
    window.Resize(SMALL_WIDTH, SMALL_HEIGHT);
    return;
  }
  int scale = prefs.windowScale;
  if (scale > 1 && !RoomFor(scale)) {
    scale = 1;
    if (tell) SayNoRoom();
  }
  const int width = SCREEN_WIDTH * scale, height = SCREEN_HEIGHT * scale;
  window.Resize(width, height);
  int screenWidth = 0, screenHeight = 0;
  if (!window.ScreenSize(screenWidth, screenHeight)) return;
  // A window grown where it stood may hang off the screen.
  int x = 0, y = 0;
  window.Position(x, y);
  const int fitX = std::clamp(x, 0, std::max(screenWidth - width, 0));
  const int fitY = std::clamp(y, 0, std::max(screenHeight - height, 0));
  if (fitX != x || fitY != y) window.Move(fitX, fitY);
}

}  // namespace

void ApplyWindowMode() {
  if (session.chatOnlyMode) return;
  if (prefs.fullscreen) {
    Plat().window->SetFullscreen(true);
    return;
  }
  Plat().window->SetFullscreen(false);
  // The window opens at the picture's own size.
  if (session.smallWindow || prefs.windowScale != 1) ApplyWindowedSize(false);
}

void ToggleFullscreen() {
  prefs.fullscreen = !prefs.fullscreen;
  Plat().window->SetFullscreen(prefs.fullscreen);
  if (!prefs.fullscreen) ApplyWindowedSize(false);
  Remember();
}

void ToggleWindowScale() {
  if (session.smallWindow) {
    session.smallWindow = false;
  } else {
    const int32_t next = prefs.windowScale == 1 ? 2 : 1;
    // A size the screen cannot show is neither taken nor remembered.
    if (!RoomFor(next)) {
      SayNoRoom();
      return;
    }
    prefs.windowScale = next;
  }
  Remember();
  // In fullscreen the size waits for the window's return.
  if (!prefs.fullscreen) ApplyWindowedSize(true);
}

void WindowKeys() {
  if (session.chatOnlyMode) return;
  Keyboard& keys = *Plat().keyboard;
  const bool alt = keys.Held(KEY_LEFT_ALT) || keys.Held(KEY_RIGHT_ALT);
  const bool enter = keys.Held(KEY_ENTER) || keys.Held(KEY_PAD_ENTER);
  const bool scale = keys.Released(KEY_SCROLL_LOCK);
  // On the press, once per hold. The latch lasts until Enter is let go, so
  // that the panels (EnterReleased) do not take that release as Enter too.
  if (alt && enter && !ui.fullscreenKeyLatch) ToggleFullscreen();
  ui.fullscreenKeyLatch = enter && (ui.fullscreenKeyLatch || alt);
  if (scale) ToggleWindowScale();
}

}  // namespace arx
