// Placeholder until the dialogs are built: every question is declined.
#include "ui/dialogs.h"

namespace arx {

bool AskYesNo(std::string_view) { return false; }

std::string AskText(std::string_view, std::string_view, int32_t, bool) { return ""; }

}  // namespace arx
