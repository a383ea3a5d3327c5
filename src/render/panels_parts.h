#pragma once
// One drawing function per window over the world; DrawOpenPanel picks the one
// that is open.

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

}  // namespace arx
