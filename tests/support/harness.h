#pragma once
// The one test harness every client fixture is built from:
// - PlatformScope swaps platform services in for one test and starts it from
//   a reset client state;
// - scripted input (keyboard, mouse, window) and a clock that only moves when
//   the test says so (FakeClock, in core_fakes.h);
// - the server's side: ScriptedServerTcp hands the test the far end of a
//   socket pair for every connection; FakeTcp (fake_tcp.h) delivers bytes in
//   chosen pieces where a test needs byte-exact reads;
// - what the client sent, decoded with the real Crypt decoder.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/framing.h"
#include "net/PacketConstants.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/core_fakes.h"
#include "support/fake_tcp.h"

namespace arx::test {

// Installs the services `change` sets on a copy of the current platform and
// resets the client state (lastMoveTime = `now`); on destruction puts the
// old services back and resets the client state again.
class PlatformScope {
 public:
  explicit PlatformScope(const std::function<void(Platform&)>& change, uint32_t now = 0);
  ~PlatformScope();
  PlatformScope(const PlatformScope&) = delete;
  PlatformScope& operator=(const PlatformScope&) = delete;

 private:
  Platform saved_;
};

// A client on the headless backend: the backend's services installed (with
// `change` applied to them) and the client state reset at the backend's
// time; on destruction the old services are back, the state reset again and
// the backend shut down.
class HeadlessClient {
 public:
  using Change = std::function<void(HeadlessBackend& backend, Platform& services)>;
  explicit HeadlessClient(const Change& change = {});
  ~HeadlessClient();
  HeadlessBackend& operator*() { return *backend; }
  HeadlessBackend* operator->() { return backend.get(); }

  std::unique_ptr<HeadlessBackend> backend;

 private:
  std::optional<PlatformScope> platform_;
};

// The fake clock and fonts installed, the client state reset, and the chat
// font numbered 1.
class FakeCorePlatform {
 public:
  FakeCorePlatform();
  FakeClock clock;
  FakeFonts fonts;

 private:
  PlatformScope platform_;
};

// Keys held and keys let go, as the test sets them; a release is seen once.
class ScriptedKeyboard : public Keyboard {
 public:
  std::set<int> held, released;
  void Poll() override {}
  bool Held(int code) override { return held.count(code) > 0; }
  bool Released(int code) override { return released.erase(code) > 0; }
};

class ScriptedMouse : public Mouse {
 public:
  int x = 0, y = 0, moveX = 0, moveY = 0;
  bool left = false, right = false;
  bool captured = true;
  void Poll() override {}
  int X() override { return x; }
  int Y() override { return y; }
  int MoveX() override { return moveX; }
  int MoveY() override { return moveY; }
  bool Held(MouseButton b) override {
    return b == MouseButton::Left ? left : b == MouseButton::Right ? right : false;
  }
  void SetPosition(int nx, int ny) override { x = nx, y = ny; }
  void Capture() override { captured = true; }
  void ReleaseCapture() override { captured = false; }
};

class ScriptedWindow : public Window {
 public:
  int x = 100, y = 50;
  bool maximised = false, minimised = false, fullscreen = false;
  int width = 800, height = 596;
  int screenWidth = 2560, screenHeight = 1440;  // 0: unknown
  bool Create(const WindowSpec&) override { return true; }
  void Show() override {}
  void Hide() override {}
  void Resize(int w, int h) override { width = w, height = h; }
  void SetFullscreen(bool on) override { fullscreen = on; }
  bool ScreenSize(int& w, int& h) override {
    w = screenWidth, h = screenHeight;
    return screenWidth > 0;
  }
  void Move(int nx, int ny) override { x = nx, y = ny; }
  void Position(int& ox, int& oy) override { ox = x, oy = y; }
  void Minimise() override { minimised = true; }
  void Maximise() override { maximised = true; }
  void Restore() override { maximised = false; }
  bool PollEvent(WindowEvent&) override { return false; }
};

// Answers the questions put to the player from queues given in advance, and
// records each question: a yes/no one as asked, a text one as `describe`
// writes it. An empty queue answers no, or "" (cancel).
class ScriptedAnswers {
 public:
  using Describe = std::function<std::string(std::string_view message, std::string_view defaultText,
                                             int32_t maxLength, bool digitsOnly)>;
  // Answers in place of the dialogs until ResetClientState.
  void Install(Describe describe);

