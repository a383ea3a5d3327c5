#pragma once
// The client's whole model of the world and of its own login. Plain records in
// a few structs grouped by what resets together; one instance each. Every
// other piece of mutable client state (the sheet and picture tables, the
// button registry, the question answerers) is a record of its own module,
// and ResetClientState restores all of them.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/directions.h"  // Direction
#include "common/framing.h"     // FrameStream
#include "common/geometry.h"
#include "common/map_file.h"  // MapCell, MapHeader, MAP_SIZE
#include "platform/canvas.h"  // TranslucentPicture

namespace arx {

constexpr int MAIN_WINDOW = 1000;
constexpr int GROUND_ITEM_COUNT = 51;
constexpr int INVENTORY_SIZE = 33;
constexpr int CHAT_LOG_LIMIT = 100;
constexpr int NOTICE_LIMIT = 4;
constexpr size_t SENT_LINE_LIMIT = 50;
// Lists the server fills. Past these, a new being is not taken in and a new
// passing effect pushes out the oldest, so no stream of messages grows them;
// each is far beyond what one map shows.
constexpr size_t CHARACTER_LIMIT = 1024;
constexpr size_t EFFECT_LIMIT = 256;
constexpr size_t FLOAT_TEXT_LIMIT = 64;
constexpr size_t DEATH_ANIMATION_LIMIT = 256;
constexpr size_t SKILL_LIMIT = 256;
constexpr size_t QUEST_LIMIT = 256;

// Appends `item`, first dropping the oldest entries while `list` is full.
template <typename T>
void AppendBounded(std::vector<T>& list, T item, size_t limit) {
  while (!list.empty() && list.size() >= limit) list.erase(list.begin());
  list.push_back(std::move(item));
}

struct Character {
  int32_t id = 0;
  std::string name;
  std::string title;
  int8_t kind = 0;
  int32_t sprite = 0;
  float pixelX = 0, pixelY = 0;
  int8_t tileX = 0, tileY = 0;
  int8_t direction = 0;
  int8_t walkFrame = 0;
  bool attacking = false;
  int32_t msPerTile = 0;
  int32_t baseMsPerTile = 0;
  // Inventory slots of the worn items; negative = nothing worn there.
  std::array<int8_t, 5> equipped{-1, -1, -1, -1, -1};
  int32_t attackTime = 0;
  float health = 0.0f;  // no bar until the first CHARACTER_HEALTH
};

struct GroundItem {
  bool present = false;
  int32_t picture = 0;
  int32_t x = 0, y = 0;
};

struct InventorySlot {
  bool present = false;
  int32_t picture = 0;
  std::string name;
};

struct Skill {
  std::string name;
  int32_t number = 0;
  std::string gesture;
};

struct Effect {
  int32_t msPerTile = 0;
  int32_t frame = 0;
  int32_t row = 0;
  int32_t frameTime = 0;
  int32_t moveTime = 0;
  float pixelX = 0, pixelY = 0;
  int8_t direction = 0;
  int32_t duration = 0;
  int8_t flag = 0;
};

struct FloatText {
  int32_t x = 0, y = 0;
  float rise = 0;
  std::string text;
  int32_t kind = 0;
};

struct DeathAnimation {
  int32_t frame = 12;
  int32_t sprite = 0;
  int32_t time = 0;
  float pixelX = 0, pixelY = 0;
  int8_t direction = 0;
};

struct Quest {
  std::string name;
  std::string text;
};

struct TradeOffer {
  int32_t picture = 0;
  std::string name;
  int32_t cost = 0;
  int32_t sellValue = 0;
};

// One class offered by the server's CLASS_LIST, in message order.
struct ClassEntry {
  std::string name;
  int32_t sprite = 0;  // row of the character sheet
  int32_t health = 0;
  uint8_t blood = 0, strength = 0, endurance = 0, wisdom = 0, agility = 0;
  std::string description;
};

struct ChatLine {
  std::string text;
  int32_t colour = 0;
};

// A procedure run by the task scheduler (TaskList).
using TaskProcedure = void (*)();

struct Task {
  TaskProcedure procedure = nullptr;
  int32_t lastRun = 0;
  int32_t interval = 0;
  bool oneShot = false;
  bool ranThisPass = false;  // scheduler bookkeeping within one RunDueTasks
};

struct StepRecord {
  int32_t map = 0;
  int32_t x = 0, y = 0;
};

// What the server tells us about the world; mirrors the current map.
struct WorldState {
  std::array<std::array<MapCell, MAP_SIZE>, MAP_SIZE> mapCells{};  // [x][y]
  MapHeader mapHeader;
  std::vector<Character> characters;
  // Index into `characters` of the own character, or -1. An index (not a
  // pointer) so that growing the list never leaves it dangling.
  int playerIndex = -1;
  std::array<GroundItem, GROUND_ITEM_COUNT> groundItems{};
  std::array<InventorySlot, INVENTORY_SIZE> inventory{};
  std::vector<Skill> skills;
  std::vector<Quest> quests;
  std::vector<TradeOffer> tradeOffers;
  std::vector<Effect> effects;
  std::vector<FloatText> floatTexts;
  std::vector<DeathAnimation> deathAnimations;
  std::vector<StepRecord> stepHistory;

