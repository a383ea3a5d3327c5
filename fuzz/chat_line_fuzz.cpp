// Chat lines of any bytes: a macro or a stored answer may hold what the
// keyboard never types. Each input is one submitted line (up to the first
// newline) and the answers to the questions its command asks (the further
// lines); the first byte says whether the player is a game master. Whatever
// is sent must decode, and no field may carry a byte that frames messages.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "common/framing.h"
#include "core/ClientGlobals.h"
#include "core/chat_log.h"
#include "core/questions.h"
#include "platform/headless/headless.h"
#include "support/fake_tcp.h"
#include "ui/chat_line.h"

namespace {

struct Harness {
  std::unique_ptr<arx::HeadlessBackend> backend = arx::CreateHeadless();
  arx::test::FakeTcp tcp;
  std::deque<std::string> answers;
  std::filesystem::path folder;

  Harness() {
    backend->Init();
    arx::Platform platform = backend->platform();
    platform.tcp = &tcp;
    arx::SetPlatform(platform);
    // Commands write their files (settings, ignore list, the map editor)
    // into the working folder: keep them out of the caller's.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "arx-chat-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) std::abort();
    folder = pattern;
  }
  // Again after each reset, which removes the answerers.
  void AnswerFromScript() {
    arx::AnswerQuestionsWith(
        [this](std::string_view) { return !Next().empty(); },
        [this](std::string_view, std::string_view, int32_t, bool) { return Next(); });
  }
  ~Harness() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::string Next() {
    if (answers.empty()) return {};
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

void CheckSent(const std::string& frame) {
  arx::ClientMessage message;
  if (frame.size() < 3 ||
      !arx::DecodeClientBody(static_cast<uint8_t>(frame[1]),
                             std::string_view(frame).substr(2, frame.size() - 3), message))
    std::abort();
  for (char c : message.payload)
    if (c == '\0' || c == '\x01' || c == '\x03') std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness harness;
  arx::ResetClientState();
  harness.AnswerFromScript();
  arx::BuildBadWords();
  harness.tcp = arx::test::FakeTcp{};
  harness.answers.clear();
  arx::session.serverConnection = arx::test::FakeTcp::HANDLE;
  if (size == 0) return 0;

  arx::session.userName = "Me";
  arx::Character own;
  own.name = "Me";
  own.kind = static_cast<int8_t>(data[0] & 1 ? 6 : 0);
  arx::world.characters.push_back(own);
  arx::world.playerIndex = 0;
  arx::world.inventory[0] = {true, 1, "Short Sword +1"};
  arx::world.skills = {{"Fire Bolt", 1, ""}};
  arx::world.lastTellTarget = "Ann";

  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  size_t at = rest.find('\n');
  arx::ui.chatLine = std::string(rest.substr(0, at));
  while (at != std::string_view::npos) {
    const size_t next = rest.find('\n', at + 1);
    harness.answers.emplace_back(
        rest.substr(at + 1, next == std::string_view::npos ? next : next - at - 1));
    at = next;
  }
  arx::SubmitChatLine();
  if (!arx::ui.chatLine.empty()) std::abort();
  for (const std::string& frame : harness.tcp.sent) CheckSent(frame);
  return 0;
}
