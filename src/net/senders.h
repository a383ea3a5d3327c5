#pragma once
// The sending side of the game connection: what input, tasks and handlers send
// to the server. The one net header that input code may include.

#include <cstdint>
#include <span>
#include <string_view>

#include "core/ClientGlobals.h"

namespace arx {

// One typed sender per client message: each builds its payload and hands it to
// SendPacket, so no caller joins fields or writes separators itself. Text
// fields lose the bytes 0x00..0x03, which would end a field or a frame.
namespace msg {
void Keepalive();
// Name and fingerprint are sent trimmed, followed by CLIENT_VERSION.
void Login(std::string_view userName, std::string_view fingerprint);
void CreateAccount(std::string_view userName, std::string_view fingerprint, int32_t classIndex,
                   std::string_view machineId);
void Broadcast(std::string_view text);
// One field: the target, a space, the text.
void Tell(std::string_view target, std::string_view text);
// The target, a space and the text already in one, as the player typed them.
void Tell(std::string_view targetAndText);
void Say(std::string_view text);
void Emote(std::string_view text);
void Who();
void Move(Direction direction, int32_t elapsedMs);
// Rows 0..7; another row sends nothing.
void TradeBuy(int32_t row);
void TradeSell(int32_t row);
void Purse();
void Turn(Direction direction);
// The held arrow's direction, or -1 to attack the way the character faces.
void Attack(int32_t direction);
void Rest();
void Stats();
void Exp();
void Inspect(std::string_view characterName);
void UseSkill(int32_t skill);
// One "map,x,y" entry per step, each ended by the field separator. Nothing is
// sent for an empty list.
void PathReport(std::span<const StepRecord> steps);
void GiveSilver(std::string_view playerName, int32_t amount);
void Inventory();
void DropItem(int32_t slot);
void DropItemAt(int32_t slot, int32_t tileX, int32_t tileY);
void DestroyItem(int32_t slot);
void UseObject();
void UseItem(int32_t slot);
// Sent trimmed.
void GuildCreate(std::string_view guildName);
void GuildInvite(std::string_view playerName);
void GuildPromote(std::string_view memberName);
void GuildDemote(std::string_view memberName);
void GuildKick(std::string_view memberName);
void GuildDeposit(int32_t amount);
void GuildDisband();
void GuildList();
void GuildChat(std::string_view text);
void GuildWho();
void GuildJoin();
// An empty name asks for the own guild.
void GuildInfo(std::string_view guildName);
void GuildPick1(std::string_view guildName);
void GuildPick2(std::string_view guildName);
void GuildPick3(std::string_view guildName);
void GuildBuySprite(int32_t sprite);
void GuildLeave();
void GuildReject();
void GuildHallInfo();
void GuildBuyHall();
void GuildSellHall();
void GodSetSprite(std::string_view playerName, int32_t sprite);
void GodKick(std::string_view playerName);
void GodRespawnObjects();
void GodWarp(int32_t map, int32_t tileX, int32_t tileY);
void GodWarpToMe(std::string_view playerName);
void GodWarpToPlayer(std::string_view playerName);
void ClassListRequest();
void GodView();
// The anti-tamper guard's own report, sent as it is.
void AntiTamperReport(std::string_view report);
void MapExit(Direction direction, int32_t neighbourMap);
void ChangePassword(std::string_view fingerprint);
void MoveItem(int32_t targetSlot, int32_t draggedSlot);
void DeleteCharacter();
void PromptReply(int32_t promptId, std::string_view answer);
void PromptReplyYesNo(int32_t promptId, bool yes);
}  // namespace msg

// Sends the step history as one PATH_REPORT and empties it; nothing when empty.
void SendPathReport();

}  // namespace arx
