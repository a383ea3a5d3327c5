#pragma once
// The game input fixture with what the chat line needs besides: the questions
// of the slash commands answered from a script, a system service that records
// opened addresses and started programs, and the sent messages with their
// fields kept apart ("NAME a|b").

#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game_input_fixture.h"
#include "ui/chat_line.h"

namespace arx::test {

class RecordingSystem : public System {
 public:
  struct Started {
    std::string path;
    std::vector<std::string> args, environment;
    std::string workingFolder;
  };
  std::vector<std::string> addresses;
  std::vector<Started> started;

  void MessageBox(const std::string&, const std::string&) override {}
  bool AskYesNoBox(const std::string&, const std::string&) override { return false; }
  bool TextPrompt(const std::string&, const std::string&, const std::string&, std::string&,
                  bool) override {
    return false;
  }
  void SetScreenSaver(bool) override {}
  bool OpenAddress(const std::string& url) override {
    addresses.push_back(url);
    return true;
  }
  bool StartProgram(const std::string& path, const std::vector<std::string>& args,
                    const std::string& workingFolder) override {
    started.push_back({path, args, {}, workingFolder});
    return true;
  }
  bool StartProgramWithEnvironment(const std::string& path, const std::vector<std::string>& args,
                                   const std::vector<std::string>& environment) override {
    started.push_back({path, args, environment});
    return true;
  }
  uint32_t VolumeSerial() override { return 0; }
  std::string ProfileFolder() override { return "."; }
  int64_t FileCreationTime(const std::string&) override { return 0; }
  int Random(int) override { return 0; }
  void StartThread(std::function<void()>) override {}
};

class ChatLineTest : public GameInputTest {
 public:
  void SetUp() override {
    GameInputTest::SetUp();
    // Some commands write files into the working folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "arx-chat-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    oldFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    system = RecordingSystem{};
    Platform p = Plat();
    p.system = &system;
    SetPlatform(p);
    answers_.Install([](std::string_view message, std::string_view defaultText, int32_t maxLength,
                        bool digitsOnly) {
      return std::string(message) + "|" + std::string(defaultText) + "|" +
             std::to_string(maxLength) + "|" + (digitsOnly ? "digits" : "any");
    });
  }
  void TearDown() override {
    std::filesystem::current_path(oldFolder_);
    std::filesystem::remove_all(folder);
    GameInputTest::TearDown();
  }

  // The player submits `line` as it stands on the chat line.
  void Submit(std::string_view line) {
    ui.chatLine = line;
    SubmitChatLine();
  }

  // Messages sent so far, each "NAME" or "NAME field|field|...".
  std::vector<std::string> Fields() { return SentWith('|'); }

  // The newest chat-log line as "text @colour"; "" when the log is empty.
  std::string LastChatLine() const {
    if (ui.chatLog.empty()) return "";
    return ui.chatLog.front().text + " @" + std::to_string(ui.chatLog.front().colour);
  }

 private:
  ScriptedAnswers answers_;
  std::filesystem::path oldFolder_;

 public:
  RecordingSystem system;
  std::deque<bool>& yesAnswers = answers_.yes;
  std::deque<std::string>& textAnswers = answers_.text;
  std::vector<std::string>& asked = answers_.asked;  // text questions with their arguments
  std::filesystem::path folder;                      // the working folder during the test
};

}  // namespace arx::test
