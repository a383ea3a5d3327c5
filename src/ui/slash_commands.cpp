// The slash commands of the chat line, and the command list of /help.
#include <array>
#include <string>
#include <string_view>

#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/assets.h"
#include "core/chat_log.h"
#include "core/questions.h"
#include "core/settings.h"
#include "core/web_host.h"
#include "net/senders.h"
#include "payload/map_editor.h"
#include "platform/platform.h"
#include "ui/chat_line.h"
#include "ui/comforts.h"
#include "ui/game_input.h"

namespace arx {

namespace {

constexpr int GM_KIND = 6;
// /useitem leaves the last inventory slot out of its search.
constexpr int LAST_USABLE_SLOT = 31;
// Must be the character by which the text viewer splits its text. The viewer also counts these to
// decide whether another page follows, so each row has to end with one.
constexpr char VIEWER_LINE_END = '\x02';
constexpr std::string_view TUTORIAL_PATH = "/board/viewtopic.php?t=224";
// A fixed argument the editor expects before the map number.
constexpr std::string_view MAP_EDITOR_MODE = "11";
// The password reaches the editor through its environment, never its command
// line, which every local user can read.
constexpr std::string_view MAP_EDITOR_PASSWORD_VARIABLE = "ARX_PASSWORD";

// Also false while there is no own character. The kind is read anew on each call, so a change of
// it counts at once.
bool IsGameMaster() {
  const Character* own = world.player();
  return own != nullptr && own->kind == GM_KIND;
}

// What a command sees of the line: the line itself (for commands that take
// separate words) and the text after the command word and one character.
struct CommandLine {
  // Both views point into the copy of the line that RunCommand holds, so they are valid only while
  // the command runs and must not be stored.
  std::string_view line;
  std::string_view rest;