  int32_t currentMap = 0;
  int32_t mapEnteredAt = 0;
  bool arrivalFreeze = false;
  bool tilePhase = false;
  // Counted up when a map becomes current and when one cell's picture changes
  // (a door); the drawing redraws its cached map layers to match.
  uint32_t mapRevision = 0;
  uint32_t cellRevision[MAP_SIZE][MAP_SIZE] = {};
  bool darkness = false;
  bool godView = false;
  // The name "/reply" answers: the last player who told us something.
  std::string lastTellTarget;

  int32_t hitPoints = 0, maxHitPoints = 0;
  int32_t blood = 0, maxBlood = 0;
  int32_t strength = 0, strengthNeeded = 0;
  int32_t endurance = 0, enduranceNeeded = 0;
  int32_t agility = 0, agilityNeeded = 0;
  int32_t wisdom = 0, wisdomNeeded = 0;

  float skyOffsetX = 0, skyOffsetY = 0;
  int32_t skyAdvancedAt = 0;
  float nightLevel = 0;     // strength of the night overlay, 0..120
  bool nightShown = false;  // the overlay is drawn this frame, at least faintly

  // Records the server fills for the panels.
  std::string playerInfoName, playerInfoGuild, playerInfoText;
  int32_t playerInfoSprite = 0;
  std::array<int32_t, 5> playerInfoItems{};  // item pictures of the equipment
  std::string guildName, guildHall;
  int32_t guildSilver = 0, guildSprite = 0;
  std::array<std::string, 20> guildMembers{};  // "name-further text"
  std::array<std::string, 10> guildListA{}, guildListB{};

