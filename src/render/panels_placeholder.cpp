// Placeholder until the panels are built: nothing is drawn.
#include "render/panels.h"

namespace arx {

void DrawOpenPanel() {}
void DrawSpritePicker() {}

}  // namespace arx
