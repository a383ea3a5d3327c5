#pragma once
// One drawing function per window over the world; DrawOpenPanel picks the one
// that is open. Also the small helpers the window files share.

#include <string_view>

#include "core/ClientGlobals.h"
#include "platform/platform.h"

namespace arx {

void DrawPasswordPrompt();
void DrawTextViewer();
void DrawInvitePrompt();
void DrawOptionsPanel();
void DrawPlayerInfo();
void DrawGuildPanel();
void DrawInventoryPanel();
void DrawTradePanel();
void DrawQuestLog();
void DrawSkillMenu();
void DrawMenuBar();
void DrawGesturePad();

namespace panel {

inline Image& Target() { return Plat().screen->BackBuffer(); }

// Left edge of a picture `width` pixels wide centred on the screen.
inline int CentredX(int width) { return (SCREEN_WIDTH - width) / 2; }

// Text in the main font with a see-through background.
inline void Text(int x, int y, std::string_view text, Pixel colour) {
  Plat().fonts->DrawText(Target(), ui.fontMain, x, y, text, colour);
}

}  // namespace panel
}  // namespace arx
