// Quests: taken from a townsperson, followed with real progress (creatures
// slain, an item brought, a place visited, a townsperson spoken to) and paid
// on completion. The quest log lists every quest of the world.
#pragma once

#include <span>
#include <string>

#include "lib/game.h"
#include "lib/world.h"

namespace arx::server {

enum class QuestKind { SLAY, BRING, VISIT, TALK };

struct QuestInfo {
  const char* title;
  QuestKind kind;
  // What counts: a creature's sprite row (SLAY), an item picture (BRING),
  // a map number (VISIT) or a townsperson's role (TALK).
  int target;
  int needed;           // how many (SLAY)
  int giver;            // the role of the townsperson who offers it
  const char* offer;    // the giver's question
  const char* task;     // what the log says is to be done
  const char* counted;  // the progress words ("Rats slain")
  int64_t rewardSilver;
  int rewardItem;  // picture, 0 for none
};

std::span<const QuestInfo> Quests();

// QUEST_LIST of the player: every quest with its state.
void AppendQuestList(std::string& out, const Player& player);

// Talking to a quest giver: hands in a finished errand, or offers the next
// quest the giver has (PROMPT). False when the giver has nothing to say
// about quests.
bool QuestGiverTalks(Game& game, Player& player, int giverRole);
// The answer to a quest offer.
void AnswerQuestOffer(Game& game, Player& player, int quest, bool yes);

// Progress hooks.
void QuestCreatureSlain(Game& game, Player& player, int sprite);
void QuestMapEntered(Game& game, Player& player, int map);
void QuestTalkedTo(Game& game, Player& player, int role);

}  // namespace arx::server
