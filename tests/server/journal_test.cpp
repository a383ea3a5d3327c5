// A session journal of a scripted play against the stand-in server (log in,
// walk, chat, a screenshot, fight a slime) replayed by the real client
// program: the same frames second by second, and not a byte of the password
// or its fingerprint in the journal.
#include "app/journal.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/journal_stream.h"
#include "app/main.h"
#include "common/framing.h"
#include "common/password_fingerprint.h"
#include "core/ClientGlobals.h"
#include "core/logon.h"
#include "lib/generator.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "render/assets_test_folder.h"
#include "server/life_fixture.h"

namespace arx::server::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* NAME = "Journey";
constexpr const char* PASSWORD = "Sesame42";
constexpr uint32_t PLAY_LIMIT_MS = 120000;  // of the client's own (fake) time

// The headless platform with the game's port mapped onto the test server's.
class PortBackend : public Backend {
 public:
  explicit PortBackend(int port) : port_(port), headless(CreateHeadless()) {}
  bool Init() override {
    if (!headless->Init()) return false;
    platform_ = headless->platform();
    tcp_.inner = platform_.tcp;
    tcp_.port = port_;
    platform_.tcp = &tcp_;
    return true;
  }
  void Shutdown() override { headless->Shutdown(); }
  Platform& platform() override { return platform_; }

 private:
  struct MappedTcp : Tcp {
    Tcp* inner = nullptr;
    int port = 0;
    int Connect(const std::string& host, int p) override {
      return inner->Connect(host, p == SERVER_PORT ? port : p);
    }
    int BytesWaiting(int h) override { return inner->BytesWaiting(h); }
    int Receive(int h, char* b, int c) override { return inner->Receive(h, b, c); }
    bool Send(int h, std::string_view bytes) override { return inner->Send(h, bytes); }
    void Close(int h) override { inner->Close(h); }
  };
  int port_;
  MappedTcp tcp_;
  Platform platform_;

 public:
  std::unique_ptr<HeadlessBackend> headless;
};

// The player's hands: one step at a time, each once its condition holds and
// at least `gap` ms of the client's time after the previous one.
class Script {
 public:
  struct Step {
    std::function<bool()> ready;
    std::function<void(HeadlessBackend&)> act;
    uint32_t gap = 60;
  };
  void Add(std::function<bool()> ready, std::function<void(HeadlessBackend&)> act,
           uint32_t gap = 60) {
    steps_.push_back({std::move(ready), std::move(act), gap});
  }
  void Tap(int key) {
    Add([] { return true; }, [key](HeadlessBackend& b) { b.Tap(key); });
  }
  void Type(const std::string& text) {
    for (char c : text) {
      const bool upper = c >= 'A' && c <= 'Z';
      const int key = KeyOf(static_cast<char>(upper ? c - 'A' + 'a' : c));
      Add([] { return true; },
          [key, upper](HeadlessBackend& b) {
            if (upper) b.KeyDown(KEY_LEFT_SHIFT);
            b.KeyDown(key);
          });
      Add([] { return true; },
          [key, upper](HeadlessBackend& b) {
            b.KeyUp(key);
            if (upper) b.KeyUp(KEY_LEFT_SHIFT);
          });
    }
  }
  void Hold(int key, uint32_t ms) {
    Add([] { return true; }, [key](HeadlessBackend& b) { b.KeyDown(key); });
    Add([] { return true; }, [key](HeadlessBackend& b) { b.KeyUp(key); }, ms);
  }
  void Wait(uint32_t ms) {
    Add([] { return true; }, [](HeadlessBackend&) {}, ms);
  }
  void Click(int x, int y) {
    Add([] { return true; },
        [x, y](HeadlessBackend& b) {
          b.MoveMouse(x, y);
          b.Click(MouseButton::Left);
        });
  }
  void Run(HeadlessBackend& backend, uint32_t now) {
    if (started_ == 0) started_ = last_ = now;
    if (now - started_ > PLAY_LIMIT_MS) {
      backend.PushClose();
      return;
    }
    if (steps_.empty() || now - last_ < steps_.front().gap || !steps_.front().ready()) return;
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step.act(backend);
    last_ = now;
  }

