// Placeholder until the heads-up display is built: every piece draws nothing.
#include "render/hud.h"

namespace arx {

void DrawSideBar() {}
void DrawEquipmentBox() {}
void DrawStatusBox() {}
void DrawBottomBar() {}
void DrawStatusTexts() {}
void DrawMapName() {}
void DrawChatBox() {}
void DrawNotices() {}
void DrawChatInputLine() {}
void DrawSkillLabel() {}
void DrawChatOnlyScreen() {}

}  // namespace arx
