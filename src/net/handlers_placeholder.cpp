// Server message handlers whose real versions are not built yet. Each keeps the
// signature of the dispatch table and does nothing; a real handler replaces
// its line here when it lands in its own module.
#include "net/PacketConstants.h"

namespace arx {

// Panels, prompts and the kick (social_messages): they need the panels and
// dialogs, which are not built yet.
void HandleTextWindow(const Fields&) {}
void HandleTradeList(const Fields&) {}
void HandlePlayerInfo(const Fields&) {}
void HandleGuildInvited(const Fields&) {}
void HandleGuildDetails(const Fields&) {}
void HandleKicked(const Fields&) {}
void HandlePrompt(const Fields&) {}

}  // namespace arx
