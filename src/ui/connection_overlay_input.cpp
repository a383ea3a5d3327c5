// While the connection is lost the overlay takes every key and click: Escape
// or its button leaves for the title screen, Enter tries again at once. The
// game keys stay still, so nothing is walked or said into the void.
#include "core/ClientGlobals.h"
#include "core/connection.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "ui/ClientInput.h"
#include "ui/key_text.h"
#include "ui/panel_input.h"

namespace arx {

void ConnectionOverlayKeyboard() {
  Keyboard& kb = *Plat().keyboard;
  kb.Poll();
  if (kb.Released(KEY_ESCAPE)) RequestTitleScreen("");
  if (EnterReleased(kb)) ReconnectNow(Plat().clock->Ticks());
}

void ConnectionOverlayMouse() {
  const PanelButtons b = ReadPanelPointer(false);
  const Image& frame = Plat().screen->BackBuffer();
  const OverlayBox button = OverlayTitleButton(frame.width(), frame.height());
  if (b.LeftReleased() && ui.pointerX >= button.x && ui.pointerX < button.x + button.width &&
      ui.pointerY >= button.y && ui.pointerY < button.y + button.height)
    RequestTitleScreen("");
  StorePanelButtons(b);
}

}  // namespace arx
