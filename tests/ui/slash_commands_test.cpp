// Slash commands: what each sends or shows, their arguments, the questions
// they ask, the game-master commands and the command list.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chat_line_fixture.h"
#include "payload/map_editor.h"
#include "platform/keys.h"
#include "render/assets.h"
#include "ui/ClientInput.h"

namespace arx::test {
namespace {

using Msgs = std::vector<std::string>;

// The kind of own character that the /god commands obey in these tests. Kind 0 and having no
// character at all are the refused cases.
constexpr int GM_KIND = 6;

// Binary mode keeps "\r\n" visible to the comparisons. A file that cannot be opened also reads as
// "", so an empty result does not prove that the file exists.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using SlashCommandTest = ChatLineTest;

// The command word matches in either case, and what follows it goes out unchanged: "/b  two spaces
// " loses just the one space after the word and keeps the second one and the trailing one. "/tell
// " with nothing behind it sends the bare message word. /rescue is expected to give neither a
// message nor a chat line.
TEST_F(SlashCommandTest, CommandsSendTheirMessageWithTheRestOfTheLineAsTyped) {
  struct Case {
    const char* line;
    Msgs sent;
  };
  const Case cases[] = {
      {"/afk", {"SAY \\afk"}},
      {"/rest", {"REST"}},
      {"/stats", {"STATS"}},
      {"/exp", {"EXP"}},
      {"/purse", {"PURSE"}},
      {"/who", {"WHO"}},
      {"/Who extra words", {"WHO"}},
      {"/rescue", {}},
      {"/broadcast Hello World", {"BROADCAST Hello World"}},
      {"/b  two spaces ", {"BROADCAST  two spaces "}},
      {"/emote waves", {"EMOTE waves"}},
      {"/E Waves", {"EMOTE Waves"}},
      {"/tell Bob hi there", {"TELL Bob hi there"}},
      {"/t Bob", {"TELL Bob"}},
      {"/tell", {"TELL"}},
      {"/tell ", {"TELL"}},
      {"/guildinvite Bob", {"GUILD_INVITE Bob"}},
      {"/guilddeposit 250", {"GUILD_DEPOSIT 250"}},
      {"/guilddisband", {"GUILD_DISBAND"}},
      {"/guildlist", {"GUILD_LIST"}},
      {"/guildchat Meet at the hall", {"GUILD_CHAT Meet at the hall"}},
      {"/gc hi", {"GUILD_CHAT hi"}},
      {"/guildwho", {"GUILD_WHO"}},
      {"/guildjoin", {"GUILD_JOIN"}},
      {"/guildinfo", {"GUILD_INFO"}},
      {"/guildreject", {"GUILD_REJECT"}},
      {"/guildleave", {"GUILD_LEAVE"}},
      {"/guildbuyhall", {"GUILD_BUY_HALL"}},
      {"/guildsellhall", {"GUILD_SELL_HALL"}},
      {"/guildhallinfo", {"GUILD_HALL_INFO"}},
      {"/godview", {"GOD_VIEW"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A fresh start for each row, so that Fields() holds the messages of this line alone.
    Restart();
    Own(5, 5);
    Submit(c.line);
    EXPECT_EQ(Fields(), c.sent);
    EXPECT_EQ(LastChatLine(), "");
  }
}

TEST_F(SlashCommandTest, CommandsThatOpenAPanelSetItsFlag) {
  struct Case {
    const char* line;
    // A pointer to member lets one loop check a different panel flag for each row.
    bool InterfaceState::*flag;
    Msgs sent;
  };
  const Case cases[] = {
      {"/password", &InterfaceState::passwordPromptOpen, {}},
      {"/options", &InterfaceState::optionsOpen, {}},
      {"/quests", &InterfaceState::questLogOpen, {}},
      {"/q", &InterfaceState::questLogOpen, {}},
      {"/inventory", &InterfaceState::inventoryOpen, {"INVENTORY"}},
      {"/i", &InterfaceState::inventoryOpen, {"INVENTORY"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Restart();
    Submit(c.line);
    EXPECT_TRUE(ui.*c.flag);
    EXPECT_EQ(Fields(), c.sent);
  }
}

// A lone slash counts as an unknown command. /guildinfo is accepted without an argument, but with
// a guild name it is answered by a hint and nothing is sent.
TEST_F(SlashCommandTest, UnknownWordsAndGuildNamesGetAnErrorLine) {
  struct Case {
    const char* line;
    const char* chatLine;
  };
  const Case cases[] = {
      {"/givesilver Bob 5", "Error: Invalid command. @15"},
      {"/", "Error: Invalid command. @15"},
      {"/guildinfo Knights", "Please use the Guild List to get a guild's information. @15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Restart();
    Submit(c.line);
    EXPECT_TRUE(Fields().empty());
    EXPECT_EQ(LastChatLine(), c.chatLine);
  }
}

TEST_F(SlashCommandTest, TheTextFilterGuardsEveryChatCommandButGuildChat) {
  const char* refused[] = {"/broadcast darn it", "/b darn",     "/emote says darn", "/e darn",
                           "/tell Bob darn",     "/t Bob darn", "/reply darn",      "/r darn"};
  for (const char* line : refused) {
    SCOPED_TRACE(line);
    Restart();
    ui.badWords = {"darn"};
    // /reply needs a stored target, or it would send nothing for another reason than the filter.
    // The same name shows that "/tell Bob darn" is refused before Bob is stored.
    world.lastTellTarget = "Ann";
    Submit(line);
    EXPECT_TRUE(Fields().empty());
    EXPECT_EQ(LastChatLine(), "Please clean your mouth out with soap and say that again. @15");
    EXPECT_EQ(world.lastTellTarget, "Ann") << "a refused tell names nobody for /reply";
  }
  // Guild chat is the exception: the same word that was refused above goes out unchanged.
  Restart();
  ui.badWords = {"darn"};
  Submit("/gc darn");
  EXPECT_EQ(Fields(), Msgs{"GUILD_CHAT darn"});
}

TEST_F(SlashCommandTest, ATellNamesTheTargetThatReplyAnswers) {
  Submit("/reply anyone there?");
  EXPECT_TRUE(Fields().empty()) << "no private message yet: nothing";

  Submit("/tell Bob hi there");
  EXPECT_EQ(world.lastTellTarget, "Bob");
  Submit("/r still there?");
  // Once there is a target, a reply without text is still sent, with an empty text after the name.
  Submit("/reply ");
  EXPECT_EQ(Fields(), (Msgs{"TELL Bob hi there", "TELL Bob still there?", "TELL Bob "}));

  // Naming a player is enough to change the target, even when no text follows.
  Submit("/t Ann");
  EXPECT_EQ(world.lastTellTarget, "Ann");
}

TEST_F(SlashCommandTest, NoStoredOrReceivedTextCanAddAFieldOrEndTheFrame) {
  // A name taken from a server line, a macro from the settings file: neither
  // went through the typed-character filter.
  world.lastTellTarget = "Ann\0025\003";
  // An octal escape takes at most three digits, so the name above is Ann, byte 2, the digit 5 and
  // byte 3. Dropping the control bytes leaves "Ann5": the 5 stays part of the name and does not
  // become a field of its own.
  Submit("/r hi");
  // A macro that begins with "!" is submitted by its key alone, with no Enter. The bytes 2, 3 and
  // 1 inside it must go, which joins the two words to "hithere".
  prefs.macros[0] = "!/b hi\002there\003\001";
  keys.released = {KEY_F1};
  GameKeyboard();
  EXPECT_EQ(Fields(), (Msgs{"TELL Ann5 hi", "BROADCAST hithere"}));
}

TEST_F(SlashCommandTest, AutoRejectFlipsWithAConfirmation) {
  Submit("/autoreject");
  EXPECT_TRUE(prefs.autoRejectInvites);
  EXPECT_EQ(LastChatLine(), "You are now automatically rejecting guild invites. @13");
  Submit("/autoreject");
  EXPECT_FALSE(prefs.autoRejectInvites);
  EXPECT_EQ(LastChatLine(), "You are no longer automatically rejecting guild invites. @13");
}

TEST_F(SlashCommandTest, IgnoreStoresTheNameLowerCasedAndTrimmedAndSavesTheList) {
  // The first answer adds the name and the second removes it, since "  BoB " is stored as "bob".
  // The confirmation shows the answer as it was typed, spaces included, which is why the expected
  // line has a gap before BoB.
  textAnswers = {"  BoB ", "bob"};
  Submit("/ignore");
  // A recorded question holds the prompt, the starting text (empty here) and two input settings,
  // parted by bars.
  EXPECT_EQ(asked, Msgs{"Enter the name of the player to ignore/un-ignore:||0|any"});
  EXPECT_EQ(prefs.ignoreList, Msgs{"bob"});
  EXPECT_EQ(LastChatLine(), "You are now ignoring   BoB . @13");
  EXPECT_EQ(ReadFile(folder / "ignorelist.ini"), "bob\r\n");
  EXPECT_TRUE(std::filesystem::exists(folder / "settings.ini"));

  Submit("/ignore");
  EXPECT_TRUE(prefs.ignoreList.empty());
  EXPECT_EQ(LastChatLine(), "You are no longer ignoring bob. @13");
  // Removing the last name must write the file again. If saving were skipped for an empty list,
  // "bob" would come back from the old file.
  EXPECT_EQ(ReadFile(folder / "ignorelist.ini"), "");
}

TEST_F(SlashCommandTest, IgnoreAnsweredWithNothingChangesNothing) {
  prefs.ignoreList = {"ann"};
  // No answer is queued, which counts as an empty one. The list is left alone and not even saved,
  // so no file appears.
  Submit("/ignore");
  EXPECT_EQ(prefs.ignoreList, Msgs{"ann"});
  EXPECT_EQ(LastChatLine(), "");
  EXPECT_FALSE(std::filesystem::exists(folder / "ignorelist.ini"));
}

TEST_F(SlashCommandTest, IgnoreListFillsTheTextViewer) {
  prefs.ignoreList = {"ann", "bob"};
  ui.viewerTop = 4;
  Submit("/ignorelist");
  // Byte 2 ends each line of the viewer's text, the last name included. The escapes are octal
  // because a hexadecimal one would swallow the a of "ann" and the b of "bob" as further digits.
  EXPECT_EQ(ui.viewerText, "- Ignore List -\002ann\002bob\002");
  EXPECT_EQ(ui.viewerTop, 1);
  EXPECT_TRUE(ui.textViewerOpen);
}

// The second question is asked only after a yes to the first, and the message goes out only after
// both. The list of questions is compared too, so a prompt that is skipped or asked too often
// fails as well.
TEST_F(SlashCommandTest, DeleteNeedsTwoYesAnswers) {
  const std::string first = "Do you REALLY wish to delete this character? This cannot be undone!";
  const std::string second =
      "Last chance... Are you ABSOLUTELY sure you wish to delete your character?";
  struct Case {
    std::deque<bool> answers;
    Msgs asked;
    Msgs sent;
  };
  const Case cases[] = {
      {{true, true}, {first, second}, {"DELETE_CHARACTER"}},
      {{true, false}, {first, second}, {}},
      {{false}, {first}, {}},
  };
  for (const Case& c : cases) {
    Restart();
    yesAnswers = c.answers;
    Submit("/delete");
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(Fields(), c.sent);
  }
}

// The player counts macros from 1 and the array from 0, so "3" changes index 2 and "12" index 11.
// Numbers outside 1 to 12 and an empty answer end the command before the second question. The
// lowest int is among them because taking 1 from it before the range check would overflow.
TEST_F(SlashCommandTest, MacroAsksForTheNumberThenTheTextStartingFromTheOldOne) {
  struct Case {
    std::deque<std::string> answers;
    int changed;  // macro index changed, -1 none
    std::string text;
  };
  const Case cases[] = {
      {{"3", "!/who"}, 2, "!/who"}, {{"12", "last"}, 11, "last"},
      {{"1", ""}, 0, ""},  // Escape or Cancel empties the macro
      {{"0", "x"}, -1, ""},         {{"13", "x"}, -1, ""},
      {{"", "x"}, -1, ""},          {{"-2147483648", "x"}, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers.front());
    Restart();
    // Each macro gets its own text, so a write to a wrong index shows up in the loop below.
    for (int i = 0; i < 12; ++i) prefs.macros[i] = "old " + std::to_string(i + 1);
    textAnswers = c.answers;
    Submit("/macro");
    // These size checks are ASSERTs because the next lines index into the list.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0], "Enter the macro number to change (1-12): ||2|digits");
    for (int i = 0; i < 12; ++i)
      EXPECT_EQ(prefs.macros[i], i == c.changed ? c.text : "old " + std::to_string(i + 1));
    if (c.changed >= 0) {
      ASSERT_EQ(asked.size(), 2u);
      EXPECT_EQ(asked[1], "Enter the text to save to this macro: |old " +
                              std::to_string(c.changed + 1) + "|0|any");
    } else {
      EXPECT_EQ(asked.size(), 1u);
    }
  }
}

TEST_F(SlashCommandTest, SkillUsesTheFirstSkillOfThatNameOnceReady) {
  // Two skills differ only in case, and the first one in the list wins: "fire bolt" sends 7 and
  // not 9. Spaces around the typed name are ignored.
  world.skills = {{"Heal", 0, ""}, {"Fire Bolt", 7, ""}, {"FIRE BOLT", 9, ""}};
  Submit("/skill  fire bolt ");
  EXPECT_EQ(Fields(), Msgs{"USE_SKILL 7"});
  // Using a skill clears the flag, and a further use is dropped without a word until the wait
  // below has passed.
  EXPECT_FALSE(session.skillReady);

  Submit("/skill Fire Bolt");
  EXPECT_EQ(Fields(), Msgs{"USE_SKILL 7"}) << "not ready yet";
  Wait(500);
  EXPECT_TRUE(session.skillReady);

  Submit("/skill heal");  // skill number 0 is never used
  Submit("/skill nothing");
  EXPECT_EQ(Fields(), Msgs{"USE_SKILL 7"});
  // A skill that is not found or has number 0 must not cost the player the waiting time.
  EXPECT_TRUE(session.skillReady);
  EXPECT_EQ(LastChatLine(), "");
}

// The name is compared without case, outer spaces or bonus, so "short sword" finds " Short Sword
// +2" in slot 4. An empty name does nothing, and without an own character even a matching item is
// neither used nor reported as missing.
TEST_F(SlashCommandTest, UseItemFindsTheItemByItsNameWithoutBonus) {
  struct Case {
    const char* line;
    bool own;
    Msgs sent;
    const char* chatLine;
  };
  const Case cases[] = {
      {"/useitem short sword", true, {"USE_ITEM 4"}, ""},
      {"/useitem   SHORT SWORD  ", true, {"USE_ITEM 4"}, ""},
      {"/useitem apple", true, {"USE_ITEM 31"}, ""},
      {"/useitem pear", true, {}, "You do not have that item. @15"},   // slot 32 is not searched
      {"/useitem bread", true, {}, "You do not have that item. @15"},  // a cleared slot
      {"/useitem ", true, {}, ""},
      {"/useitem short sword", false, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Restart();
    if (c.own) Own(5, 5);
    // The slot still carries a name but is marked as empty, so the search has to look at the mark
    // and not just at the text.
    world.inventory[2] = {false, 3, "Bread"};
    world.inventory[4] = {true, 3, " Short Sword +2"};
    // Slots 31 and 32 lie on both sides of the search's end: the apple is found, the pear is not.
    world.inventory[31] = {true, 5, "Apple"};
    world.inventory[32] = {true, 5, "Pear"};
    Submit(c.line);
    EXPECT_EQ(Fields(), c.sent);
    EXPECT_EQ(LastChatLine(), c.chatLine);
    // The use sound belongs to a sent message. A refused or unknown item stays silent.
    EXPECT_EQ(sound.played, c.sent.empty() ? std::vector<int>{} : std::vector<int>{SOUND_USE});
  }
}

TEST_F(SlashCommandTest, WhereTellsTheMapAndTile) {
  world.currentMap = 12;
  Own(5, 7);
  Submit("/where");
  EXPECT_EQ(LastChatLine(), "Map: 12 X: 5 Y: 7 @12");
}

// The host is read from the environment at each command: unset gives the built-in one, and a value
// set between two commands already counts for the second.
TEST_F(SlashCommandTest, TutorialOpensThePageOfTheWebHost) {
  unsetenv("ARX_WEB_HOST");
  Submit("/tutorial");
  setenv("ARX_WEB_HOST", "games.test", 1);
  Submit("/tutorial");
  // The environment belongs to the whole process, so the variable must not stay set for later
  // tests.
  unsetenv("ARX_WEB_HOST");
  EXPECT_EQ(system.addresses, (Msgs{"http://www.arx.example/board/viewtopic.php?t=224",
                                    "http://games.test/board/viewtopic.php?t=224"}));
}

TEST_F(SlashCommandTest, GameMasterCommandsDoNothingForOthers) {
  struct Case {
    const char* line;
    Msgs sent;
  };
  // A bar parts the fields in the expected text. /godsetsprite and /godwarp split their arguments,
  // while /godwarptome keeps "Bob Smith" as one name.
  const Case cases[] = {
      {"/godsetsprite Bob 12", {"GOD_SET_SPRITE Bob|12"}},
      {"/godwarp 3 10 11", {"GOD_WARP 3|10|11"}},
      {"/godwarptome Bob Smith", {"GOD_WARP_TO_ME Bob Smith"}},
      {"/godwarptoplayer Bob", {"GOD_WARP_TO_PLAYER Bob"}},
      {"/godkick Bob", {"GOD_KICK Bob"}},
      {"/godrespawnobj", {"GOD_RESPAWN_OBJECTS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    for (int kind : {GM_KIND, 0, -1}) {  // -1: no own character
      Restart();
      // For -1 no character is placed at all, which must be refused like an ordinary one and not
      // crash.
      if (kind >= 0) Own(5, 5).kind = static_cast<int8_t>(kind);
      Submit(c.line);
      EXPECT_EQ(Fields(), kind == GM_KIND ? c.sent : Msgs{}) << kind;
      // The refusal is silent: not even the error line for an unknown command appears.
      EXPECT_EQ(LastChatLine(), "") << kind;
    }
  }
}

TEST_F(SlashCommandTest, GodViewIsSwitchedOffLocallyOnlyByAGameMaster) {
  Own(5, 5).kind = GM_KIND;
  world.godView = true;
  Submit("/godview");
  // A game master's view goes off at once and without a message. Only the next command, with the
  // view off, asks the server.
  EXPECT_FALSE(world.godView);
  EXPECT_TRUE(Fields().empty());
  Submit("/godview");
  EXPECT_EQ(Fields(), Msgs{"GOD_VIEW"}) << "switching on asks the server";

  Restart();
  Own(5, 5);
  world.godView = true;
  Submit("/godview");
  // For an ordinary player the flag stays as it is and the request goes to the server, even though
  // the view is already on.
  EXPECT_TRUE(world.godView);
  EXPECT_EQ(Fields(), Msgs{"GOD_VIEW"});
}

// A stand-in for the carried editor program.
constexpr unsigned char EDITOR[] = {'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'};

TEST_F(SlashCommandTest, MapEditorGetsTheLoginWithThePasswordOutsideItsCommandLine) {
  UseMapEditorProgram(EDITOR);
  session.userName = "Me";
  session.password = "s3cret";
  session.serverHost = "10.0.0.5";
  world.currentMap = 12;
  Submit("/godmapedit");
  // The editor program is already set here, so the missing character is what stops the start.
  EXPECT_TRUE(system.started.empty()) << "not a game master";
  EXPECT_FALSE(window.minimised);

  Own(5, 5).kind = GM_KIND;
  Submit("/godmapedit");
  EXPECT_TRUE(window.minimised);
  EXPECT_TRUE(std::filesystem::exists(folder / "mapeditor.exe"));
  ASSERT_EQ(system.started.size(), 1u);
  const RecordingSystem::Started& run = system.started[0];
  EXPECT_EQ(run.path, "./mapeditor.exe");
  // The last argument is the current map set above. The password is absent from this list and
  // travels in the environment, because other users of a machine can often read a process's
  // arguments.
  EXPECT_EQ(run.args, (Msgs{"Me", "10.0.0.5", "12184", "11", "12"}));
  EXPECT_EQ(run.environment, Msgs{"ARX_PASSWORD=s3cret"});
  // The file holds exactly the bytes of the array, ten here.
  EXPECT_EQ(std::filesystem::file_size(folder / "mapeditor.exe"), sizeof EDITOR);
  // Takes the program away again, since other tests count on a client that carries none.
  UseMapEditorProgram({});
}

TEST_F(SlashCommandTest, WithoutACarriedEditorNothingIsWrittenOrStarted) {
  Own(5, 5).kind = GM_KIND;
  Submit("/godmapedit");
  EXPECT_TRUE(system.started.empty());
  // The window must stay up when there is nothing to start, or the player would not see the chat
  // line that says so.
  EXPECT_FALSE(window.minimised);
  EXPECT_FALSE(std::filesystem::exists(folder / "mapeditor.exe"));
  ASSERT_FALSE(ui.chatLog.empty());
  EXPECT_EQ(ui.chatLog.front().text, "This client carries no map editor.");
}

TEST_F(SlashCommandTest, MapEditorReplacesAnOlderCopyWholeAndForItsOwnerOnly) {
  namespace fs = std::filesystem;
  UseMapEditorProgram(EDITOR);
  Own(5, 5).kind = GM_KIND;
  // Longer than the ten new bytes on purpose: writing over it without cutting it off would leave a
  // tail of the old text.
  std::ofstream(folder / "mapeditor.exe") << "an older and much longer editor program";
  // The old file is readable by everyone and not executable, so keeping its permissions would fail
  // the check below.
  fs::permissions(folder / "mapeditor.exe", fs::perms::owner_read | fs::perms::owner_write |
                                                fs::perms::group_read | fs::perms::others_read);
  Submit("/godmapedit");
  EXPECT_EQ(ReadFile(folder / "mapeditor.exe"),
            std::string(reinterpret_cast<const char*>(EDITOR), sizeof EDITOR));
  // The mask leaves out the set-id and sticky bits, so just the read, write and execute bits are
  // compared.
  EXPECT_EQ(fs::status(folder / "mapeditor.exe").permissions() & fs::perms::all,
            fs::perms::owner_all);
  // No half-way file may stay behind next to the finished one.
  EXPECT_FALSE(fs::exists(folder / "mapeditor.exe.new"));
  EXPECT_EQ(system.started.size(), 1u);
  UseMapEditorProgram({});
}

TEST_F(SlashCommandTest, MapEditorStartsEvenWhenItsFileCannotBeWritten) {
  UseMapEditorProgram(EDITOR);
  Own(5, 5).kind = GM_KIND;
  std::filesystem::create_directory(folder / "mapeditor.exe");  // blocks the file
  Submit("/godmapedit");
  // A failed write does not cancel the start, which is still tried once.
  EXPECT_EQ(system.started.size(), 1u);
  UseMapEditorProgram({});
}

// A newcomer finds every way in from /help, and no list denies the editor the
// client carries.
TEST_F(SlashCommandTest, HelpNamesTheKeyAndVolumeCommandsAndNoListDeniesTheEditor) {
  Submit("/help");
  for (const char* word : {"/keys", "/volume"})
    EXPECT_NE(ui.viewerText.find(std::string("\x02") + word + " - "), std::string::npos) << word;

  // Set before /keys is called, so that the text is the one shown by a client with an editor.
  UseMapEditorProgram(EDITOR);
  Submit("/keys");
  std::string keys = ui.viewerText;
  // Line ends become spaces, so a denial that is broken over two lines is found as well.
  std::replace(keys.begin(), keys.end(), '\x02', ' ');
  EXPECT_NE(keys.find("/godmapedit"), std::string::npos);
  for (const char* denial : {"carries none", "no map editor"})
    EXPECT_EQ(keys.find(denial), std::string::npos) << denial;
  UseMapEditorProgram({});
}

TEST_F(SlashCommandTest, HelpListsTheCommandsAndTheGameMasterOnesOnlyToGameMasters) {
  Submit("/HELP");
  EXPECT_TRUE(ui.textViewerOpen);
  EXPECT_EQ(ui.viewerTop, 1);
  // A reference to the viewer's text and not a copy, so all checks on it must come before the
  // second /help, which replaces the text.
  const std::string& text = ui.viewerText;
  EXPECT_TRUE(text.starts_with("- Command List -\x02/password - Change your password\x02"));
  EXPECT_NE(text.find("\x02/givesilver - Give silver to a player\x02"), std::string::npos);
  // The literal is split before "Ctrl" for a reason: a hexadecimal escape runs on as long as hex
  // digits follow, and the C would be taken as one.
  EXPECT_TRUE(
      text.ends_with("/autoreject - Toggles automatic rejection of guild invites\x02"
                     "/keys - List every key and mouse action\x02"
                     "/volume - Show or set the music and effects volumes\x02\x02"
                     "Ctrl -/+ : Shrink/grow chat box.\x02"
                     "Ctrl 1-4 : Use/Assign quickitem.\x02"));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\x02'), 34);
  EXPECT_EQ(text.find("/god"), std::string::npos);

  Own(5, 5).kind = GM_KIND;
  Submit("/help");
  const std::string& gm = ui.viewerText;
  // Eight lines more than the 34 of an ordinary player, and the next check shows that they follow
  // straight after the common list.
  EXPECT_EQ(std::count(gm.begin(), gm.end(), '\x02'), 42);
  EXPECT_NE(gm.find("quickitem.\x02/godview - View map attributes\x02"), std::string::npos);
  EXPECT_TRUE(gm.ends_with("/godrespawnobj - Respawn all objects on your map\x02"));
}

}  // namespace
}  // namespace arx::test
