// Server message handlers whose real versions are not built yet. Each keeps the
// signature of the dispatch table and does nothing; a real handler replaces
// its line here when it lands in its own module.
#include "net/PacketConstants.h"

namespace arx {

// Social, guild, trade and other messages (social_messages).
void HandleBroadcastLine(const Fields&) {}
void HandleTellLine(const Fields&) {}
void HandleTextWindow(const Fields&) {}
void HandleSayLine(const Fields&) {}
void HandleEmoteLine(const Fields&) {}
void HandleInfoLine(const Fields&) {}
void HandleNotice(const Fields&) {}
void HandleErrorLine(const Fields&) {}
void HandleTradeList(const Fields&) {}
void HandlePlayerInfo(const Fields&) {}
void HandleGuildInvited(const Fields&) {}
void HandleGuildChatLine(const Fields&) {}
void HandleGuildDetails(const Fields&) {}
void HandleKicked(const Fields&) {}
void HandleSkillList(const Fields&) {}
void HandleGodViewOn(const Fields&) {}
void HandlePrompt(const Fields&) {}
void HandleQuestList(const Fields&) {}

}  // namespace arx
