// The heads-up display. Every piece reads the shared state afresh each frame
// and draws onto the back buffer; texts are built in fixed buffers so that a
// frame allocates nothing.
#include "render/hud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/ClientGlobals.h"
#include "core/PreloadGraphics.h"
#include "core/chat_log.h"
#include "platform/platform.h"
#include "render/assets.h"

namespace arx {

namespace {

constexpr Pixel BLACK = Rgb(0, 0, 0);
constexpr Pixel WHITE = Rgb(255, 255, 255);
constexpr int BAR_X = 707;
constexpr int BAR_WIDTH = 90;
constexpr int STATUS_TEXT_CENTRE = 752;
constexpr int CHAT_LINE_HEIGHT = 15;
constexpr int CHAT_BOTTOM_GAP = 22;
// More lines than this would start above the top of the screen.
constexpr int MAX_CHAT_LINES = (SCREEN_HEIGHT - CHAT_BOTTOM_GAP) / CHAT_LINE_HEIGHT;
constexpr size_t MAX_MAP_NAME = 200;
constexpr int CHAT_ONLY_LINES = 6;

Image& Target() { return Plat().screen->BackBuffer(); }
Fonts& TextFonts() { return *Plat().fonts; }

const Image* ItemPicture(int32_t slot) {
  if (slot < 0 || slot >= INVENTORY_SIZE || !world.inventory[slot].present) return nullptr;
  const int picture = world.inventory[slot].picture;
  if (picture < 0 || picture > sheets.itemSheetHeight / TILE_SIZE) return nullptr;
  const Image& cell = sheets.Item(picture);
  return cell.empty() ? nullptr : &cell;
}

// The bar picture cut to the share `part / whole` of 90 pixels, never wider
// than the picture itself.
void DrawBar(const Image& bar, int y, double share) {
  const int w = std::min(static_cast<int>(std::lround(share * BAR_WIDTH)), bar.width());
  if (w <= 0) return;
  DrawOpaque(Target(), bar, Rect{0, 0, w, bar.height()}, BAR_X, y);
}

double TrainingShare() {
  int32_t progress = 0, needed = 0;
  const std::string& page = ui.statusPage;
  if (page == "S") progress = world.strength, needed = world.strengthNeeded;
  if (page == "E") progress = world.endurance, needed = world.enduranceNeeded;
  if (page == "W") progress = world.wisdom, needed = world.wisdomNeeded;
  if (page == "A") progress = world.agility, needed = world.agilityNeeded;
  return needed > 0 ? static_cast<double>(progress) / needed : 0.0;
}

std::string_view AttributeName(const std::string& page) {
  if (page == "S") return "Strength";
  if (page == "E") return "Endurance";
  if (page == "W") return "Wisdom";
  if (page == "A") return "Agility";
  return "";
}

void DrawCentred(std::string_view text, int y) {
  Fonts& fonts = TextFonts();
  const int t = fonts.TextWidth(ui.fontMain, text);
  fonts.DrawText(Target(), ui.fontMain, STATUS_TEXT_CENTRE - t / 2, y, text, WHITE);
}

void DrawFraction(const char* label, int32_t value, int32_t maximum, int y) {
  char text[64];
  const int n = std::snprintf(text, sizeof text, "%s%d/%d", label, value, maximum);
  DrawCentred(std::string_view(text, static_cast<size_t>(n)), y);
}

Pixel ChatColour(int code) {
  const ChatColourRule* c = FindChatColour(code);
  return c != nullptr ? c->chatBox : BLACK;  // drawn as nothing: black is see-through
}

// A player's line: the name and its colon in one colour, the words in another.
// A continuation line (the second half of a wrapped one) is words only.
void DrawPlayerLine(std::string_view text, int y) {
  Fonts& fonts = TextFonts();
  Image& frame = Target();
  if (!text.empty() && text[0] == CHAT_CONTINUATION) {
    const std::string_view rest = text.substr(1);
    fonts.DrawText(frame, ui.fontChat, 2, y, rest, BLACK);
    fonts.DrawText(frame, ui.fontChat, 1, y - 1, rest, CHAT_PLAYER_TEXT);
    return;
  }
  fonts.DrawText(frame, ui.fontChat, 2, y, text, BLACK);
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    // No colon: the whole line is a name, shown with a colon added.
    char buffer[CHAT_WRAP_WIDTH + 2];
    const size_t n = std::min(text.size(), sizeof buffer - 1);
    std::copy_n(text.data(), n, buffer);
    buffer[n] = ':';
    fonts.DrawText(frame, ui.fontChat, 1, y - 1, std::string_view(buffer, n + 1), CHAT_PLAYER_NAME);
    return;
  }
  const std::string_view name = text.substr(0, colon + 1);
  const std::string_view words = text.substr(colon + 1);
  fonts.DrawText(frame, ui.fontChat, 1, y - 1, name, CHAT_PLAYER_NAME);
  const int nameWidth = fonts.TextWidth(ui.fontChat, name);
  fonts.DrawText(frame, ui.fontChat, 1 + nameWidth, y - 1, words, CHAT_PLAYER_TEXT);
}

void DrawChatLogLine(const ChatLine& line, int y) {
  if (line.colour == CHAT_PLAYER) {
    DrawPlayerLine(line.text, y);
    return;
  }
  Fonts& fonts = TextFonts();
  fonts.DrawText(Target(), ui.fontChat, 2, y, line.text, BLACK);
  const Pixel colour = ChatColour(line.colour);
  if (colour != BLACK) fonts.DrawText(Target(), ui.fontChat, 1, y - 1, line.text, colour);
}

// The lines stay readable over the world, and what walks below them still
// shows through, only darker: a backing as wide as the line, half dark.
constexpr int CHAT_BACKING_KEEP = 128;

void DarkenBehindLine(const ChatLine& line, int y) {
  std::string_view text = line.text;
  if (line.colour == CHAT_PLAYER && !text.empty() && text[0] == CHAT_CONTINUATION)
    text.remove_prefix(1);
  if (text.empty()) return;
  // The text starts at x 1 and its shadow ends one pixel further right.
  const int w = TextFonts().TextWidth(ui.fontChat, text) + 6;
  DarkenBox(Target(), Rect{0, y - 1, w, CHAT_LINE_HEIGHT}, CHAT_BACKING_KEEP);
}

const ChatLine* ShownChatLine(int i) {
  const long n = static_cast<long>(i) + ui.chatScroll;
  if (n < 0 || n >= static_cast<long>(ui.chatLog.size())) return nullptr;
  return &ui.chatLog[static_cast<size_t>(n)];
}

Pixel ChatOnlyColour(int code, Pixel previous) {
  const ChatColourRule* c = FindChatColour(code);
  return c != nullptr ? c->chatOnly : previous;
}

}  // namespace

