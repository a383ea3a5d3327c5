#include "support/logon_fixture.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "app/logon_loop.h"
#include "common/Crypt.h"
#include "core/ClientGlobals.h"
#include "core/GUIHandler.h"
#include "net/ClientLogon.h"
#include "platform/keys.h"

namespace arx::test {

namespace {

std::string ServerFrame(FromServer code, std::initializer_list<std::string_view> fields) {
  std::string body;
  bool first = true;
  for (std::string_view field : fields) {
    if (!first) body.push_back(FIELD_SEPARATOR);
    first = false;
    body.append(field);
  }
  return BuildFrame(static_cast<uint8_t>(code), body);
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    ASSERT_GT(n, 0) << std::strerror(errno);
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

std::vector<std::string> SplitFields(std::string_view payload) {
  std::vector<std::string> fields;
  if (payload.empty()) return fields;
  size_t start = 0;
  for (;;) {
    const size_t end = payload.find(FIELD_SEPARATOR, start);
    fields.emplace_back(payload.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return fields;
}

int ScanCodeOf(char c) {
  static constexpr std::string_view rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr int rowStart[] = {KEY_Q, KEY_A, KEY_Z};
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (int r = 0; r < 3; ++r)
    if (const size_t at = rows[r].find(c); at != std::string_view::npos)
      return rowStart[r] + static_cast<int>(at);
  if (c == '0') return KEY_0;
  if (c >= '1' && c <= '9') return KEY_1 + (c - '1');
  if (c == ' ') return KEY_SPACE;
  if (c == '_' || c == '-') return KEY_MINUS;
  ADD_FAILURE() << "no key for '" << c << "'";
  return 0;
}

}  // namespace

ScriptedServerTcp::~ScriptedServerTcp() {
  if (serverFd_ >= 0) ::close(serverFd_);
  for (int fd : oldFds_) ::close(fd);
}

int ScriptedServerTcp::Connect(const std::string& host, int port) {
  ++connects;
  lastHost = host;
  lastPort = port;
  if (refuse) return 0;
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) return 0;
  if (serverFd_ >= 0) oldFds_.push_back(serverFd_);
  serverFd_ = pair[1];
  stream_ = FrameStream{};
  for (const std::string& frame : onConnect_) WriteAll(serverFd_, frame);
  return backend_.AdoptSocket(pair[0]);
}

void ScriptedServerTcp::CloseConnection() {
  if (serverFd_ >= 0) ::close(serverFd_);
  serverFd_ = -1;
}

void ScriptedServerTcp::SendOnConnect(FromServer code,
                                      std::initializer_list<std::string_view> fields) {
  onConnect_.push_back(ServerFrame(code, fields));
}

void ScriptedServerTcp::Send(FromServer code, std::initializer_list<std::string_view> fields) {
  ASSERT_GE(serverFd_, 0) << "the client has not connected";
  WriteAll(serverFd_, ServerFrame(code, fields));
}

std::vector<SentMessage> ScriptedServerTcp::Received() {
  std::vector<SentMessage> out;
  if (serverFd_ < 0) return out;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::recv(serverFd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n <= 0) break;
    stream_.Append(std::string_view(buffer, static_cast<size_t>(n)));
  }
  Frame frame;
  while (stream_.Next(frame)) {
    ClientMessage decoded;
    EXPECT_TRUE(DecodeClientBody(frame.opcode, frame.payload, decoded));
    out.push_back(
        {static_cast<ToServer>(decoded.opcode), decoded.sequenced, SplitFields(decoded.payload)});
  }
  stream_.Compact();
  return out;
}

void EchoingSystem::MessageBox(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "[box %s: %s]\n", title.c_str(), text.c_str());
  real_.MessageBox(title, text);
}

bool EchoingSystem::StartProgram(const std::string& path, const std::vector<std::string>& args) {
  std::fprintf(stderr, "[start %s with %zu arguments]\n", path.c_str(), args.size());
  return real_.StartProgram(path, args);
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
  backend = CreateHeadless();
  ASSERT_TRUE(backend->Init());
  Platform platform = backend->platform();
  server = std::make_unique<ScriptedServerTcp>(*backend, *platform.tcp);
  platform.tcp = server.get();
  system = std::make_unique<EchoingSystem>(*platform.system);
  platform.system = system.get();
  SetPlatform(platform);
  ASSERT_TRUE(platform.screen->Open(SCREEN_WIDTH, SCREEN_HEIGHT));
  ResetClientState(backend->Now());
  ui.fontMain = platform.fonts->Load("Sylfaen", 10, true);
  ui.fontChat = platform.fonts->Load("Trebuchet MS", 10, true);
  ClearButtons();
  RegisterLogonButtons();
  BeginLogon();
}

void LogonTest::TearDown() {
  ClearButtons();
  ResetClientState();
  SetPlatform(Platform{});
  server.reset();
  system.reset();
  backend->Shutdown();
}

void LogonTest::Passes(int count) {
  for (int i = 0; i < count; ++i) LogonPass();
}

void LogonTest::ClickAt(int x, int y) {
  backend->MoveMouse(x, y);
  backend->Click(MouseButton::Left);
  Passes(2);
}

void LogonTest::Press(int code) {
  backend->Tap(code);
  Passes(2);
}

void LogonTest::Type(std::string_view text) {
  for (char c : text) {
    const bool shift = (c >= 'A' && c <= 'Z') || c == '_';
    if (shift) backend->KeyDown(KEY_LEFT_SHIFT);
    backend->Tap(ScanCodeOf(c));
    Passes(1);
    if (shift) backend->KeyUp(KEY_LEFT_SHIFT);
    Passes(1);
  }
}

}  // namespace arx::test
