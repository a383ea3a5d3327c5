// Which window is drawn over the world, and the windows that belong to the
// skills: the skill menu above the bottom bar, the menu bar and the gesture
// pad shown while the player draws a gesture.
#include "render/panels.h"

#include <string_view>

#include "common/interface_layout.h"
#include "core/ClientGesture.h"
#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "platform/platform.h"
#include "render/assets.h"
#include "render/panels_parts.h"

namespace arx {

namespace {

constexpr int SKILL_TEXT_LEFT = 55;
constexpr Pixel SELECTED_SKILL = Rgb(235, 0, 0);
constexpr Pixel OTHER_SKILL = Rgb(140, 155, 100);
constexpr Pixel DRAWN_LINE = Rgb(255, 0, 0);
constexpr Pixel DRAWN_EDGE = Rgb(170, 0, 0);
constexpr Pixel GUIDE_LINE = Rgb(0, 0, 120);
constexpr Pixel GUIDE_EDGE = Rgb(0, 0, 80);
// Patterns are shown with their first point this far below the pad's top.
constexpr int PATTERN_START_BELOW_TOP = 120;

// Draws a pattern so that its first point lands at (x, y).
void DrawPatternFrom(std::string_view pattern, int x, int y, Pixel colour, Pixel edge) {
  DrawGesture(panel::Target(), pattern, colour, edge, x - GesturePointX(pattern, 1),
              y - GesturePointY(pattern, 1));
}

}  // namespace

void DrawSkillMenu() {
  const Image& row = images.skillMenuImage;
  const int h = row.height();
  const int n = static_cast<int>(world.skills.size());
  for (int k = 0; k < n; ++k) {
    const int top = VIEW_HEIGHT - h - k * h;
    DrawOpaque(panel::Target(), row, SKILL_MENU_LEFT, top);
    const Skill& skill = world.skills[k];
    panel::Text(SKILL_TEXT_LEFT, top - 2, skill.name,
                skill.name == prefs.lastSkill ? SELECTED_SKILL : OTHER_SKILL);
  }
  // A hovered row shows its pattern on the pad, so the player can learn it.
  const bool overRows = ui.pointerX >= SKILL_MENU_LEFT &&
                        ui.pointerX <= SKILL_MENU_LEFT + row.width() &&
                        ui.pointerY >= VIEW_HEIGHT - n * h && ui.pointerY <= VIEW_HEIGHT - 1;
  if (!overRows || h <= 0) return;
  const int hovered = n - 1 - (ui.pointerY - (VIEW_HEIGHT - n * h)) / h;
  const std::string& pattern = world.skills[hovered].gesture;
  if (GesturePointCount(pattern) < 2) return;
  const Image& pad = images.skillDrawImage;
  const int padLeft = VIEW_WIDTH - pad.width(), padTop = VIEW_HEIGHT - pad.height();
  DrawOpaque(panel::Target(), pad, padLeft, padTop);
  DrawPatternFrom(pattern, padLeft + pad.width() / 2, padTop + PATTERN_START_BELOW_TOP, DRAWN_LINE,
                  DRAWN_EDGE);
}

void DrawMenuBar() {
  DrawKeyed(panel::Target(), images.menuImage, 0, VIEW_HEIGHT - images.menuImage.height());
}

void DrawGesturePad() {
  const Image& pad = images.skillDrawImage;
  const int left = VIEW_WIDTH / 2 - pad.width() / 2, top = VIEW_HEIGHT / 2 - pad.height() / 2;
  if (!pad.empty()) DrawOpaque(panel::Target(), pad, left, top);
  // The chosen skill's pattern as a guide under the stroke being drawn.
  for (const Skill& skill : world.skills) {
    if (!EqualsIgnoringCase(skill.name, prefs.lastSkill)) continue;
    DrawPatternFrom(skill.gesture, left + pad.width() / 2, top + PATTERN_START_BELOW_TOP,
                    GUIDE_LINE, GUIDE_EDGE);
    break;
  }
  DrawGesture(panel::Target(), ui.gesture, DRAWN_LINE, DRAWN_EDGE, 0, 0);
}

void DrawOpenPanel() {
  if (ui.passwordPromptOpen) return DrawPasswordPrompt();
  if (ui.textViewerOpen) return DrawTextViewer();
  if (ui.invitePromptOpen) return DrawInvitePrompt();
  if (ui.optionsOpen) return DrawOptionsPanel();
  if (ui.playerInfoOpen) return DrawPlayerInfo();
  if (ui.guildPanelOpen) return DrawGuildPanel();
  if (ui.inventoryOpen) return DrawInventoryPanel();
  if (ui.tradeOpen) return DrawTradePanel();
  if (ui.questLogOpen) return DrawQuestLog();
  if (ui.skillMenuOpen) return DrawSkillMenu();
  if (ui.menuOpen) return DrawMenuBar();
  if (!ui.gesture.empty()) DrawGesturePad();
}

}  // namespace arx
