#pragma once
// Interface layout and button actions.

namespace arx {

void RegisterInterfaceButtons();

}  // namespace arx