 private:
  static int KeyOf(char c) {
    static const std::string ROW1 = "1234567890", ROW2 = "qwertyuiop", ROW3 = "asdfghjkl",
                             ROW4 = "zxcvbnm";
    if (auto at = ROW1.find(c); at != std::string::npos) return KEY_1 + static_cast<int>(at);
    if (auto at = ROW2.find(c); at != std::string::npos) return KEY_Q + static_cast<int>(at);
    if (auto at = ROW3.find(c); at != std::string::npos) return KEY_A + static_cast<int>(at);
    if (auto at = ROW4.find(c); at != std::string::npos) return KEY_Z + static_cast<int>(at);
    return KEY_SPACE;
  }
  std::deque<Step> steps_;
  uint32_t started_ = 0, last_ = 0;
};

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

std::string Decompressed(const fs::path& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  std::string out;
  if (file == nullptr) return out;
  char buffer[65536];
  int n = 0;
  while ((n = gzread(file, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
  gzclose(file);
  return out;
}

struct KeyChange {
  int code;
  bool down;
};

// The key changes a journal holds, one list per poll of the keyboard. Every
// record is a tag and one integer, except these few, whose layouts are read
// here as the client writes them.
std::vector<std::vector<KeyChange>> RecordedKeys(const fs::path& path) {
  std::vector<std::vector<KeyChange>> keys;
  JournalReader r;
  if (!r.Open(path.string())) return keys;
  r.Bytes();  // the journal's mark
  bool receivedBytesNext = false, promptAnswerNext = false;
  char tag = 0;
  while (!r.Failed() && r.Next(tag)) {
    if (tag == 'k') {
      const int64_t count = r.Int();
      keys.emplace_back();
      for (int64_t i = 0; i < count && !r.Failed(); ++i) {
        const int64_t v = r.Int();
        keys.back().push_back({static_cast<int>(v / 2), (v & 1) != 0});
      }
    } else if (tag == 'H') {
      r.Int();
      r.Bytes();
      r.Bytes();
      r.Bytes();
      r.Int();
    } else if (tag == 'R') {
      if (receivedBytesNext) {
        r.Bytes();
        receivedBytesNext = false;
      } else {
        receivedBytesNext = r.Int() > 0;
      }
    } else if (tag == 'P') {
      if (promptAnswerNext)
        r.Bytes();
      else
        r.Int();
      promptAnswerNext = !promptAnswerNext;
    } else {
      r.Int();
    }
  }
  EXPECT_FALSE(r.Failed());
  return keys;
}

std::vector<std::string> HashLines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("second ")) lines.push_back(line);
  return lines;
}

// Waits for the child with a generous deadline; its exit status, or -1.
int WaitFor(pid_t child, const std::function<void()>& meanwhile) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child)
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    meanwhile();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return -1;
}

class JournalPlayTest : public LifeTest {
 protected:
  // Records the scripted play in a child process (the client ends the
  // process when it quits); its output goes to `out`.
  int Record(const fs::path& journal, const fs::path& out) {
    const int port = server->port();
    const pid_t child = fork();
    if (child == 0) {
      std::freopen(out.c_str(), "w", stdout);
      PortBackend backend(port);
      Script script;
      script.Add([] { return ui.loginScreen == LOGIN_SCREEN_INTRO; },
                 [](HeadlessBackend& b) {
                   b.MoveMouse(100, 360);
                   b.Click(MouseButton::Left);
                 },
                 1000);
      script.Add([] { return ui.loginScreen == LOGIN_SCREEN_LOGON; }, [](HeadlessBackend&) {});
      script.Click(450, 172);
      script.Type(NAME);
      script.Tap(KEY_TAB);
      script.Type(PASSWORD);
      script.Tap(KEY_ENTER);
      script.Add([] { return session.inGame && world.player() != nullptr; },
                 [](HeadlessBackend&) {}, 1000);
      // One step right and back (a short press is one step), then up into
      // the opening of the slime's pocket, facing it.
      for (int key : {KEY_RIGHT, KEY_LEFT, KEY_UP}) {
        script.Hold(key, 100);
        script.Wait(700);
      }
      script.Type("hello there");
      script.Tap(KEY_ENTER);
      // Its name is chosen by the time and the files already there, which a
      // replay in this folder finds: both come from the journal.
      script.Tap(KEY_PRINT_SCREEN);
      script.Hold(KEY_LEFT_CTRL, 2500);
      script.Wait(1500);
      script.Add([] { return true; }, [](HeadlessBackend& b) { b.PushClose(); });
      backend.headless->OnSleep(
          [&backend, &script](uint32_t now) { script.Run(*backend.headless, now); });
      std::string path = journal.string();
      char program[] = "arx", record[] = "--record";
      char* argv[] = {program, record, path.data(), nullptr};
      std::exit(RunClient(backend, 3, argv));
    }
    // The arena's clock moves only when told to: keep it near real time.
    return WaitFor(child, [this] { Tick(10); });
  }
};

