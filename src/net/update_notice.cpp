/*
 * Shows the terms box, then fetches a short message from the web host and shows it if it differs
 * from the copy kept on disk. UpdateNoticeThread enters with the platform's System, and
 * RunUpdateNotice takes the steps in order: fetch, cut the text out of the raw response, compare,
 * save, show. The only state shared between threads is platformEnding, which EndUpdateNotice sets
 * and the notice thread reads before it opens a box.
 */
#include "net/update_notice.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/startup_report.h"
#include "core/web_host.h"
#include "net/web.h"
#include "platform/tcp_posix.h"

namespace arx {

namespace {

constexpr int READ_CHUNK = 10000;

constexpr std::string_view TERMS_LINES[] = {
    "**************************************************************************",
    "Arx is provided as it is, without warranty of any kind. By playing Arx you",
    "agree to the terms of use on the web host of its maker: play fair, use no ",
    "cheats or bots and respect the other players. Breaking them ends accounts.",
    "***************************************************************************",
};
static_assert(TERMS_LINES[0].size() == 74 && TERMS_LINES[1].size() == 74 &&
              TERMS_LINES[2].size() == 74 && TERMS_LINES[3].size() == 74 &&
              TERMS_LINES[4].size() == 75);

// Goes from false to true once and is not reset here; atomic because it is set and read on
// different threads.
std::atomic<bool> platformEnding{false};

std::string TermsOfUse() {
  std::string text;
  for (std::string_view line : TERMS_LINES) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// A file that cannot be opened reads as "", so on a first start an empty message counts as already
// shown.
std::string ReadWholeFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaced in one step, so a crash never leaves half a notice.
void WriteWholeFile(const char* path, const std::string& text) {
  const std::string temporary = std::string(path) + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Returning before the rename keeps the previous notice when the text could not be written.
    // The inner scope also closes the stream before the file is renamed.
    if (!out.flush()) return;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
}

}  // namespace

// For "a<updates>Hi</updates>b" the opening tag is found at 1 and is 9 long, so `rest` starts at
// 10 and the closing tag is found 2 into it, which leaves "Hi". Without a closing tag, find gives
// npos and substr keeps all of `rest`.
std::string CutUpdateMessage(std::string_view response) {
  constexpr std::string_view OPEN = "<updates>", CLOSE = "</updates>";
  const size_t open = response.find(OPEN);
  if (open == std::string_view::npos) return "";
  const std::string_view rest = response.substr(open + OPEN.size());
  return std::string(rest.substr(0, rest.find(CLOSE)));
}

std::optional<std::string> FetchUpdates(const std::string& webHost,
                                        const UpdateNoticeLimits& limits) {
  const WebEndpoint endpoint = ParseWebHost(webHost);
  if (endpoint.port == 0) return std::nullopt;
  // With the defaults 1000 * 10 ms, so 10 s. It serves as the connection's timeout and again as
  // the read deadline, which starts only after the request was sent.
  const auto budget = std::chrono::milliseconds(int64_t{limits.polls} * limits.pollMs);
  // A connection of our own: the game's TCP service belongs to the main thread
  // and goes away at shutdown, which this thread must not hold up.
  PosixTcp tcp(static_cast<int>(budget.count()));
  const int connection = tcp.Connect(endpoint.host, endpoint.port);
  if (connection < 1) return std::nullopt;
  const std::string request =
      "GET /updates.xml HTTP/1.1\r\nHost: " + webHost + "\r\nUser-Agent: AutoUpdate/1.0\r\n\r\n";
  if (!tcp.Send(connection, request)) return std::nullopt;

  const auto deadline = std::chrono::steady_clock::now() + budget;
  std::string response;
  char chunk[READ_CHUNK];
  int quiet = 0;
  bool complete = false;
  while (!complete && std::chrono::steady_clock::now() < deadline) {
    const int waiting = tcp.BytesWaiting(connection);
    if (waiting == 0) {
      // Empty polls count only once something has arrived, and every chunk sets the count back to
      // 0. With the defaults, 50 polls of 10 ms end the answer after about half a second of
      // silence.
      if (!response.empty() && ++quiet >= limits.quietPolls) complete = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(limits.pollMs));
      continue;
    }
    const int n = waiting < 0 ? 0 : tcp.Receive(connection, chunk, READ_CHUNK);
    if (n <= 0) {
      complete = true;  // the peer closed the connection
      break;
    }
    quiet = 0;
    response.append(chunk, static_cast<size_t>(n));
    if (response.size() > limits.maxResponse) return std::nullopt;
    // Searches everything received so far, not just the new chunk, because a tag can be split
    // between two chunks.
    const size_t open = response.find("<updates>");
    if (open != std::string::npos && response.find("</updates>", open) != std::string::npos)
      complete = true;
  }
  tcp.Close(connection);
  if (!complete) return std::nullopt;
  return response;
}

void RunUpdateNotice(System& system, const std::string& webHost, const UpdateNoticeLimits& limits) {
  if (platformEnding) return;
  ReportStartupStep("terms box asked for");
  system.MessageBox("ALERT", TermsOfUse());
  const std::optional<std::string> response = FetchUpdates(webHost, limits);
  if (!response) return;
  const std::string message = CutUpdateMessage(*response);
  if (message == ReadWholeFile(UPDATES_FILE)) return;
  WriteWholeFile(UPDATES_FILE, message);
  // The flag is read again because the fetch may have taken seconds, during which shutdown can
  // have begun.
  if (!platformEnding) system.MessageBox("New Message from Quorbane.com", message);
}

// Only raises the flag: it neither waits for the thread nor interrupts a fetch in progress.
void EndUpdateNotice() { platformEnding = true; }

void UpdateNoticeThread(int) {
  System* system = Plat().system;
  if (system != nullptr) RunUpdateNotice(*system, WebHost());
}

}  // namespace arx