void DrawSideBar() {
  const int h = images.statusImage.height();
  DrawOpaque(Target(), images.sidebarImage, VIEW_WIDTH, h);
  // The pictures stick out of the bar until the pointer is over it.
  const int x = ui.pointerX >= VIEW_WIDTH ? SCREEN_WIDTH - TILE_SIZE
                                          : SCREEN_WIDTH - images.sidebarImage.width();
  for (int k = 1; k <= 4; ++k)
    if (const Image* item = ItemPicture(prefs.quickSlots[k - 1]))
      DrawKeyed(Target(), *item, x, h + TILE_SIZE + TILE_SIZE * k);
}

void DrawEquipmentBox() {
  const Character* own = world.player();
  if (own == nullptr) return;
  const auto& eq = own->equipped;
  if (std::none_of(eq.begin(), eq.end(), [](int8_t slot) { return slot >= 0; })) return;
  const int x = SCREEN_WIDTH - images.statusImage.width() - TILE_SIZE;
  DrawOpaque(Target(), images.eqItemImage, x, 0);
  // All share the one box; the first piece ends on top.
  for (int i : {1, 2, 3, 4, 0})
    if (const Image* item = ItemPicture(eq[i])) DrawKeyed(Target(), *item, x, 0);
}

void DrawStatusBox() {
  DrawOpaque(Target(), images.statusImage, SCREEN_WIDTH - images.statusImage.width(), 0);
  if (world.maxHitPoints > 0)
    DrawBar(images.hpImage, 4, static_cast<double>(world.hitPoints) / world.maxHitPoints);
  if (world.maxBlood > 0)
    DrawBar(images.mpImage, 24, static_cast<double>(world.blood) / world.maxBlood);
  DrawBar(images.expImage, 44, TrainingShare());
}

void DrawBottomBar() { DrawOpaque(Target(), images.bottomBarImage, 0, VIEW_HEIGHT); }

void DrawStatusTexts() {
  if (world.maxHitPoints > 0) DrawFraction("HP: ", world.hitPoints, world.maxHitPoints, 1);
  if (world.maxBlood > 0) DrawFraction("Blood: ", world.blood, world.maxBlood, 21);
  DrawCentred(AttributeName(ui.statusPage), 41);
}

