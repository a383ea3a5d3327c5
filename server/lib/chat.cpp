/*
 * Turns what players type into frames for a map, for everyone or for one player. Each talking
 * handler first reduces its payload to clean text and drops it silently if nothing remains. Say,
 * emote and the away title reach only the player's map, so they need one; a broadcast does not.
 * The away switch is recognised in HandleSay alone and is plain text to the other handlers.
 */
#include "lib/chat.h"

#include "lib/connection.h"
#include "lib/messages.h"
#include "lib/presence.h"

namespace arx::server {
namespace {

// Chat text as a single field: frame bytes removed, length capped, outer
// blanks trimmed. Empty when nothing is left to say.
std::string ChatText(std::string_view payload) {
  // The cut comes before the trim, so outer blanks use up the limit: ten leading blanks leave room
  // for 190 characters.
  std::string text = CleanText(payload, MAX_CHAT_TEXT);
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(' ');
  // Both ends are included, hence the 1: with first 2 and last 5, four characters are kept.
  return text.substr(first, last - first + 1);
}

}  // namespace

// The match is exact after trimming: blanks around the command are fine, but a further word or
// other letter case makes it ordinary speech.
bool IsAwayCommand(std::string_view payload) { return ChatText(payload) == AWAY_COMMAND; }

// Does nothing for a player who is not away, so it can be called on any action.
void EndAway(Game& game, Player& player) {
  if (player.afk) ToggleAway(game, player);
}

void ToggleAway(Game& game, Player& player) {
  player.afk = !player.afk;
  Tell(player, ServerOp::INFO_LINE,
       player.afk ? "You are now away from the keyboard." : "You are back.");
  // Without a map the flag has still changed and the player has been told; only the title update
  // is skipped.
  if (!player.map) return;
  std::string& frame = game.scratch();
  AppendFrame(frame, ServerOp::CHARACTER_TITLE, {player.id, TitleOf(player)});
  SendToMap(*player.map, nullptr, frame);
}

void HandleSay(Game& game, Player& player, std::string_view payload) {
  std::string text = ChatText(payload);
  if (text.empty() || !player.map) return;
  // Tested before the frame is built, so the command is never shown as speech.
  if (text == AWAY_COMMAND) return ToggleAway(game, player);
  std::string& frame = game.scratch();
  AppendFrame(frame, ServerOp::SAY_LINE, {player.name() + ": " + text});
  SendToMap(*player.map, nullptr, frame);
}

void HandleEmote(Game& game, Player& player, std::string_view payload) {
  std::string text = ChatText(payload);
  if (text.empty() || !player.map) return;
  std::string& frame = game.scratch();
  AppendFrame(frame, ServerOp::EMOTE_LINE, {player.name() + " " + text});
  SendToMap(*player.map, nullptr, frame);
}

void HandleBroadcast(Game& game, Player& player, std::string_view payload) {
  std::string text = ChatText(payload);
  if (text.empty()) return;
  std::string& frame = game.scratch();
  AppendFrame(frame, ServerOp::BROADCAST_LINE, {player.name() + ": " + text});
  SendToAll(game.world(), frame);
}

// One field: the target's name, a space, the text. The receiver's line has
// the form the client's reply rule looks for: name, "tells", "you,", text.
void HandleTell(Game& game, Player& player, std::string_view payload) {
  // The extra 32 leaves room for the name and the space; ChatText below then holds the text itself
  // to its own limit.
  std::string all = CleanText(payload, MAX_CHAT_TEXT + 32);
  size_t space = all.find(' ');
  std::string targetName = all.substr(0, space);
  // Without a space the whole payload is the name and the text stays empty.
  std::string text = space == std::string::npos ? std::string() : ChatText(all.substr(space + 1));
  if (targetName.empty()) return;
  Player* target = game.world().FindByName(targetName);
  // A player on no map counts as offline, as in HandleWho. This comes before the empty-text test,
  // so a bare name still reports someone offline but does nothing for someone online.
  if (!target || !target->map) {
    Tell(player, ServerOp::ERROR_LINE, targetName + " is not online.");
    return;
  }
  if (text.empty()) return;
  Tell(*target, ServerOp::TELL_LINE, player.name() + " tells you, " + text);
  Tell(player, ServerOp::TELL_LINE, "You tell " + target->name() + ", " + text);
  // The message has been delivered all the same; this only warns the sender that a reply may be
  // slow.
  if (target->afk)
    Tell(player, ServerOp::INFO_LINE, target->name() + " is away from the keyboard.");
}

void HandleWho(Game& game, Player& player, std::string_view payload) {
  if (!player.connection) return;
  std::string lines = "- Players Online -";
  int count = 0;
  for (const auto& other : game.world().players()) {
    // Skipped before counting, so the total matches the titles listed: two players on maps and one
    // on none give "2 players online".
    if (!other->map) continue;
    lines += FIELD_SEPARATOR;
    lines += TitleOf(*other);
    ++count;
  }
  lines += FIELD_SEPARATOR;
  lines += std::to_string(count) + (count == 1 ? " player online" : " players online");
  AppendRawFrame(player.connection->output(), ServerOp::TEXT_WINDOW, lines);
}

}  // namespace arx::server
