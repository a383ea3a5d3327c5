// Placeholder until these windows are built: an open one hides the windows
// after it in the order but draws nothing itself.
#include "render/panels.h"
#include "render/panels_parts.h"

namespace arx {

void DrawPasswordPrompt() {}
void DrawTextViewer() {}
void DrawInvitePrompt() {}
void DrawOptionsPanel() {}
void DrawPlayerInfo() {}
void DrawGuildPanel() {}
void DrawInventoryPanel() {}
void DrawTradePanel() {}
void DrawQuestLog() {}
void DrawSpritePicker() {}

}  // namespace arx
