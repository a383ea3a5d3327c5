// Server messages that talk to the user: chat lines, notices, the skill and
// quest lists, the server's questions, the god-view switch and the kick.
#include <algorithm>
#include <string>

#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/chat_log.h"
#include "core/program.h"
#include "core/questions.h"
#include "net/PacketConstants.h"
#include "net/packets.h"
#include "net/senders.h"
#include "platform/platform.h"

namespace arx {

namespace {

// Lines whose colour code is their own opcode.
void ChatLineOfCode(const Fields& fields, FromServer code) {
  AddChatLine(fields.Raw(), static_cast<int>(code));
}

// Fields are each followed by a separator, so a field n is complete only while
// n is below the number of separators.
int Separators(const Fields& fields) { return fields.Count() > 0 ? fields.Count() - 1 : 0; }

}  // namespace

void HandleBroadcastLine(const Fields& f) { ChatLineOfCode(f, FromServer::BROADCAST_LINE); }
void HandleSayLine(const Fields& f) { ChatLineOfCode(f, FromServer::SAY_LINE); }
void HandleEmoteLine(const Fields& f) { ChatLineOfCode(f, FromServer::EMOTE_LINE); }
void HandleInfoLine(const Fields& f) { ChatLineOfCode(f, FromServer::INFO_LINE); }
void HandleErrorLine(const Fields& f) { ChatLineOfCode(f, FromServer::ERROR_LINE); }
void HandleGuildChatLine(const Fields& f) { ChatLineOfCode(f, FromServer::GUILD_CHAT_LINE); }

void HandleTellLine(const Fields& fields) {
  AddChatLine(fields.Raw(), CHAT_PRIVATE);
  // "Bob tells you, ..." makes Bob the one "/reply" answers.
  const std::string_view text = fields.Raw();
  const std::string first = Trim(Field(text, ' ', 1));
  if (!first.empty() && Field(text, ' ', 2) == "tells" && Field(text, ' ', 3) == "you,")
    world.lastTellTarget = first;
}

void HandleNotice(const Fields& fields) { AddNotice(fields.Raw()); }

void HandleSkillList(const Fields& fields) {
  world.skills.clear();
  const int separators = Separators(fields);
  for (int i = 1; i < separators && world.skills.size() < SKILL_LIMIT; i += 3) {
    if (fields.Text(i).empty()) continue;
    world.skills.push_back(
        Skill{std::string(fields.Text(i)), fields.Int(i + 1), std::string(fields.Text(i + 2))});
  }
  std::stable_sort(world.skills.begin(), world.skills.end(), [](const Skill& a, const Skill& b) {
    return LowerCase(a.name) > LowerCase(b.name);
  });
  if (world.skills.empty()) return;
  const bool known = std::any_of(world.skills.begin(), world.skills.end(),
                                 [](const Skill& s) { return s.name == prefs.lastSkill; });
  if (!known) prefs.lastSkill = world.skills.front().name;
}

void HandleQuestList(const Fields& fields) {
  world.quests.clear();
  const int separators = Separators(fields);
  for (int i = 1; i <= separators && world.quests.size() < QUEST_LIMIT; i += 2) {
    Quest quest;
    if (!fields.Text(i).empty()) {
      quest.name = std::string(fields.Text(i));
      quest.text = std::string(fields.Text(i + 1));
    }
    world.quests.push_back(std::move(quest));
  }
}

void HandleGodViewOn(const Fields&) { world.godView = true; }

// Blocks until the user answers: the dialog's own loop keeps the world drawn
// while the rest of the stream waits unread.
void HandlePrompt(const Fields& fields) {
  const int32_t id = fields.Int(1);
  const std::string kind(fields.Text(2));
  const std::string question(fields.Text(3));
  std::string answer;
  if (kind == "yesno")
    answer = AskQuestion(question) ? "1" : "0";
  else if (kind == "text")
    answer = AskForText(question, "", 0, false);
  msg::PromptReply(id, answer);
}

// Ends the program at once: nothing more is handled, the connection is left
// as it is and the settings are not saved.
void HandleKicked(const Fields&) {
  Plat().system->MessageBox(TITLE_AND_USAGE_NOTICE, "You've been kicked from the server!");
  StopDispatch();
  ExitWithoutSaving();
}

}  // namespace arx
