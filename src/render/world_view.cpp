// DrawScreen: one frame of the game in its fixed back-to-front order. The world
// is composed straight into the back buffer; everything in it is drawn before
// the first heads-up piece, so the result is that of a separate composed
// buffer copied over, without the copy.
#include "render/world_view.h"

#include "core/ClientGlobals.h"
#include "platform/platform.h"
#include "render/assets.h"
#include "render/hud.h"
#include "render/panels.h"
#include "render/world_view_parts.h"

namespace arx {

namespace {

// The ground layer covers the whole view, so only the side and bottom bars
// need clearing; without a full ground layer the whole frame is cleared.
void ClearOutsideGround(Image& frame, bool groundCoversView) {
  if (!groundCoversView) {
    FillBox(frame, Rect{0, 0, frame.width(), frame.height()}, 0);
    return;
  }
  FillBox(frame, Rect{VIEW_WIDTH, 0, frame.width() - VIEW_WIDTH, VIEW_HEIGHT}, 0);
  FillBox(frame, Rect{0, VIEW_HEIGHT, frame.width(), frame.height() - VIEW_HEIGHT}, 0);
}

// Rows per band of the last world steps: a band of the frame (about 50 KB)
// stays in the first-level cache while all three go over it.
constexpr int BAND_ROWS = 16;

void ComposeWorld(Image& frame) {
  view::DrawGroundLayer(frame);
  view::DrawGroundItems(frame);
  view::DrawDeathAnimations(frame);
  view::DrawCharacters(frame);
  view::DrawEffects(frame);
  for (int top = 0; top < frame.height(); top += BAND_ROWS) {
    const view::Rows band{top, top + BAND_ROWS};
    view::DrawOverlayLayer(frame, band);
    view::DrawSky(frame, band);
    view::DrawNight(frame, band);
  }
}

}  // namespace

void DrawScreen() {
  Screen& screen = *Plat().screen;
  screen.Present();
  Image& frame = screen.BackBuffer();

  if (session.chatOnlyMode || ui.spritePickerOpen) {
    FillBox(frame, Rect{0, 0, frame.width(), frame.height()}, 0);
    if (session.chatOnlyMode)
      DrawChatOnlyScreen();
    else
      DrawSpritePicker();
    DrawConnectionOverlay();
    return;
  }

  SyncMapLayers();
  ClearOutsideGround(frame, images.groundLayer.width() >= MAP_SIZE * TILE_SIZE &&
                                images.groundLayer.height() >= MAP_SIZE * TILE_SIZE);
  ComposeWorld(frame);
  view::DrawTitlesAndHealthBars(frame);
  DrawSideBar();
  DrawEquipmentBox();
  DrawStatusBox();
  DrawBottomBar();
  if (world.godView) view::DrawCellKinds(frame);
  view::DrawFloatTexts(frame);
  DrawStatusTexts();
  DrawMapName();
  DrawChatBox();
  DrawNotices();
  DrawChatInputLine();
  DrawOpenPanel();
  DrawSkillLabel();
  view::DrawDropMarker(frame);
  DrawConnectionOverlay();
  view::DrawPointer(frame);
}

}  // namespace arx
