// The editor's input: the key table (which the help overlay lists), the
// mouse on the map, the palette, the buttons and the header lines.
#pragma once

#include <vector>

#include "lib/edit_session.h"
#include "platform/platform.h"

namespace arx::mapedit {

struct KeyBinding {
  int key;    // scan code
  bool ctrl;  // with either Ctrl key held
  const char* keys;
  const char* does;
  void (*run)(EditorSession& s, System& system);
};

const std::vector<KeyBinding>& KeyBindings();

// Asks before a close that would lose changes; true when the editor may close.
bool MayClose(EditorSession& s, System& system);

// One frame of input: keys pressed since the last frame, then the mouse.
void HandleInput(EditorSession& s, Keyboard& keyboard, Mouse& mouse, System& system);

}  // namespace arx::mapedit
