/*
 * Keeps each player's progress through a fixed table of quests and pays the rewards. A quest goes
 * from OFFERED to TAKEN when the player accepts the giver's prompt, and from TAKEN to DONE through
 * Complete. What triggers Complete depends on the kind: a kill, a map entry, a talk with the
 * target person, or handing an item to the giver. Progress lives in the character under the
 * quest's index in the table, and changes of state are committed before the player is told of
 * them.
 */
#include "lib/quests.h"

#include "lib/connection.h"
#include "lib/item_catalogue.h"
#include "lib/items.h"
#include "lib/log.h"
#include "lib/messages.h"
#include "lib/presence.h"
#include "lib/townsfolk.h"

namespace arx::server {
namespace {

using enum QuestKind;

// Sprite rows, pictures and maps are the sample world's.
constexpr QuestInfo QUESTS[] = {
    {"Rats in the Pens", SLAY, 23, 3, ROLE_ELDER,
     "Rats are eating the town's grain. Will you slay three of them?",
     "Slay three rats: one is penned behind the shop, more run about the West Meadow.",
     "Rats slain", 40, 0},
    {"The Lost Shield", BRING, 6, 1, ROLE_ELDER,
     "I lost my old wooden shield out in the West Meadow. Will you bring me one?",
     "Bring a Wooden Shield to Elder Maren (one lies in the West Meadow; the shop sells them).", "",
     60, 0},
    {"The Mirror Lake", VISIT, 7, 1, ROLE_ELDER,
     "Nobody has looked at the Mirror Lake in weeks. Will you go and see it for me?",
     "Visit the Mirror Lake, south-west of the town.", "", 30, 0},
    {"Word to the Inn", TALK, ROLE_INNKEEPER, 1, ROLE_ELDER,
     "Hilda at the Sleeping Boar owes me a barrel. Will you remind her?",
     "Speak to Innkeeper Hilda in the Sleeping Boar Inn.", "", 10, 7},
};
// The character's progress array is indexed by position in this table, so the table must fit in
// it. For the same reason, moving an entry would attach existing progress to a different quest.
static_assert(std::size(QUESTS) <= MAX_QUESTS);

// Does no range check; the index must be a valid position in QUESTS.
QuestProgress& ProgressOf(Player& player, int quest) { return player.character().quests[quest]; }

void SendQuestList(Player& player) {
  if (player.connection) AppendQuestList(player.connection->output(), player);
}

// Callers check that the quest is TAKEN. Setting DONE here makes those checks fail from then on,
// so a reward is paid once.
void Complete(Game& game, Player& player, int quest) {
  const QuestInfo& info = QUESTS[quest];
  SavedCharacter& c = player.character();
  c.quests[quest].state = QuestState::DONE;
  c.silver += info.rewardSilver;
  std::string reward = std::to_string(info.rewardSilver) + " silver";
  if (info.rewardItem > 0) {
    const int slot = FreeSlot(c);
    const char* name = ItemInfoOf(info.rewardItem).name;
    // With a full pack the item is not handed over, yet the quest still ends and the silver is
    // paid; the text then names what was missed.
    if (slot >= 0) {
      c.inventory[slot] = {true, info.rewardItem, name};
      if (player.connection)
        AppendFrame(player.connection->output(), ServerOp::INVENTORY_GAIN,
                    {info.rewardItem, name, slot});
      reward += std::string(" and a ") + name;
    } else {
      reward += std::string(" (your pack was too full for the ") + name + ")";
    }
  }
  // Committed once state, silver and item have all changed, so they are saved together.
  game.CommitNow({&player});
  ARX_LOG_INFO("%s completes the quest %s", player.name().c_str(), info.title);
  Tell(player, ServerOp::INFO_LINE,
       std::string("Quest complete: ") + info.title + "! You receive " + reward + ".");
  SendQuestList(player);
}

// The lowest matching slot, or -1 when the item is not carried.
int CarriedSlot(const SavedCharacter& c, int graphic) {
  for (int slot = 0; slot < INVENTORY_SLOTS; ++slot)
    if (c.inventory[slot].present && c.inventory[slot].graphic == graphic) return slot;
  return -1;
}

}  // namespace

std::span<const QuestInfo> Quests() { return QUESTS; }

// Every quest adds two fields, title and text, in table order, whatever its state.
void AppendQuestList(std::string& out, const Player& player) {
  std::string payload;
  const SavedCharacter& c = player.character();
  for (size_t quest = 0; quest < std::size(QUESTS); ++quest) {
    const QuestInfo& info = QUESTS[quest];
    const QuestProgress& progress = c.quests[quest];
    std::string title = info.title, text;
    switch (progress.state) {
      case QuestState::OFFERED:
        title += " (offered)";
        text = "Offered by " + WhereToFind(info.giver) + ". " + info.task;
        break;
      case QuestState::TAKEN:
        // Only slaying keeps a count worth showing: two rats in, the text starts "Rats slain: 2 of
        // 3. " and the task follows. The other kinds show the task alone.
        text = info.kind == SLAY
                   ? std::string(info.counted) + ": " + std::to_string(progress.count) + " of " +
                         std::to_string(info.needed) + ". " + info.task
                   : info.task;
        break;
      case QuestState::DONE:
        title += " (done)";
        text = "Done. The reward was " + std::to_string(info.rewardSilver) + " silver" +
               (info.rewardItem > 0 ? std::string(" and a ") + ItemInfoOf(info.rewardItem).name
                                    : std::string()) +
               ".";
        break;
    }
    if (!payload.empty()) payload += FIELD_SEPARATOR;
    payload += CleanText(title, 200);
    payload += FIELD_SEPARATOR;
    payload += CleanText(text, 400);
  }
  // Sent raw because the payload already contains its separators.
  AppendRawFrame(out, ServerOp::QUEST_LIST, payload);
}

// Does at most one thing per talk, by priority: accept a brought item, make an offer, or remind of
// a quest under way. False means this giver had nothing to say about quests.
bool QuestGiverTalks(Game& game, Player& player, int giverRole) {
  SavedCharacter& c = player.character();
  const std::string giver = TownspersonOf(giverRole).name;
  // A finished errand first.
  for (size_t quest = 0; quest < std::size(QUESTS); ++quest) {
    const QuestInfo& info = QUESTS[quest];
    if (info.giver != giverRole || info.kind != BRING) continue;
    if (c.quests[quest].state != QuestState::TAKEN) continue;
    const int slot = CarriedSlot(c, info.target);
    // Without the item the search goes on, and the quest may still get a reminder in the last
    // loop.
    if (slot < 0) continue;
    // Removed before Complete, so that the commit there includes the loss and the freed slot can
    // take a reward item.
    RemoveFromInventory(player, slot);
    Tell(player, ServerOp::SAY_LINE, giver + ": You found it! Thank you.");
    Complete(game, player, static_cast<int>(quest));
    return true;
  }
  for (size_t quest = 0; quest < std::size(QUESTS); ++quest) {
    // The first offer in table order wins. A refused quest stays OFFERED, so it comes up again at
    // the next talk, ahead of the giver's later ones.
    const QuestInfo& info = QUESTS[quest];
    if (info.giver != giverRole || c.quests[quest].state != QuestState::OFFERED) continue;
    if (!player.connection) return true;
    // The fresh id and the two fields below record which question is open and which quest it is
    // about. The quest itself stays OFFERED until the answer.
    player.openPromptId = ++player.lastPromptId;
    player.asking = Player::Asking::QUEST;
    player.askingQuest = static_cast<int>(quest);
    AppendFrame(player.connection->output(), ServerOp::PROMPT,
                {player.openPromptId, "yesno", giver + " asks: " + info.offer});
    return true;
  }
  for (size_t quest = 0; quest < std::size(QUESTS); ++quest) {
    const QuestInfo& info = QUESTS[quest];
    if (info.giver != giverRole || c.quests[quest].state != QuestState::TAKEN) continue;
    Tell(player, ServerOp::SAY_LINE, giver + ": How goes it? " + info.task);
    return true;
  }
  return false;
}

// The answer comes some time after the prompt, so index and state are checked again. A second yes
// finds the quest TAKEN and returns, which keeps it from resetting the count to 0.
void AnswerQuestOffer(Game& game, Player& player, int quest, bool yes) {
  if (quest < 0 || quest >= static_cast<int>(std::size(QUESTS))) return;
  const QuestInfo& info = QUESTS[quest];
  QuestProgress& progress = ProgressOf(player, quest);
  if (progress.state != QuestState::OFFERED) return;
  const std::string giver = TownspersonOf(info.giver).name;
  if (!yes) return Tell(player, ServerOp::SAY_LINE, giver + ": Another time, then.");
  progress = {QuestState::TAKEN, 0};
  game.CommitNow({&player});
  Tell(player, ServerOp::INFO_LINE, std::string("Quest taken: ") + info.title + ". " + info.task);
  SendQuestList(player);
}

void QuestCreatureSlain(Game& game, Player& player, int sprite) {
  for (size_t quest = 0; quest < std::size(QUESTS); ++quest) {
    const QuestInfo& info = QUESTS[quest];
    QuestProgress& progress = ProgressOf(player, static_cast<int>(quest));
    if (info.kind != SLAY || info.target != sprite || progress.state != QuestState::TAKEN) continue;
    // With three needed, the first two kills are committed and reported as "1 of 3" and "2 of 3";
    // the third goes to Complete, which does its own commit and messages.
    if (++progress.count >= info.needed) {
      Complete(game, player, static_cast<int>(quest));
    } else {
      game.CommitNow({&player});
      Tell(player, ServerOp::INFO_LINE,
           std::string(info.counted) + ": " + std::to_string(progress.count) + " of " +
               std::to_string(info.needed) + ".");
      SendQuestList(player);
    }
  }
}

// Only a visit made while the quest is TAKEN counts; having been there earlier does not.
void QuestMapEntered(Game& game, Player& player, int map) {
  for (size_t quest = 0; quest < std::size(QUESTS); ++quest) {
    const QuestInfo& info = QUESTS[quest];
    if (info.kind == VISIT && info.target == map &&
        ProgressOf(player, static_cast<int>(quest)).state == QuestState::TAKEN)
      Complete(game, player, static_cast<int>(quest));
  }
}

// The role is that of the person spoken to, matched against the target and not the giver: "Word to
// the Inn" is given by ROLE_ELDER and ends on talking to ROLE_INNKEEPER.
void QuestTalkedTo(Game& game, Player& player, int role) {
  for (size_t quest = 0; quest < std::size(QUESTS); ++quest) {
    const QuestInfo& info = QUESTS[quest];
    if (info.kind == TALK && info.target == role &&
        ProgressOf(player, static_cast<int>(quest)).state == QuestState::TAKEN)
      Complete(game, player, static_cast<int>(quest));
  }
}

}  // namespace arx::server