  Character* player() { return playerIndex >= 0 ? &characters[playerIndex] : nullptr; }
};

// The game connection's health while in the game; the overlay shows it.
enum LinkState : int8_t {
  LINK_UP = 0,          // connected, or not in the game
  LINK_WAITING = 1,     // lost; the next attempt is due at nextAttemptAt
  LINK_LOGGING_IN = 2,  // reconnected; LOGIN sent, its answer awaited
  LINK_CONNECTING = 3,  // an attempt's name lookup and connect are under way
};

struct ConnectionLink {
  int8_t state = LINK_UP;
  std::string reason;    // why it was lost, in the player's words
  int32_t attempts = 0;  // reconnect attempts made since it was lost
  uint32_t lostAt = 0;   // when the loss was noticed
  uint32_t nextAttemptAt = 0;
  // LINK_CONNECTING: the attempt's connection, not yet the game's.
  int32_t pendingConnection = 0;
  uint32_t loginSentAt = 0;  // LINK_LOGGING_IN: when LOGIN went out
  uint32_t lastHeardAt = 0;  // the last byte from the server
  // The server answers KEEPALIVE on this connection, so its silence means it
  // is gone; a server that never answers may simply have nothing to say.
  bool serverEchoes = false;
  // The player or a refused log-in asked to leave the game for the title
  // screen; the program carries it out between passes.
  bool titleRequested = false;
};

// The connection, the login and the program's own run state.
struct SessionState {
  std::string codeSection;
  int32_t serverConnection = 0;
  std::string serverHost = "127.0.0.1";
  // Neither is reset on reconnect or log-in: only a new run starts them over.
  int32_t sendSequence = 0;
  // Received bytes not yet cut into messages.
  FrameStream streamBuffer{SERVER_MESSAGE_LIMIT};
  bool chatOnlyMode = false;
  // "-small": the window at half size until the player picks another size.
  bool smallWindow = false;
  int32_t framesPerSecond = 60;
  int32_t frameDelayMs = 1000 / 60;
  // Drawing passes are due at frameAnchor + k * 1000 / framesPerSecond ms for
  // the k-th frame after the anchor (framesSinceAnchor), so the rate is the
  // frame rate exactly whatever each pass costs.
  uint32_t frameAnchor = 0;
  int32_t framesSinceAnchor = -1;  // -1: no anchor yet
  bool inGame = false;
  // A log-in was accepted in this run: from then on closing the window
  // anywhere keeps what the player changed.
  bool playedThisRun = false;
  bool inputOnlyPass = false;
  std::string userName;
  std::string password;
  std::string passwordFingerprint;  // never logged or shown
  // The account and password of the last log-in the server accepted (or as
  // read from the settings): the only password the settings remember, and
  // only under that account's name.
  std::string rememberedName, rememberedPassword;
  bool altMachineId = false;
  ConnectionLink link;
  // What the log-on screens wait for on the connection: LOGON_AWAIT_*.
  int32_t logonAwait = 0;
  uint32_t logonAwaitSince = 0;

  bool stepReady = true, attackReady = true, skillReady = true;
  int32_t lastMoveTime = 0;
  int32_t lastUpdateTime = 0;

  std::vector<Task> tasks;  // in order of registration

  // ReceiveMessages is running (it is not re-entered), and a handler asked it
  // to stop before the next message.
  bool dispatching = false;
  bool dispatchStopped = false;

  // The run plays a recorded journal back: nothing of it may reach the
  // player's own files (the chat log on disk, the settings).
  bool replaying = false;
  // The program (not a test of one module) runs: chat lines go to disk too.
  bool writesChatLog = false;
};

// What "./settings.ini" and "./ignorelist.ini" keep between runs (the user
// name and password lines excepted: they belong to the log-in, in session).
struct Preferences {
  std::array<std::string, 12> macros{};
  // Quick items 1..4 start on the first four slots, where a new character
  // carries its potions and bread.
  std::array<int32_t, 4> quickSlots{0, 1, 2, 3};
  std::string lastSkill;
  int32_t chatLines = 6;
  bool soundOn = true, musicOn = true, skyOn = true, nightOn = true;
  bool savePassword = false;
  bool autoRejectInvites = false;
  std::vector<std::string> ignoreList;

  // Kept in "./preferences.ini" (core/preferences.h): settings.ini keeps its
  // 26 lines, which other clients read too.
  int32_t musicVolume = 100, effectsVolume = 100;  // 0..100
  bool muted = false;
  bool chatLogToDisk = true;
  bool fullscreen = false;
  int32_t windowScale = 1;  // 1 or 2: the windowed picture's size
  // Lines of preferences.ini this client does not know, written back as read.
  std::vector<std::string> otherPreferenceLines;
};

// The state of the screens and panels during this run.
struct InterfaceState {
  std::string statusPage = "S";
  int32_t chatDisplayMode = 0;
  int32_t chatScroll = 0;
  int32_t currentMusic = 0;  // the music number loaded in sound slot 1
  bool invitePending = false;

  int32_t draggedSlot = -1;
  int32_t walkTargetX = -1, walkTargetY = -1;  // -1: no click-walk destination
  int32_t pointerX = 0, pointerY = 0;
  bool mouseCaptureToggle = true;