  // Words count from 1 and the command itself is word 1, so the arguments begin at 2.
  std::string Word(int n) const { return Field(line, ' ', n); }
};

// Takes fixed texts from the command table, so it sends them without the text check that Emote
// makes.
void Laugh(std::string_view text) { msg::Emote(text); }

void AutoReject(const CommandLine&) {
  // Flipped first, so that the message below tells the new state.
  prefs.autoRejectInvites = !prefs.autoRejectInvites;
  AddChatLine(prefs.autoRejectInvites ? "You are now automatically rejecting guild invites."
                                      : "You are no longer automatically rejecting guild invites.",
              CHAT_CONFIRM);
}

// One command both adds and removes: a name already in the list is taken out, any other is added.
void Ignore(const CommandLine&) {
  const std::string name =
      AskForText("Enter the name of the player to ignore/un-ignore:", "", 0, false);
  if (name.empty()) return;
  // The list holds trimmed lower-case names, so "Bob " is stored and found as "bob". The text
  // viewer builds the same key when it removes a name; a different form here would leave entries
  // that it cannot find.
  const std::string key = Trim(LowerCase(name));
  auto& list = prefs.ignoreList;
  bool removed = false;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (*it == key) {
      // Erasing invalidates the iterator, so the loop has to end here rather than step on.
      list.erase(it);
      removed = true;
      break;
    }
  }
  if (removed) {
    AddChatLine("You are no longer ignoring " + name + ".", CHAT_CONFIRM);
  } else {
    list.push_back(key);
    AddChatLine("You are now ignoring " + name + ".", CHAT_CONFIRM);
  }
  // Reached after adding and after removing alike, so both changes are saved.
  SaveSettings();
}

void OpenViewer(std::string text) {
  ui.viewerText = std::move(text);
  ui.viewerTop = 1;
  ui.textViewerOpen = true;
}

void IgnoreList(const CommandLine&) {
  // The viewer compares this title with its own constant. If the two differed, a click on a name
  // would turn the page instead of offering to remove the name.
  std::string text = "- Ignore List -";
  text += VIEWER_LINE_END;
  for (const std::string& name : prefs.ignoreList) {
    text += name;
    text += VIEWER_LINE_END;
  }
  OpenViewer(std::move(text));
}

void DeleteCharacter(const CommandLine&) {
  // Both questions must be answered with yes before anything is sent; a no to either ends the
  // command.
  if (!AskQuestion("Do you REALLY wish to delete this character? This cannot be undone!")) return;
  if (!AskQuestion("Last chance... Are you ABSOLUTELY sure you wish to delete your character?"))
    return;
  msg::DeleteCharacter();
}

void Tutorial(const CommandLine&) {
  Plat().system->OpenAddress("http://" + WebHost() + std::string(TUTORIAL_PATH));
}

void Macro(const CommandLine&) {
  const std::string answer = AskForText("Enter the macro number to change (1-12): ", "", 2, true);
  // Wide, so that the lowest number less one cannot overflow.
  const int64_t n = int64_t{ReadNumber(answer)} - 1;
  // The player counts from 1 and the array from 0: 12 becomes index 11, while 0 becomes -1 and is
  // refused. Two digits allow numbers up to 99, so the upper bound is needed as well.
  if (n < 0 || n >= static_cast<int64_t>(prefs.macros.size())) return;
  // The present text is offered as the default, so a macro can be edited without typing it again.
  prefs.macros[n] = AskForText("Enter the text to save to this macro: ", prefs.macros[n], 0, false);
}

// The name is compared without regard to case or outer spaces. A skill that is not ready and a
// name that is not found both end the command without a message.
void UseSkillByName(const CommandLine& c) {
  if (!session.skillReady) return;
  const std::string name = UpperCase(Trim(c.rest));
  for (const Skill& skill : world.skills) {
    if (UpperCase(skill.name) != name) continue;
    // The first skill of that name settles the search, even if its number is not positive and
    // nothing is used.
    if (skill.number > 0) UseSkillNumber(skill.number);
    return;
  }
}

void OpenInventory(const CommandLine&) {
  ui.inventoryOpen = true;
  msg::Inventory();
}

// An inventory name without its "+n" bonus.
std::string BaseItemName(std::string_view name) { return Trim(name.substr(0, name.find('+'))); }

void UseItemByName(const CommandLine& c) {
  const std::string wanted = Trim(c.rest);
  // Without an own character or a name the command ends silently; the error below is kept for a
  // name that was searched for and not found.
  if (world.player() == nullptr || wanted.empty()) return;
  for (int slot = 0; slot < LAST_USABLE_SLOT + 1; ++slot) {
    const InventorySlot& item = world.inventory[slot];
    // The bonus is cut from the inventory name only: "sword" finds "Sword +2", but typing "sword
    // +2" does not. The lowest matching slot is used, and just one item for each command.
    if (item.present && EqualsIgnoringCase(BaseItemName(item.name), wanted)) {
      msg::UseItem(slot);
      PlaySoundEffect(SOUND_USE);
      return;
    }
  }
  AddChatLine("You do not have that item.", CHAT_ERROR);
}

void Broadcast(const CommandLine& c) {
  // Text that fails the check is not sent.
  if (IsCleanText(c.rest)) msg::Broadcast(c.rest);
}

void Emote(const CommandLine& c) {
  if (IsCleanText(c.rest)) msg::Emote(c.rest);
}

void Tell(const CommandLine& c) {
  if (!IsCleanText(c.rest)) return;
  msg::Tell(c.rest);
  // The text begins with the receiver's name, so "Bob hello" stores "Bob". Reply uses this name,
  // and it is set only when the text has passed the check and been sent.
  world.lastTellTarget = Field(c.rest, ' ', 1);
}

void Reply(const CommandLine& c) {
  // Here the whole text is the message, since the receiver comes from the stored name. With no
  // name stored, nothing is sent.
  if (IsCleanText(c.rest) && !world.lastTellTarget.empty()) msg::Tell(world.lastTellTarget, c.rest);
}

void Where(const CommandLine&) {
  // Without an own character there is no position to tell.
  const Character* own = world.player();
  if (own == nullptr) return;
  AddChatLine("Map: " + std::to_string(world.currentMap) + " X: " + std::to_string(own->tileX) +
                  " Y: " + std::to_string(own->tileY),
              CHAT_EMOTE);
}

void GodView(const CommandLine&) {
  // Only switching off is done here, and only for a game master. In all other cases the flag stays
  // as it is and the message is sent.
  if (world.godView && IsGameMaster())
    world.godView = false;
  else
    msg::GodView();
}

void StartMapEditor(const CommandLine&) {
  // Without a carried editor there is nothing to start: say so instead of
  // writing an empty program and failing silently.
  if (MapEditorProgram().empty()) {
    AddChatLine("This client carries no map editor.", CHAT_ERROR);
    return;
  }
  Plat().window->Minimise();
  // A file that cannot be written is not reported; the start is tried anyway.
  WriteMapEditor(MAP_EDITOR_FILE);
  // The editor gets these by position: user name, host, port, mode, map number. Keep the order,
  // with the mode directly before the map.
  const std::vector<std::string> args{session.userName, session.serverHost,
                                      std::to_string(SERVER_PORT), std::string(MAP_EDITOR_MODE),
                                      std::to_string(world.currentMap)};
  // Built as NAME=value, the form of an environment entry.
  std::string password(MAP_EDITOR_PASSWORD_VARIABLE);
  password += '=';
  password += session.password;
  Plat().system->StartProgramWithEnvironment(MAP_EDITOR_FILE, args, {password});
}

void GodWarp(const CommandLine& c) {
  // Map, x and y in that order: "/godwarp 5 20 30" sends 5, 20 and 30.
  msg::GodWarp(ReadNumber(c.Word(2)), ReadNumber(c.Word(3)), ReadNumber(c.Word(4)));
}

void GuildInfo(const CommandLine& c) {
  // A single space after the command still leaves this empty, because RunCommand drops one
  // character after the word. Any further text gets the hint instead.
  if (c.rest.empty())
    msg::GuildInfo("");
  else
    AddChatLine("Please use the Guild List to get a guild's information.", CHAT_ERROR);
}

struct Command {
  // Compared whole and with its case, slash included. The three laughs are listed without a slash,
  // so "/lol" does not find them.
  std::string_view word;
  // Checked by RunCommand before the call, so the handlers marked with it need no check of their
  // own.
  bool gameMasterOnly;
  // A plain function pointer, so a lambda in the table cannot capture anything; what it needs has
  // to come from the line or from the globals.
  void (*run)(const CommandLine& line);
};

// Looked up in this order; the first command whose word matches runs.
const std::array COMMANDS{
    Command{"rofl", false, [](const CommandLine&) { Laugh("rolls on the floor laughing"); }},
    Command{"lol", false, [](const CommandLine&) { Laugh("laughs"); }},
    Command{"lmao", false, [](const CommandLine&) { Laugh("laughs his ass off"); }},
    Command{"/autoreject", false, AutoReject},
    Command{"/ignore", false, Ignore},
    Command{"/ignorelist", false, IgnoreList},
    Command{"/delete", false, DeleteCharacter},
    Command{"/password", false, [](const CommandLine&) { ui.passwordPromptOpen = true; }},
    Command{"/tutorial", false, Tutorial},
    Command{"/afk", false, [](const CommandLine&) { msg::Say("\\afk"); }},
    Command{"/options", false, [](const CommandLine&) { ui.optionsOpen = true; }},
    Command{"/rescue", false, [](const CommandLine&) {}},
    Command{"/macro", false, Macro},
    Command{"/skill", false, UseSkillByName},
    Command{"/inventory", false, OpenInventory},
    Command{"/i", false, OpenInventory},
    Command{"/quests", false, [](const CommandLine&) { ui.questLogOpen = true; }},
    Command{"/q", false, [](const CommandLine&) { ui.questLogOpen = true; }},
    Command{"/useitem", false, UseItemByName},
    Command{"/rest", false, [](const CommandLine&) { msg::Rest(); }},
    Command{"/broadcast", false, Broadcast},
    Command{"/b", false, Broadcast},
    Command{"/emote", false, Emote},
    Command{"/e", false, Emote},
    Command{"/tell", false, Tell},
    Command{"/t", false, Tell},
    Command{"/reply", false, Reply},
    Command{"/r", false, Reply},
    Command{"/stats", false, [](const CommandLine&) { msg::Stats(); }},
    Command{"/exp", false, [](const CommandLine&) { msg::Exp(); }},
    Command{"/where", false, Where},
    Command{"/purse", false, [](const CommandLine&) { msg::Purse(); }},
    Command{"/who", false, [](const CommandLine&) { msg::Who(); }},
    Command{"/help", false, [](const CommandLine&) { ShowCommandList(); }},
    Command{"/keys", false, [](const CommandLine&) { ShowKeyList(); }},
    Command{"/volume", false, [](const CommandLine& c) { VolumeCommand(c.line); }},
    Command{"/godview", false, GodView},
    Command{"/godsetsprite", true,
            [](const CommandLine& c) { msg::GodSetSprite(c.Word(2), ReadNumber(c.Word(3))); }},
    Command{"/godmapedit", true, StartMapEditor},
    Command{"/godwarp", true, GodWarp},
    Command{"/godwarptome", true, [](const CommandLine& c) { msg::GodWarpToMe(c.rest); }},
    Command{"/godwarptoplayer", true, [](const CommandLine& c) { msg::GodWarpToPlayer(c.rest); }},
    Command{"/godkick", true, [](const CommandLine& c) { msg::GodKick(c.rest); }},
    Command{"/godrespawnobj", true, [](const CommandLine&) { msg::GodRespawnObjects(); }},
    Command{"/guildinvite", false, [](const CommandLine& c) { msg::GuildInvite(c.rest); }},
    Command{"/guilddeposit", false,
            [](const CommandLine& c) { msg::GuildDeposit(ReadNumber(c.rest)); }},
    Command{"/guilddisband", false, [](const CommandLine&) { msg::GuildDisband(); }},
    Command{"/guildlist", false, [](const CommandLine&) { msg::GuildList(); }},
    // Guild chat stays among members and is not filtered.
    Command{"/guildchat", false, [](const CommandLine& c) { msg::GuildChat(c.rest); }},
    Command{"/gc", false, [](const CommandLine& c) { msg::GuildChat(c.rest); }},
    Command{"/guildwho", false, [](const CommandLine&) { msg::GuildWho(); }},
    Command{"/guildjoin", false, [](const CommandLine&) { msg::GuildJoin(); }},
    Command{"/guildinfo", false, GuildInfo},
    Command{"/guildreject", false, [](const CommandLine&) { msg::GuildReject(); }},
    Command{"/guildleave", false, [](const CommandLine&) { msg::GuildLeave(); }},
    Command{"/guildbuyhall", false, [](const CommandLine&) { msg::GuildBuyHall(); }},
    Command{"/guildsellhall", false, [](const CommandLine&) { msg::GuildSellHall(); }},
    Command{"/guildhallinfo", false, [](const CommandLine&) { msg::GuildHallInfo(); }},
};

// Kept by hand beside the command table, so a new command appears in /help only if a row is added
// here. The size must follow: too small does not compile, too large adds empty rows at the end.
// The first row serves as the viewer's title.
constexpr std::array<std::string_view, 34> COMMAND_LIST{
    "- Command List -",
    "/password - Change your password",
    "/delete - Delete your character permanently",
    "/tutorial - View game tutorial",
    "/afk - Away from keyboard",
    "/macro - Macro edit",
    "/options - Show in-game options",
    "/inventory - Open Inventory",
    "/useitem - Use an item in your inventory with the specified name.",
    "/rest - Start regenerating",
    "/broadcast - Chat broadcast to all players",
    "/emote - Emote",
    "/tell - Private message to a player",
    "/reply - Send private message to the last player to message you",
    "/givesilver - Give silver to a player",
    "/stats - Show your stats",
    "/exp - Show your experience",
    "/purse - Show your total silver",
    "/who - Show a list of online players",
    "/quests - View information of your current quests",
    "/ignore - Ignore or un-ignore all chat messages from a player",
    "/ignorelist - Show list of players you are ignoring",
    "/guildinvite - Invite a player to your guild",
    "/guildinfo - Open guild information screen",
    "/guildlist - List all guilds",
    "/guildchat (or /gc) - Chat with guild members",
    "/guildwho - View other guild members online",
    "/guildhallinfo - View information of a guild hall, if you are in one",
    "/autoreject - Toggles automatic rejection of guild invites",
    "/keys - List every key and mouse action",
    "/volume - Show or set the music and effects volumes",
    "",
    "Ctrl -/+ : Shrink/grow chat box.",
    "Ctrl 1-4 : Use/Assign quickitem.",
};

// Appended for game masters only. With it the text has 42 rows instead of 34, which makes three
// pages of 20 instead of two.
constexpr std::array<std::string_view, 8> GAME_MASTER_COMMAND_LIST{
    "/godview - View map attributes",
    "/godsetsprite - Set target player sprite #",
    "/godmapedit - Extract, open and auto-login to map editor",
    "/godwarp - Warp to specified map #, x, y",
    "/godwarptome - Warp player to your position",
    "/godwarptoplayer - Warp to a player",
    "/godkick - Kick a player",
    "/godrespawnobj - Respawn all objects on your map",
};

}  // namespace

