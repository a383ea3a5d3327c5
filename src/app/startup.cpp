/*
 * Brings the client from a started platform to a logged-in game in one fixed sequence: settings,
 * command line, window, fonts, pictures, sounds, tasks and buttons, then the log-on loop, which
 * holds the sequence until a login is accepted. Later steps rely on earlier ones, so the order
 * matters. Each step is named before it runs, so a crash report shows which one was under way.
 * EnterGame is also used after a return to the title screen.
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "app/journal.h"
#include "app/logon_loop.h"
#include "app/main.h"
#include "app/startup_tasks.h"
#include "common/preload.h"
#include "core/ClientGlobals.h"
#include "core/chat_log.h"
#include "core/map_store.h"
#include "core/questions.h"
#include "core/settings.h"
#include "core/startup_report.h"
#include "net/ClientLogon.h"
#include "net/web.h"
#include "platform/platform.h"
#include "render/assets.h"
#include "ui/ClientGUI.h"
#include "ui/window_mode.h"

namespace arx {

namespace {

const std::string WINDOW_TITLE = std::string(TITLE_AND_USAGE_NOTICE) + " 0.90.2SP - Build: 49";

bool SmallWindowRequested(int argc, char** argv) {
  // The length is checked first, since without arguments argv[1] is the closing null pointer.
  return argc >= 2 && argv[1] != nullptr && std::strcmp(argv[1], "-small") == 0;
}

void CentrePointer() {
  // The platform's pointer and the interface's own copy are set together, so that they agree
  // before the next mouse event.
  Plat().mouse->SetPosition(SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2);
  ui.pointerX = SCREEN_WIDTH / 2;
  ui.pointerY = SCREEN_HEIGHT / 2;
}

void LoadFonts() {
  struct FontRequest {
    const char* face;
    int32_t* slot;
  };
  const FontRequest requests[] = {{"Sylfaen", &ui.fontMain}, {"Trebuchet MS", &ui.fontChat}};
  for (const auto& request : requests) {
    *request.slot = Plat().fonts->Load(request.face, 10, true);
    // A slot of 0 means the font did not load; this is reported in the chat and start-up goes on
    // with the next font.
    if (*request.slot == 0)
      AddChatLine(std::string("Error loading font: ") + request.face, CHAT_ERROR);
  }
}

// A start-up step: its name for the crash report and the timing report.
void Step(const char* name) {
  SetCodeSection(name);
  ReportStartupStep(name);
}

}  // namespace

bool OpenGameWindow(bool small) {
  WindowSpec request;
  request.id = MAIN_WINDOW;
  // Chat-only mode gets a low window, 120 pixels high, with a border and a short title.
  if (session.chatOnlyMode) {
    request.width = SCREEN_WIDTH;
    request.height = 120;
    request.title = "Arx";
    request.borderless = false;
  } else {
    request.width = SCREEN_WIDTH;
    request.height = SCREEN_HEIGHT;
    request.title = WINDOW_TITLE;
    request.borderless = true;
  }
  if (!Plat().window->Create(request)) return false;
  if (!Plat().screen->Open(request.width, request.height)) return false;
  // Set before ApplyWindowMode, which takes no arguments and so has to find the mode in the
  // session. Chat-only mode overrules the request for a small window.
  session.smallWindow = small && !session.chatOnlyMode;
  ApplyWindowMode();
  return true;
}

void RunStartupSequence(int argc, char** argv) {
  Plat().system->SetScreenSaver(false);
  // The platform libraries are initialised by the backend at program entry;
  // the sections are still recorded for the crash report.
  for (const char* section : {"INIT_NETWORK", "INIT_SPRITE", "INIT_KEYBOARD", "INIT_MOUSE",
                              "INIT_SOUND", "INIT_DECODERS"})
    Step(section);
  // Set before the settings are loaded, so that it cannot overwrite a loaded value.
  prefs.chatLines = 6;
  std::remove("./packetlog.dat");
  BuildBadWords();

  Step("LOAD_SETTINGS");
  LoadSettingsForRun();
  session.writesChatLog = true;
  session.serverHost = "127.0.0.1";
  // Runs after the settings and the fixed values above, so that what it sets stands. It also comes
  // before the window opens, which depends on session.chatOnlyMode.
  ApplyCommandLine(argc, argv);

  Step("INIT_GAMEWINDOW");
  OpenGameWindow(SmallWindowRequested(argc, argv));
  ReportStartupStep((std::string("presenting: ") + Plat().screen->PresentMethod()).c_str());

  Step("LOAD_FONTS");
  LoadFonts();
  Plat().window->Show();

  Step("LOAD_GRAPHICS");
  // A missing sheet has already been reported in a message box.
  if (!LoadGraphics()) ExitWithoutSaving(1);
  Step("LOAD_SOUNDS");
  LoadSounds();
  // Only after both loads, since pictures and sounds alike are taken from the preloaded results.
  ForgetPreloaded();

  Step("START_TASKS");
  RegisterStartupTasks();

  RegisterLogonButtons();
  RegisterInterfaceButtons();
  InstallQuestionDialogs(AskYesNo, AskText);

  if (session.chatOnlyMode) ChatOnlyLogin();

  Step("CREATE_UPDATE_THREAD");
  Plat().system->StartThread([] { UpdateNoticeThread(0); });

  Step("INIT_CLEAR_MAP");
  ClearMapStore(true);
  CentrePointer();

  Step("INIT_LOGIN_LOOP");
  // Returns only once session.inGame is set, so EnterGame never runs before an accepted login.
  LogonLoop();
  EnterGame();
}

void EnterGame() {
  ui.chatDisplayMode = 1;
  // Resets the destination each time, so that a walk begun before a return to the title does not
  // carry on in the new game.
  ui.walkTargetX = -1;
  ui.walkTargetY = -1;
  CentrePointer();
}

}  // namespace arx
