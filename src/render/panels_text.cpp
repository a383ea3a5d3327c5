// The windows made of text: the quest log, the paged text viewer and the
// password change prompt, and the word wrapping they use.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/framing.h"
#include "core/chat_log.h"
#include "render/assets.h"
#include "render/panels.h"
#include "render/panels_parts.h"

namespace arx {

namespace {

constexpr Pixel QUEST_TEXT = Rgb(240, 240, 240);
constexpr Pixel QUEST_CHOSEN = Rgb(240, 0, 0);
constexpr Pixel VIEWER_TEXT = Rgb(240, 240, 240);
constexpr Pixel VIEWER_GUILDS_TITLE = Rgb(255, 0, 0);
constexpr Pixel WHITE = Rgb(255, 255, 255);
constexpr int QUEST_LINES = 9;
constexpr int VIEWER_LINES = 20;
constexpr char FIELD_MARK = '\x02';

int Width(std::string_view text) { return Plat().fonts->TextWidth(ui.fontMain, text); }

}  // namespace

namespace {

// Where each line of a wrapped text ends. Measuring costs a text width per
// prefix, so the breaks of the last text are kept for the frames after.
const std::vector<size_t>& LineEnds(std::string_view text, int maxWidth) {
  DrawState::WrapMemo& memo = drawState.wrap;
  if (memo.text == text && memo.maxWidth == maxWidth && memo.font == ui.fontMain) return memo.ends;
  memo.text.assign(text);
  memo.maxWidth = maxWidth;
  memo.font = ui.fontMain;
  memo.ends.clear();
  size_t start = 0;
  while (start < text.size()) {
    const std::string_view rest = text.substr(start);
    // k: the shortest prefix wider than the line.
    const size_t k = PrefixReaching(ui.fontMain, rest, maxWidth + 1);
    if (k == rest.size() && Width(rest) <= maxWidth) {
      memo.ends.push_back(text.size());
      break;
    }
    // Break after the nearest space or hyphen before it, which stays on this
    // line; without one, cut the word.
    size_t cut = 0;
    for (size_t i = k - 1; i >= 1; --i) {
      if (rest[i - 1] == ' ' || rest[i - 1] == '-') {
        cut = i;
        break;
      }
    }
    if (cut == 0) cut = k > 1 ? k - 1 : 1;
    start += cut;
    memo.ends.push_back(start);
  }
  return memo.ends;
}

}  // namespace

void DrawWrappedText(int x, int y, std::string_view text, int maxWidth, int lineHeight,
                     Pixel colour, int maxLines) {
  size_t start = 0;
  for (size_t end : LineEnds(text, maxWidth)) {
    if (maxLines-- <= 0) break;
    panel::Text(x, y, text.substr(start, end - start), colour);
    start = end;
    y += lineHeight;
  }
}

void DrawQuestLog() {
  const Image& picture = images.questsImage;
  const int x = panel::CentredX(picture.width()), y = (573 - picture.height()) / 2;
  DrawOpaque(panel::Target(), picture, x, y);
  if (world.quests.empty()) {
    panel::Text(x + 24, y + 60, "You currently have no quests.", QUEST_TEXT);
    return;
  }
  char line[256];
  const int count = static_cast<int>(world.quests.size());
  for (int i = std::max(ui.questTop, 0); i < count && i < ui.questTop + QUEST_LINES; ++i) {
    const Quest& quest = world.quests[i];
    Pixel colour = QUEST_TEXT;
    if (quest.name == ui.selectedQuest) {
      DrawWrappedText(x + 24, y + 60, quest.text, 520, 18, QUEST_CHOSEN);
      colour = QUEST_CHOSEN;
    }
    std::snprintf(line, sizeof line, "%d. %s", i + 1, quest.name.c_str());
    panel::Text(x + 24, y + 261 + 18 * (i - ui.questTop), line, colour);
  }
}

void DrawTextViewer() {
  const int x = panel::CentredX(images.infoBarTopImage.width());
  const int top = images.infoBarTopImage.height(), m = images.infoBarMidImage.height();
  Image& frame = panel::Target();
  DrawKeyed(frame, images.infoBarTopImage, x, top);
  for (int row = 1; row <= VIEWER_LINES; ++row) {
    DrawKeyed(frame, images.infoBarMidImage, x, top + row * m);
    const int n = ui.viewerTop + row - 1;
    const std::string_view field = n >= 1 ? NthField(ui.viewerText, n, FIELD_MARK) : "";
    const Pixel colour = n == 1 && field == "- Guilds -" ? VIEWER_GUILDS_TITLE : VIEWER_TEXT;
    panel::Text(x + 10, top + row * m + 2, field, colour);
  }
  DrawKeyed(frame, images.infoBarBottomImage, x, top + (VIEWER_LINES + 1) * m);
}

void DrawPasswordPrompt() {
  Image& frame = panel::Target();
  FillBox(frame, Rect{200, 200, 400, 100}, Rgb(180, 0, 0));
  FillBox(frame, Rect{202, 202, 396, 96}, 0);
  panel::Text(220, 220,
              ui.passwordFirst.empty()
                  ? "Enter your new password and press enter (ESC to cancel): "
                  : "Re-Enter your new password and press enter (ESC to cancel): ",
              WHITE);
  // Only stars: the password itself is never drawn.
  char stars[80];
  const size_t n = std::min(ui.passwordTyped.size(), sizeof stars - 2);
  std::fill_n(stars, n, '*');
  stars[n] = '_';
  panel::Text(220, 240, std::string_view(stars, n + 1), WHITE);
}

}  // namespace arx