void DrawMapName() {
  std::string& name = world.mapHeader.name;
  Fonts& fonts = TextFonts();
  const int t = fonts.TextWidth(ui.fontMain, name);
  fonts.DrawText(Target(), ui.fontMain, SCREEN_WIDTH - t - 3, 577, name, BLACK);
  const int zone = world.mapHeader.zone;
  const Pixel colour = zone == 1   ? Rgb(0, 220, 220)
                       : zone == 2 ? Rgb(220, 0, 0)
                                   : Rgb(220, 220, 220);
  fonts.DrawText(Target(), ui.fontMain, SCREEN_WIDTH - t - 4, 576, name, colour);
  if (name.size() > MAX_MAP_NAME) {
    AddChatLine("Map packet incomplete...redownloading.", CHAT_CONFIRM);
    name.clear();
  }
}

void DrawChatBox() {
  if (ui.chatDisplayMode <= 0) return;
  // The keys change chatLines without bounds: none or fewer shows nothing,
  // more than fit stops at the top of the screen.
  const int lines = std::clamp(prefs.chatLines, 0, MAX_CHAT_LINES);
  if (lines == 0) return;
  if (ui.chatDisplayMode == 2)
    FillBox(Target(),
            Rect{0, VIEW_HEIGHT - CHAT_LINE_HEIGHT * lines, VIEW_WIDTH, CHAT_LINE_HEIGHT * lines},
            BLACK);
  for (int i = 0; i < lines; ++i) {
    const ChatLine* line = ShownChatLine(i);
    if (line == nullptr) continue;
    const int y = SCREEN_HEIGHT - CHAT_LINE_HEIGHT * (i + 1) - CHAT_BOTTOM_GAP;
    if (ui.chatDisplayMode == 1) DarkenBehindLine(*line, y);
    DrawChatLogLine(*line, y);
  }
}

void DrawNotices() {
  Fonts& fonts = TextFonts();
  const int count = std::min(static_cast<int>(ui.notices.size()), NOTICE_LIMIT + 1);
  for (int i = 0; i < count; ++i) {
    const std::string& notice = ui.notices[i];
    const int t = fonts.TextWidth(ui.fontMain, notice);
    fonts.DrawText(Target(), ui.fontMain, VIEW_WIDTH - t + 1, VIEW_HEIGHT - 15 * i - 22, notice,
                   BLACK);
    fonts.DrawText(Target(), ui.fontMain, VIEW_WIDTH - t, VIEW_HEIGHT - 15 * i - 23, notice,
                   Rgb(255, 0, 0));
  }
}

void DrawChatInputLine() {
  Fonts& fonts = TextFonts();
  const int t = fonts.TextWidth(ui.fontChat, ui.chatLine);
  const int x = VIEW_WIDTH / 2 - t / 2;
  fonts.DrawText(Target(), ui.fontChat, x + 1, 6, ui.chatLine, BLACK);
  fonts.DrawText(Target(), ui.fontChat, x, 5, ui.chatLine, WHITE);
}

void DrawSkillLabel() {
  if (ui.pointerX < 101 || ui.pointerX > 169 || ui.pointerY <= VIEW_HEIGHT) return;
  if (prefs.lastSkill.empty()) return;
  const int h = images.skillMenuImage.height();
  DrawOpaque(Target(), images.skillMenuImage, ui.pointerX, ui.pointerY - h);
  TextFonts().DrawText(Target(), ui.fontMain, ui.pointerX + 4, ui.pointerY - h - 2, prefs.lastSkill,
                       Rgb(235, 0, 0));
}

void DrawChatOnlyScreen() {
  Image& frame = Target();
  Fonts& fonts = TextFonts();
  fonts.DrawText(frame, ui.fontMain, 1, 0, "> " + ui.chatLine, WHITE);
  DrawLine(frame, 1, 15, 801, 15, WHITE);
  const int h = frame.height();
  Pixel colour = WHITE;
  for (int i = 0; i < CHAT_ONLY_LINES; ++i) {
    const ChatLine* line = ShownChatLine(i);
    if (line == nullptr) continue;
    colour = ChatOnlyColour(line->colour, colour);
    fonts.DrawText(frame, ui.fontMain, 1, h - CHAT_LINE_HEIGHT * (i + 1) - 2, line->text, colour);
  }
}

}  // namespace arx