  std::deque<bool> yes;
  std::deque<std::string> text;
  std::vector<std::string> asked;  // in order
};

// The scan code that types `c` (a..z and A..Z, 0..9, space, '-' and '_');
// fails the test for any other character.
int ScanCodeOf(char c);

// What the client sent, decoded with the real decoder.
struct SentMessage {
  ToServer opcode{};
  bool sequenced = false;
  std::vector<std::string> fields;
};

// The fields of a payload; none for an empty one.
std::vector<std::string> SplitFields(std::string_view payload);

// Whole frames as the client wrote them, one per entry, decoded in order; a
// frame that is not well formed fails the test and is left out.
std::vector<ClientMessage> DecodeSentFrames(const std::vector<std::string>& frames);

// Reads everything waiting on the server's end of a socket into `stream` and
// decodes each whole frame in it; a part frame waits for the next call.
std::vector<ClientMessage> ReadSentFrames(int serverFd, FrameStream& stream);

// "NAME", or "NAME a<separator>b..." with the fields of its payload.
std::string SentText(const ClientMessage& message, char separator);

// The client's connections reach a scripted server: every Connect opens a
// socket pair, and the test holds the server's end. Replies can be queued to
// arrive as soon as a connection opens.
class ScriptedServerTcp : public Tcp {
 public:
  ScriptedServerTcp(HeadlessBackend& backend, Tcp& real) : backend_(backend), real_(real) {}
  ~ScriptedServerTcp() override;

  int Connect(const std::string& host, int port) override;
  int StartConnect(const std::string& host, int port) override;
  Progress ConnectProgress(int handle) override;
  int BytesWaiting(int handle) override { return real_.BytesWaiting(handle); }
  int Receive(int handle, char* buffer, int capacity) override {
    return real_.Receive(handle, buffer, capacity);
  }
  bool Send(int handle, std::string_view bytes) override {
    return !failSends && real_.Send(handle, bytes);
  }
  void Close(int handle) override;

  // The next connects fail (handle 0) while set.
  bool refuse = false;
  // The client's sends fail (a write error) while set.
  bool failSends = false;
  // While set the server's host drops every packet: a connect hangs until
  // DROPPED_CONNECT_MS of (fake) time have passed and then fails.
  static constexpr int DROPPED_CONNECT_MS = 5000;
  bool dropPackets = false;
  int connectsGivenUp = 0;    // connects that hung until they failed
  int connectsCancelled = 0;  // closed while still hanging
  int connects = 0;
  std::string lastHost;
  int lastPort = 0;

  // Sent by the server on every connection as soon as it opens.
  void SendOnConnect(FromServer code, std::initializer_list<std::string_view> fields);
  void ClearOnConnect() { onConnect_.clear(); }
  // The server closes its end of the newest connection.
  void CloseConnection();
  // Sent now on the newest connection.
  void Send(FromServer code, std::initializer_list<std::string_view> fields);
  // Everything the client has sent on the newest connection since the last call.
  std::vector<SentMessage> Received();

 private:
  HeadlessBackend& backend_;
  Tcp& real_;
  std::vector<std::string> onConnect_;
  std::map<int, uint32_t> hanging_;  // handle -> when its connect began
  int nextHanging_ = 1 << 20;
  int serverFd_ = -1;
  std::vector<int> oldFds_;
  FrameStream stream_;
};

}  // namespace arx::test