TEST_F(JournalPlayTest, ARecordedPlayReplaysToTheSameFramesWithoutThePassword) {
  Create(NAME, PasswordFingerprint(PASSWORD), WARRIOR);
  PlaceAccount(NAME, 4, 10, 12);  // below the green slime's pocket
  test::GameFolder game;
  datagen::GeneratorOptions pictures;
  pictures.sounds = pictures.maps = false;
  std::string error;
  ASSERT_TRUE(datagen::WriteWorld(game.Root().string(), pictures, error)) << error;
  fs::copy(folder + "/maps", game.Root() / "Server" / "maps");
  const fs::path journal = game.Root() / "play.journal";
  const fs::path recorded = game.Root() / "record.out";

  ASSERT_EQ(Record(journal, recorded), 0);
  const std::vector<std::string> recordedHashes = HashLines(Read(recorded));
  // The play lasts several seconds of the client's time.
  ASSERT_GE(recordedHashes.size(), 8u) << Read(recorded);

  const fs::path replayed = game.Root() / "replay.out";
  const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                              std::string(ARX_BINARY_DIR) + "/arx' --replay '" + journal.string() +
                              "' --frame 3 > '" + replayed.string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << Read(replayed);
  EXPECT_EQ(HashLines(Read(replayed)), recordedHashes) << Read(replayed);
  Image frame;
  EXPECT_TRUE(LoadPng("replay-second-0003.png", frame));

  const std::string content = Decompressed(journal);
  ASSERT_FALSE(content.empty());
  EXPECT_NE(content.find(NAME), std::string::npos);  // as the server says it
  EXPECT_EQ(content.find(PASSWORD), std::string::npos);
  EXPECT_EQ(content.find(PasswordFingerprint(PASSWORD)), std::string::npos);
  EXPECT_EQ(content.find(PasswordFingerprint(PASSWORD).substr(2)), std::string::npos);

  // The password's characters are stand-ins in the journal, all typed
  // alike: Shift never reads as down while one goes down, though "S" was
  // typed with it. The user name's "J" still shows its Shift.
  bool shift = false, shiftedJ = false;
  int standIns = 0;
  const int typed = static_cast<int>(std::strlen(PASSWORD));
  for (const std::vector<KeyChange>& poll : RecordedKeys(journal)) {
    // Keys that change in one poll change together: a press counts as
    // shifted when Shift was down before the poll or after it.
    bool shiftAfter = shift;
    for (const KeyChange& k : poll)
      if (k.code == KEY_LEFT_SHIFT || k.code == KEY_RIGHT_SHIFT) shiftAfter = k.down;
    const bool shifted = shift || shiftAfter;
    shift = shiftAfter;
    for (const KeyChange& k : poll) {
      if (!k.down || k.code == KEY_LEFT_SHIFT || k.code == KEY_RIGHT_SHIFT) continue;
      if (k.code == KEY_X && standIns == 0) standIns = 1;  // the first stand-in
      if (standIns == 0 && k.code == KEY_J && shifted) shiftedJ = true;
      if (standIns == 0 || standIns > typed) continue;
      EXPECT_FALSE(shifted) << "Shift recorded with the password's character " << standIns;
      ++standIns;
    }
  }
  EXPECT_TRUE(shiftedJ);
  EXPECT_EQ(standIns, typed + 1);
}

}  // namespace
}  // namespace arx::server::testing