  // In-game input, as seen on the previous pass and across passes.
  bool leftWasDown = false, rightWasDown = false;
  bool skillKeyLatch = false;  // Tab already fired during this hold
  bool windowDragging = false;
  bool windowMaximised = false;
  bool fullscreenKeyLatch = false;  // Alt+Enter already acted during this hold
  bool menuOpen = false, skillMenuOpen = false;
  std::string chatLine;  // the chat input line being typed
  // Lines the player sent, oldest first (at most SENT_LINE_LIMIT), and which
  // of them the chat line shows: -1 when it shows what is being typed.
  std::vector<std::string> sentLines;
  int32_t recalledLine = -1;
  std::string gesture;  // the gesture being drawn; "" = none
  int32_t selectedSlot = 0;

  // Font numbers handed out by the platform at start-up; 0 = did not load.
  int32_t fontMain = 0;  // FONT_MAIN
  int32_t fontChat = 0;  // FONT_CHAT

  std::vector<ChatLine> chatLog;     // newest first
  std::vector<std::string> notices;  // newest first
  bool noticeAdded = false;
  std::vector<std::string> badWords;

  // Modal state flags; the main loop's input chain tests them in this order.
  bool passwordPromptOpen = false;
  bool textViewerOpen = false;
  bool invitePromptOpen = false;
  bool optionsOpen = false;
  bool playerInfoOpen = false;
  bool spritePickerOpen = false;
  bool guildPanelOpen = false;
  bool inventoryOpen = false;
  bool tradeOpen = false;
  bool questLogOpen = false;

  // Panel contents and selections.
  std::string viewerText;  // fields separated by chr(2); field 1 is the title
  int32_t viewerTop = 1;   // first field shown, counted from 1
  int32_t questTop = 0;
  std::string selectedQuest;
  std::string selectedMember;
  std::string passwordTyped;
  std::string passwordFirst, passwordSecond;  // fingerprints; "" = not yet entered
  // What a click on a guild of the "- Guilds -" viewer sends: 0 GUILD_INFO,
  // 1 GUILD_PICK_1, 2 GUILD_PICK_2, 3 GUILD_PICK_3.
  int8_t guildPickMode = 0;
  // The last left click released over the inventory grid, for double clicks.
  int32_t lastClickTime = 0;  // 0 = none
  int32_t lastClickSlot = -1;

  // Log-on screens: 0 intro, 1 log-on, 2 account creation, 3 credits.
  int32_t loginScreen = 0;
  // The log-on screens read the left button on their own, so that a press
  // left over from the game is not taken as a click there.
  bool logonLeftWasDown = false;
  // What a key on a log-on screen asked for; the log-on loop carries it out
  // after the screen's input.
  int32_t logonRequest = 0;             // LOGON_REQUEST_*
  std::string loginField = "username";  // "username", "password" or "password2"
  std::string passwordAgain;
  std::string logonStatus;
  std::vector<ClassEntry> classes;
  int32_t selectedClass = 0;

  // Typed characters, shared by every caller of KeyText.
  std::string heldKeys;     // unshifted characters already produced, one byte each
  std::string pendingText;  // produced during the current call
  bool backspaceHeld = false;
  int32_t backspaceTime = 0;
};

// What the drawing keeps between frames. Measuring text costs a width per
// prefix, so the last results are kept; the sprite picker turns on its own;
// the sky and the night are kept ready for their intensity, which changes
// seldom, so a frame only blends.
struct DrawState {
  TranslucentPicture sky, night;
  struct WrapMemo {  // line ends of the last wrapped text
    std::string text;
    int32_t maxWidth = -1;
    int32_t font = 0;
    std::vector<size_t> ends;
  } wrap;
  struct SplitMemo {  // where the last player description's first line ends
    std::string text;
    int32_t font = 0;
    size_t split = 0;
  } descriptionSplit;
  int32_t pickerTurnedAt = 0;
  int32_t pickerFacing = 0;
};

extern WorldState world;
extern SessionState session;
extern InterfaceState ui;
extern Preferences prefs;
extern DrawState drawState;

// The 12 sprites a guild may buy, in order.
constexpr std::array<int, 12> guildSprites{1, 2, 3, 4, 5, 9, 11, 12, 20, 27, 36, 43};

// Restores every default of the records above and of the sheet and picture
// tables, the button registry and the question answerers (lastMoveTime gets
// `now`). The program calls it once, before start-up; each test starts from it.
void ResetClientState(uint32_t now = 0);

}  // namespace arx
