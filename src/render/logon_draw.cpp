// Pictures of the log-on screens.
#include "render/logon_draw.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "common/png_io.h"
#include "core/ClientGlobals.h"
#include "core/GUIHandler.h"
#include "core/PreloadGraphics.h"
#include "core/logon.h"
#include "platform/platform.h"
#include "render/assets.h"
#include "render/button_hovers.h"

namespace arx {

namespace {

constexpr Pixel WHITE = Rgb(255, 255, 255);
constexpr Pixel STATUS_RED = Rgb(255, 0, 0);
constexpr Pixel STATUS_GREEN = Rgb(0, 220, 0);
constexpr Pixel CLASS_GOLD = Rgb(146, 121, 39);
constexpr Pixel BOX_BLUE = Rgb(0, 0, 230);
constexpr Pixel BOX_CYAN = Rgb(0, 230, 230);
constexpr Pixel CREDITS_GREY = Rgb(220, 220, 220);
constexpr int SPRITE_FRAME_MS = 750;

constexpr std::string_view STARS = "**************************";
// Stars can show no more than STARS holds, so the string must be long enough to give every
// character of a full field its star.
static_assert(STARS.size() > LOGON_FIELD_LIMIT);

constexpr std::string_view CREDIT_LINES[] = {
    "Arx",
    "Programming and design: the Arx developers",
    "Pictures, sounds and music: the Arx sample world",
    "Thanks to everyone who tested the game",
    "Made with SDL, FreeType, libpng and Ogg Vorbis",
    "Click or press Escape to go back",
};
// The y of each credit line, paired with CREDIT_LINES by index. DrawCreditsScreen loops over
// CREDIT_LINES, so a line added there needs a row here or the loop reads past the end.
constexpr int CREDIT_ROWS[] = {75, 115, 145, 175, 205, 235};

Image& Target() { return Plat().screen->BackBuffer(); }

void Text(int x, int y, std::string_view text, Pixel colour) {
  Plat().fonts->DrawText(Target(), ui.fontMain, x, y, text, colour);
}

// A field's text, the focused one followed by "_", without allocating.
void FieldText(int x, int y, std::string_view shown, bool focused) {
  // Holds a field at its limit plus the "_"; longer text is cut first. No terminator is needed,
  // because the view passed on carries its length.
  char line[LOGON_FIELD_LIMIT + 2];
  const size_t length = shown.size() < LOGON_FIELD_LIMIT ? shown.size() : LOGON_FIELD_LIMIT;
  shown.copy(line, length);
  size_t end = length;
  if (focused) line[end++] = '_';
  Text(x, y, std::string_view(line, end), WHITE);
}

// Takes only the number of characters, so the password's text itself never reaches the drawing
// code.
void Stars(int x, int y, size_t count, bool focused) {
  FieldText(x, y, STARS.substr(0, count < STARS.size() ? count : STARS.size()), focused);
}

void Status() {
  if (ui.logonStatus.empty()) return;
  Fonts& fonts = *Plat().fonts;
  // A black box of exactly the text's size keeps the message readable over the picture.
  FillBox(Target(),
          Rect{0, 0, fonts.TextWidth(ui.fontMain, ui.logonStatus), fonts.LineHeight(ui.fontMain)},
          0);
  // Only an exact match with CREATE_SUCCESS_STATUS is green; any other wording, however cheerful,
  // comes out red.
  Text(0, 0, ui.logonStatus, ui.logonStatus == CREATE_SUCCESS_STATUS ? STATUS_GREEN : STATUS_RED);
}

void Pointer() { DrawKeyed(Target(), images.cursorImage, ui.pointerX, ui.pointerY); }

void Outline(Rect box, Pixel colour) {
  Image& target = Target();
  // The box's own pixels: the nested outlines then sit one inside the other.
  const int right = box.x + box.w - 1, bottom = box.y + box.h - 1;
  DrawLine(target, box.x, box.y, right, box.y, colour);
  DrawLine(target, right, box.y, right, bottom, colour);
  DrawLine(target, right, bottom, box.x, bottom, colour);
  DrawLine(target, box.x, bottom, box.x, box.y, colour);
}

void ClassSprite(int32_t row, int x, int y) {
  // The clock alone picks the frame, so no animation state is kept. At 1600 ms, 1600 / 750 gives
  // 2, and the sprite comes from column 6; the columns run 0, 3, 6, 9 and repeat every 3 seconds.
  const int frame = static_cast<int>((Plat().clock->Ticks() / SPRITE_FRAME_MS) % 4);
  // Row 0 of the character sheet is never drawn; other bad rows read as empty.
  if (row < 1) return;
  DrawKeyed(Target(), sheets.spriteCells.At(frame * 3, row), x, y);
}

// The box hangs to the right of the pointer picture and moves with it. Everything inside is placed
// relative to left and top, and the fill must come first.
void ClassBox(const ClassEntry& entry) {
  const int left = ui.pointerX + images.cursorImage.width();
  const int top = ui.pointerY;
  FillBox(Target(), Rect{left, top + 5, 300, 150}, 0);
  const struct {
    const char* label;
    int value;
  } lines[] = {
      {"Initial Health: ", entry.health},     {"Initial Blood: ", entry.blood},
      {"Initial Strength: ", entry.strength}, {"Initial Endurance: ", entry.endurance},
      {"Initial Agility: ", entry.agility},   {"Initial Wisdom: ", entry.wisdom},
  };
  // The six values take rows 20 pixels apart, from top + 10 to top + 110, which leaves top + 130
  // for the description. A seventh value would land on it.
  int y = top + 10;
  for (const auto& line : lines) {
    // The longest label has 19 characters and a number at most 11, so 48 is enough. That matters
    // because snprintf returns the uncut length, and the view below trusts it.
    char text[48];
    const int length = std::snprintf(text, sizeof text, "%s%d", line.label, line.value);
    Text(left + 7, y, std::string_view(text, static_cast<size_t>(length)), BOX_BLUE);
    y += 20;
  }
  Text(left + 7, top + 130, entry.description, BOX_CYAN);
  ClassSprite(entry.sprite, left + 200, top + 50);
  // Each outline starts one pixel further in and is two pixels smaller both ways, so the three
  // form a border that darkens inwards. They come last so that text or sprite cannot cover them.
  Outline(Rect{left, top + 5, 300, 150}, Rgb(170, 170, 170));
  Outline(Rect{left + 1, top + 6, 298, 148}, Rgb(120, 120, 120));
  Outline(Rect{left + 2, top + 7, 296, 146}, Rgb(85, 85, 85));
}

}  // namespace

void DrawIntroScreen() {
  DrawOpaque(Target(), images.introImage, 0, 0);
  DrawButtonHovers(ui.pointerX, ui.pointerY, GROUP_INTRO);
  Status();
  Pointer();
}

void DrawLogonScreen() {
  DrawOpaque(Target(), images.logonImage, 0, 0);
  DrawButtonHovers(ui.pointerX, ui.pointerY, GROUP_LOGON);
  // ui.loginField names the focused field; the strings compared here decide which one shows the
  // "_".
  FieldText(342, 163, session.userName, ui.loginField == "username");
  Stars(342, 202, session.password.size(), ui.loginField == "password");
  Status();
  Pointer();
}

void DrawCreateScreen() {
  DrawOpaque(Target(), images.createImage, 0, 0);
  DrawButtonHovers(ui.pointerX, ui.pointerY, GROUP_CREATE);
  FieldText(416, 124, session.userName, ui.loginField == "username");
  Stars(416, 164, session.password.size(), ui.loginField == "password");
  Stars(416, 237, ui.passwordAgain.size(), ui.loginField == "password2");
  const int height = Target().height();
  for (size_t i = 0; i < ui.classes.size(); ++i) {
    const int y = 75 + 20 * static_cast<int>(i);
    // Rows only go further down, so the first one below the picture ends the list. With a height
    // of 600, class 26 at y 595 is still drawn and class 27 at 615 stops the loop.
    if (y >= height) break;
    Text(143, y, ui.classes[i].name,
         static_cast<int32_t>(i) == ui.selectedClass ? WHITE : CLASS_GOLD);
  }
  Status();
  // ClassAt gives an index into ui.classes, or a negative number when no class is under the
  // pointer. The box is drawn after the list and the status so that it covers them, and before the
  // pointer.
  const int32_t hovered = ClassAt(ui.pointerX, ui.pointerY);
  if (hovered >= 0) ClassBox(ui.classes[hovered]);
  Pointer();
}

// Unlike the other three screens, this one draws no button highlights, status or pointer.
void DrawCreditsScreen() {
  DrawOpaque(Target(), images.creditsImage, 0, 0);
  Fonts& fonts = *Plat().fonts;
  const int width = Target().width();
  for (size_t i = 0; i < std::size(CREDIT_LINES); ++i)
    Text((width - fonts.TextWidth(ui.fontMain, CREDIT_LINES[i])) / 2, CREDIT_ROWS[i],
         CREDIT_LINES[i], CREDITS_GREY);
}

// An unknown screen value draws nothing, so the back buffer keeps what it held.
void DrawLogonScreens() {
  switch (ui.loginScreen) {
    case LOGIN_SCREEN_INTRO:
      DrawIntroScreen();
      break;
    case LOGIN_SCREEN_LOGON:
      DrawLogonScreen();
      break;
    case LOGIN_SCREEN_CREATE:
      DrawCreateScreen();
      break;
    case LOGIN_SCREEN_CREDITS:
      DrawCreditsScreen();
      break;
    default:
      break;
  }
}

// Loads the same three pictures that ReleaseLogonPictures empties; the two lists must stay in
// step, or a released picture is missing on return to the title. A file that fails to load leaves
// an empty image, and the others are still tried.
void ReloadLogonPictures() {
  const std::pair<Image*, const char*> pictures[] = {{&images.logonImage, "logon.png"},
                                                     {&images.creditsImage, "credits.png"},
                                                     {&images.introImage, "intro.png"}};
  for (const auto& [image, file] : pictures)
    if (!LoadPng(std::string(DATA_FOLDER) + file, *image)) *image = Image();
}

void ReleaseLogonPictures() {
  images.logonImage = Image{};
  images.creditsImage = Image{};
  images.introImage = Image{};
}

}  // namespace arx
