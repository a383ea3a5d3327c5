// The connection-lost overlay: what went wrong, when the next attempt comes,
// and the way back to the title screen. It reads the connection model only.
#include <cstdio>
#include <string>

#include "core/ClientGlobals.h"
#include "core/connection.h"
#include "platform/platform.h"
#include "render/hud.h"

namespace arx {

namespace {

constexpr Pixel PANEL = Rgb(16, 16, 24);
constexpr Pixel FRAME = Rgb(170, 170, 170);
constexpr Pixel TITLE = Rgb(255, 80, 60);
constexpr Pixel TEXT = Rgb(230, 230, 230);
constexpr Pixel BUTTON = Rgb(70, 70, 90);
constexpr int LINE_GAP = 24;

// The lines lie on the box's own edge pixels, hence the - 1: a box at x 10 that is 100 wide gets
// its right line at 109, not 110.
void Outline(Image& frame, const OverlayBox& box, Pixel colour) {
  const int right = box.x + box.width - 1, bottom = box.y + box.height - 1;
  DrawLine(frame, box.x, box.y, right, box.y, colour);
  DrawLine(frame, box.x, bottom, right, bottom, colour);
  DrawLine(frame, box.x, box.y, box.x, bottom, colour);
  DrawLine(frame, right, box.y, right, bottom, colour);
}

// Half the spare width goes on the left: a 200 pixel text in a 300 pixel box starts 50 pixels in.
// A text wider than the box gives a negative offset and starts left of it.
void Centred(Image& frame, const OverlayBox& box, int y, const std::string& text, Pixel colour) {
  Fonts& fonts = *Plat().fonts;
  const int x = box.x + (box.width - fonts.TextWidth(ui.fontMain, text)) / 2;
  fonts.DrawText(frame, ui.fontMain, x, y, text, colour);
}

// While an attempt runs the line shows link.attempts itself; while waiting it names the coming
// one. With attempts at 2 that is "Connecting (attempt 2)..." but "Reconnecting in 5 s (attempt
// 3)". A wait that is already over falls to the last branch, so no zero or negative countdown
// appears.
std::string AttemptLine(uint32_t now) {
  const ConnectionLink& link = session.link;
  // The longest form has 42 fixed characters and two numbers of at most 11 each, so it fits;
  // snprintf would cut anything longer.
  char line[96];
  if (link.state == LINK_LOGGING_IN)
    std::snprintf(line, sizeof line, "Logging in again (attempt %d)...", link.attempts);
  else if (link.state == LINK_CONNECTING)
    std::snprintf(line, sizeof line, "Connecting (attempt %d)...", link.attempts);
  else if (const int32_t seconds = SecondsToNextAttempt(now); seconds > 0)
    std::snprintf(line, sizeof line, "Reconnecting in %d s (attempt %d) - Enter: now", seconds,
                  link.attempts + 1);
  else
    std::snprintf(line, sizeof line, "Reconnecting (attempt %d)...", link.attempts + 1);
  return line;
}

}  // namespace

void DrawConnectionOverlay() {
  if (!ConnectionOverlayShown()) return;
  Image& frame = Plat().screen->BackBuffer();
  const OverlayBox panel = OverlayPanel(frame.width(), frame.height());
  // The fill comes before the outline and the texts, since each later step paints over the earlier
  // ones.
  FillBox(frame, Rect{panel.x, panel.y, panel.width, panel.height}, PANEL);
  Outline(frame, panel, FRAME);
  const int top = panel.y + 8;
  Centred(frame, panel, top, "Connection to the server lost", TITLE);
  Centred(frame, panel, top + LINE_GAP, session.link.reason, TEXT);
  Centred(frame, panel, top + 2 * LINE_GAP, AttemptLine(Plat().clock->Ticks()), TEXT);
  const OverlayBox button = OverlayTitleButton(frame.width(), frame.height());
  FillBox(frame, Rect{button.x, button.y, button.width, button.height}, BUTTON);
  Outline(frame, button, FRAME);
  Centred(frame, button, button.y + 5, "Title screen (Esc)", TEXT);
}

}  // namespace arx
