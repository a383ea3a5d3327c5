// Placeholder until the interface layout is built: no in-game buttons.
#include "ui/ClientGUI.h"

namespace arx {

void RegisterInterfaceButtons() {}

}  // namespace arx
