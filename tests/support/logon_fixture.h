#pragma once
// A client on the headless backend in its log-on loop, whose connections
// reach the harness's scripted server.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless.h"
#include "support/harness.h"

namespace arx::test {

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
  bool StartProgram(const std::string& path, const std::vector<std::string>& args,
                    const std::string& workingFolder) override;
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

  HeadlessBackend* backend = nullptr;
  std::unique_ptr<ScriptedServerTcp> server;
  std::unique_ptr<EchoingSystem> system;

 private:
  std::optional<HeadlessClient> client_;
};

}  // namespace arx::test
