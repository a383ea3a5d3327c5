#pragma once
// A client on the headless backend whose connections reach a scripted server:
// every Connect the client makes opens a socket pair, and the test holds the
// server's end. Replies can be queued to arrive as soon as a connection opens.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/framing.h"
#include "net/PacketConstants.h"
#include "platform/headless/headless.h"

namespace arx::test {

// What the client sent, decoded with the real decoder.
struct SentMessage {
  ToServer opcode{};
  bool sequenced = false;
  std::vector<std::string> fields;
};

class ScriptedServerTcp : public Tcp {
 public:
  ScriptedServerTcp(HeadlessBackend& backend, Tcp& real) : backend_(backend), real_(real) {}
  ~ScriptedServerTcp() override;

  int Connect(const std::string& host, int port) override;
  int BytesWaiting(int handle) override { return real_.BytesWaiting(handle); }
  int Receive(int handle, char* buffer, int capacity) override {
    return real_.Receive(handle, buffer, capacity);
  }
  bool Send(int handle, std::string_view bytes) override {
    return !failSends && real_.Send(handle, bytes);
  }
  void Close(int handle) override { real_.Close(handle); }

  // The next connects fail (handle 0) while set.
  bool refuse = false;
  // The client's sends fail (a write error) while set.
  bool failSends = false;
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
  int serverFd_ = -1;
  std::vector<int> oldFds_;
  FrameStream stream_;
};

// Forwards to the headless system and also writes message boxes and started
// programs to stderr, so that a death test can see them after the process
// ended.
class EchoingSystem : public System {
 public:
  explicit EchoingSystem(System& real) : real_(real) {}
  void MessageBox(const std::string& title, const std::string& text) override;
  bool AskYesNoBox(const std::string& title, const std::string& text) override {
    return real_.AskYesNoBox(title, text);
  }
  bool TextPrompt(const std::string& title, const std::string& message, const std::string& initial,
                  std::string& answer, bool masked) override {
    return real_.TextPrompt(title, message, initial, answer, masked);
  }
  void SetScreenSaver(bool enabled) override { real_.SetScreenSaver(enabled); }
  bool OpenAddress(const std::string& url) override { return real_.OpenAddress(url); }
  bool StartProgram(const std::string& path, const std::vector<std::string>& args) override;
  bool StartProgramWithEnvironment(const std::string& path, const std::vector<std::string>& args,
                                   const std::vector<std::string>& environment) override;
  uint32_t VolumeSerial() override { return real_.VolumeSerial(); }
  std::string ProfileFolder() override { return real_.ProfileFolder(); }
  int64_t FileCreationTime(const std::string& path) override {
    return real_.FileCreationTime(path);
  }
  int Random(int bound) override { return real_.Random(bound); }
  void StartThread(std::function<void()> body) override { real_.StartThread(std::move(body)); }

 private:
  System& real_;
};

class LogonTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Passes of the log-on loop.
  void Passes(int count);
  // A left click at a screen point, seen by the next pass.
  void ClickAt(int x, int y);
  // Types text (a..z, 0..9, space) one key per pass; upper case with Shift.
  void Type(std::string_view text);
  void Press(int code);  // a tap seen by the next pass, then the pass

  std::unique_ptr<HeadlessBackend> backend;
  std::unique_ptr<ScriptedServerTcp> server;
  std::unique_ptr<EchoingSystem> system;
};

}  // namespace arx::test