void RunCommand(std::string_view word) {
  // The dialogs of some commands run loops of their own; keep the line as typed.
  const std::string line = ui.chatLine;
  // Signed, because a line that is just the word gives -1: "/who" is 4 - 4 - 1. For "/tell Bob hi"
  // it is 12 - 5 - 1 = 6, and the last 6 characters are "Bob hi".
  const int64_t restLength =
      static_cast<int64_t>(line.size()) - static_cast<int64_t>(word.size()) - 1;
  const CommandLine command{
      line, restLength > 0 ? std::string_view(line).substr(line.size() - restLength) : ""};
  for (const Command& c : COMMANDS) {
    if (c.word != word) continue;
    // Others get no answer at all, not even the error for an unknown command.
    if (c.gameMasterOnly && !IsGameMaster()) return;
    c.run(command);
    return;
  }
  // Reached only when no word in the table matched.
  AddChatLine("Error: Invalid command.", CHAT_ERROR);
}

void ShowCommandList() {
  std::string text;
  auto add = [&text](std::string_view row) {
    text += row;
    text += VIEWER_LINE_END;
  };
  for (std::string_view row : COMMAND_LIST) add(row);
  // The rights are checked when the list is built; a list already open does not change with them.
  if (IsGameMaster())
    for (std::string_view row : GAME_MASTER_COMMAND_LIST) add(row);
  OpenViewer(std::move(text));
}

}  // namespace arx
