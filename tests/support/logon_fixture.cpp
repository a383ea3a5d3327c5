/*
 * Starts a headless client whose log-on talks to a scripted server, and turns scripted clicks and
 * key taps into passes of the log-on loop. SetUp wraps the connection and system services while
 * the client is being built, then opens the screen, loads the fonts and begins the log-on. The
 * input helpers queue input on the backend and then run passes, without which the loop would not
 * see it.
 */
#include "support/logon_fixture.h"

#include <cstdio>

#include "app/logon_loop.h"
#include "core/ClientGlobals.h"
#include "core/GUIHandler.h"
#include "net/ClientLogon.h"
#include "platform/keys.h"

namespace arx::test {

void EchoingSystem::MessageBox(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "[box %s: %s]\n", title.c_str(), text.c_str());
  real_.MessageBox(title, text);
}

bool EchoingSystem::StartProgram(const std::string& path, const std::vector<std::string>& args,
                                 const std::string& workingFolder) {
  std::fprintf(stderr, "[start %s with %zu arguments in \"%s\"]\n", path.c_str(), args.size(),
               workingFolder.c_str());
  return real_.StartProgram(path, args, workingFolder);
}

bool EchoingSystem::StartProgramWithEnvironment(const std::string& path,
                                                const std::vector<std::string>& args,
                                                const std::vector<std::string>& environment) {
  // Only counts: the entries may hold secrets.
  std::fprintf(stderr, "[start %s with %zu arguments and %zu environment entries]\n", path.c_str(),
               args.size(), environment.size());
  return real_.StartProgramWithEnvironment(path, args, environment);
}

void LogonTest::SetUp() {
  // Each wrapper is built from the service it replaces, so it must be made before the platform's
  // pointer is turned to it.
  client_.emplace([this](HeadlessBackend& headless, Platform& p) {
    server = std::make_unique<ScriptedServerTcp>(headless, *p.tcp);
    p.tcp = server.get();
    system = std::make_unique<EchoingSystem>(*p.system);
    p.system = system.get();
  });
  backend = client_->backend.get();
  ASSERT_TRUE(Plat().screen->Open(SCREEN_WIDTH, SCREEN_HEIGHT));
  ui.fontMain = Plat().fonts->Load("Sylfaen", 10, true);
  ui.fontChat = Plat().fonts->Load("Trebuchet MS", 10, true);
  RegisterLogonButtons();
  BeginLogon();
}

void LogonTest::TearDown() {
  // The client goes first, as the hook in SetUp gave its platform raw pointers to both wrappers.
  client_.reset();
  server.reset();
  system.reset();
}

void LogonTest::Passes(int count) {
  for (int i = 0; i < count; ++i) LogonPass();
}

void LogonTest::ClickAt(int x, int y) {
  backend->MoveMouse(x, y);
  backend->Click(MouseButton::Left);
  Passes(3);  // held on two passes, let go on the third
}

void LogonTest::Press(int code) {
  backend->Tap(code);
  Passes(2);
}

void LogonTest::Type(std::string_view text) {
  for (char c : text) {
    // Capitals and the underscore need Shift held over the pass that sees the tap. Each character
    // takes two passes, so "Ab" runs four.
    const bool shift = (c >= 'A' && c <= 'Z') || c == '_';
    if (shift) backend->KeyDown(KEY_LEFT_SHIFT);
    backend->Tap(ScanCodeOf(c));
    Passes(1);
    if (shift) backend->KeyUp(KEY_LEFT_SHIFT);
    Passes(1);
  }
}

}  // namespace arx::test
