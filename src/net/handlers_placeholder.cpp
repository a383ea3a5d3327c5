// Server message handlers whose real versions are not built yet. Each keeps the
// signature of the dispatch table and does nothing; a real handler replaces
// its line here when it lands in its own module.
#include "net/PacketConstants.h"

namespace arx {

// World and entity messages (world_messages).
void HandleFloatTextAhead(const Fields&) {}
void HandleFloatTextSelf(const Fields&) {}
void HandleFloatTextGain(const Fields&) {}
void HandleMovementRelease(const Fields&) {}
void HandleDoorOpen(const Fields&) {}
void HandleDoorClose(const Fields&) {}
void HandleDarkness(const Fields&) {}
void HandleMapChange(const Fields&) {}
void HandleCharacterFace(const Fields&) {}
void HandleCharacterMove(const Fields&) {}
void HandleCharacterInfo(const Fields&) {}
void HandleCharacterRemove(const Fields&) {}
void HandleCharactersClear(const Fields&) {}
void HandleCharacterAttack(const Fields&) {}
void HandleMaxBlood(const Fields&) {}
void HandleMaxHp(const Fields&) {}
void HandleBlood(const Fields&) {}
void HandleHp(const Fields&) {}
void HandleInventorySet(const Fields&) {}
void HandleInventoryGain(const Fields&) {}
void HandleInventoryClear(const Fields&) {}
void HandleObjectSet(const Fields&) {}
void HandleObjectRemove(const Fields&) {}
void HandleObjectsClear(const Fields&) {}
void HandleEquippedSlots(const Fields&) {}
void HandleCharacterSprite(const Fields&) {}
void HandleEffect(const Fields&) {}
void HandlePathRequest(const Fields&) {}
void HandleRescue(const Fields&) {}
void HandleAttributeProgress(const Fields&) {}
void HandleCharacterDied(const Fields&) {}
void HandleCharacterHealth(const Fields&) {}
void HandleCharacterTitle(const Fields&) {}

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
