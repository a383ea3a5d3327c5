// The update notice against a fake HTTP peer on loopback: what it asks, what
// it shows, what it keeps in ./updates.txt, and the peers it gives up on.
#include "net/update_notice.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless/headless.h"

namespace arx {
namespace {

namespace fs = std::filesystem;

constexpr const char* NOTICE_TITLE = "New Message from Quorbane.com";
// Ends with the blank line that separates head and body, so a test only has to append the body.
constexpr const char* OK_HEAD = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n\r\n";

// One connection on 127.0.0.1: reads the request, then plays `answer` with the
// connected socket; closes when the answer returns (unless it never does until
// the peer is destroyed).
class FakeWebPeer {
 public:
  using Answer = std::function<void(FakeWebPeer&, int socket)>;

  // Everything up to listen() runs before the constructor returns, so a client may connect at
  // once, even before the thread reaches accept().
  explicit FakeWebPeer(Answer answer) : answer_(std::move(answer)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 here, so the system picks a free one and getsockname() reads it back.
    // Tests running side by side therefore do not collide.
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 1);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~FakeWebPeer() {
    // The order matters. The flag ends answers that loop on Stopping(), the shutdown wakes an
    // accept() nobody connected to, and only after the join is the listener closed, as the thread
    // uses it until then.
    stop_ = true;
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
  }

  std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string Request() {
    // Waits until the answer has been played, so request_ is complete and no longer written to.
    // The empty thread put in its place gives the destructor something to join, since joining a
    // finished std::thread object twice throws.
    thread_.join();
    thread_ = std::thread([] {});
    return request_;
  }
  bool Stopping() const { return stop_; }

  static bool Send(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
      // May take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a connection closed by
      // the client into an error return; without it the signal would end the test program.
      const ssize_t n = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }

 private:
  void Serve() {
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) return;
    char chunk[4096];
    // A request may arrive in several pieces; the blank line marks its end. If the client closes
    // earlier, the answer is still played with whatever came.
    while (request_.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = recv(connection, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      request_.append(chunk, static_cast<size_t>(n));
    }
    answer_(*this, connection);
    close(connection);
  }

  Answer answer_;
  int listener_ = -1;
  int port_ = 0;
  // Atomic because the destructor sets it on the test's thread while the answer reads it on the
  // peer's.
  std::atomic<bool> stop_{false};
  std::string request_;
  std::thread thread_;
};

// Sends the bytes, then closes.
FakeWebPeer::Answer Replies(std::string bytes) {
  // The bytes are captured by copy, since the answer runs on the peer's thread after this function
  // has returned.
  return [bytes](FakeWebPeer&, int socket) { FakeWebPeer::Send(socket, bytes); };
}

// Sends the bytes and keeps the connection open, as a keep-alive server does.
FakeWebPeer::Answer RepliesAndStays(std::string bytes) {
  return [bytes](FakeWebPeer& peer, int socket) {
    FakeWebPeer::Send(socket, bytes);
    char byte;
    // recv() blocks while the client stays connected and silent, and returns 0 once it closes. The
    // peer therefore outlasts the client and never ends the answer itself.
    while (!peer.Stopping() && recv(socket, &byte, 1, 0) > 0) {
    }
  };
}

// Every test runs inside a temporary folder of its own, because the updates file is opened
// relative to the current one. Files left by other tests cannot influence the result.
class UpdateNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "arx-updates-XXXXXX").string();
    // mkdtemp() replaces the X characters in place, which is why it gets a writable string and why
    // folder_ is taken from it afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    oldFolder_ = fs::current_path();
    fs::current_path(folder_);
    backend_->Init();
  }
  void TearDown() override {
    // Leaves the folder before deleting it, so the process is not left in a directory that is
    // gone.
    fs::current_path(oldFolder_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Budgets small enough for a quick test; the rules are the same.
  static UpdateNoticeLimits Short() {
    UpdateNoticeLimits limits;
    limits.polls = 60;
    limits.quietPolls = 20;
    return limits;
  }

  void Run(const std::string& host, const UpdateNoticeLimits& limits = Short()) {
    // A new backend for every run, so Dialogs() holds the boxes of this start alone while the
    // updates file carries over, as it does between real starts.
    backend_ = CreateHeadless();
    backend_->Init();
    RunUpdateNotice(*backend_->platform().system, host, limits);
  }

  // The notice boxes shown (the terms-of-use box comes first every time).
  std::vector<std::string> Notices() const {
    std::vector<std::string> texts;
    const auto& dialogs = backend_->Dialogs();
    EXPECT_FALSE(dialogs.empty());
    // Starts at 1 to pass over the terms-of-use box; every later box must carry the notice title.
    for (size_t i = 1; i < dialogs.size(); ++i) {
      EXPECT_EQ(dialogs[i].title, NOTICE_TITLE);
      texts.push_back(dialogs[i].text);
    }
    return texts;
  }

  static std::string Updates() {
    // Binary mode keeps CR LF as stored. A missing file also reads as "", so tests that care about
    // the difference ask fs::exists() as well.
    std::ifstream in(UPDATES_FILE, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void SetUpdates(const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next Run reads it.
    std::ofstream(UPDATES_FILE, std::ios::binary) << text;
  }

  std::unique_ptr<HeadlessBackend> backend_ = CreateHeadless();
  fs::path folder_, oldFolder_;
};

TEST_F(UpdateNoticeTest, AsksWithTheFixedLinesAfterTheTermsOfUse) {
  FakeWebPeer peer(Replies(std::string(OK_HEAD) + "<updates>Hi</updates>"));
  Run(peer.Host());
  // Request() waits for the peer to finish, which makes this comparison complete. The Host line
  // includes the port.
  EXPECT_EQ(peer.Request(), "GET /updates.xml HTTP/1.1\r\nHost: " + peer.Host() +
                                "\r\nUser-Agent: AutoUpdate/1.0\r\n\r\n");
  const auto& terms = backend_->Dialogs().at(0);
  EXPECT_EQ(terms.title, "ALERT");
  std::vector<size_t> lengths;
  // Measures the lines one at a time: end - at is the length without the line end, and + 2 steps
  // over CR LF. Five lines must come out, the last one character longer than the others.
  for (size_t at = 0; at < terms.text.size();) {
    const size_t end = terms.text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
    lengths.push_back(end - at);
    at = end + 2;
  }
  EXPECT_EQ(lengths, (std::vector<size_t>{74, 74, 74, 74, 75}));
  EXPECT_EQ(terms.text.substr(0, 74), std::string(74, '*'));
  EXPECT_TRUE(terms.text.ends_with(std::string(75, '*') + "\r\n"));
}

TEST_F(UpdateNoticeTest, ANewMessageIsShownOnceAndKept) {
  // Both starts get the same answer. The first shows the message and stores it; the second finds
  // it in the file, shows nothing and leaves the file as it is.
  for (int start = 0; start < 2; ++start) {
    // A keep-alive server: the closing tag ends the answer.
    FakeWebPeer peer(RepliesAndStays(std::string(OK_HEAD) +
                                     "<p><updates>Server moved.\r\nSee you!</updates></p>"));
    Run(peer.Host());
    EXPECT_EQ(Notices(), start == 0 ? std::vector<std::string>{"Server moved.\r\nSee you!"}
                                    : std::vector<std::string>{});
    EXPECT_EQ(Updates(), "Server moved.\r\nSee you!");
  }
}

TEST_F(UpdateNoticeTest, AMessageLongerThanOneReadIsReadWhole) {
  std::string message;
  // Numbered lines make a lost, repeated or misplaced piece visible, which a run of equal
  // characters would hide.
  for (int i = 0; message.size() < 25000; ++i) message += "line " + std::to_string(i) + "\r\n";
  // Head and body in separate pieces, the body after a pause, with no closing
  // tag: the answer ends when the peer closes.
  FakeWebPeer peer([message](FakeWebPeer&, int socket) {
    FakeWebPeer::Send(socket, OK_HEAD);
    // The pause makes it likely that the client meets the head alone and has to wait for the body.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    FakeWebPeer::Send(socket, "<updates>" + message);
  });
  Run(peer.Host());
  EXPECT_EQ(Updates(), message);
  EXPECT_EQ(Notices(), std::vector<std::string>{message});
}

TEST_F(UpdateNoticeTest, AnAnswerWithoutTheTagEmptiesTheFileAndShowsAnEmptyBox) {
  // An old message in the file shows that it is really emptied. The empty message differs from
  // "Old news", so it counts as new and gets a box.
  SetUpdates("Old news");
  FakeWebPeer peer(Replies("HTTP/1.1 404 Not Found\r\n\r\nNot here"));
  Run(peer.Host());
  EXPECT_EQ(Updates(), "");
  EXPECT_TRUE(fs::exists(UPDATES_FILE));
  EXPECT_EQ(Notices(), std::vector<std::string>{""});
}

// Whether the client runs out of patience or of room, it must treat the answer as none at all: the
// old file stays and no box appears.
TEST_F(UpdateNoticeTest, PeersThatNeverFinishChangeNothing) {
  struct Case {
    const char* name;
    FakeWebPeer::Answer answer;
  };
  // The text alone is 1048577 characters, one more than 1 << 20. It is tried with and without the
  // closing tag, as a complete message of that size is refused too.
  const std::string big = std::string(OK_HEAD) + "<updates>" + std::string((1 << 20) + 1, 'x');
  const Case cases[] = {
      {"silent", RepliesAndStays("")},
      {"trickling",
       [](FakeWebPeer& peer, int socket) {
         FakeWebPeer::Send(socket, std::string(OK_HEAD) + "<updates>");
         // Something arrives every few milliseconds, so the connection never falls silent; the
         // client has to stop on its total budget. Send() then fails on the closed socket, or
         // Stopping() ends the loop.
         while (!peer.Stopping() && FakeWebPeer::Send(socket, "x"))
           std::this_thread::sleep_for(std::chrono::milliseconds(2));
       }},
      {"oversized", Replies(big + "</updates>")},
      {"oversized, no closing tag", Replies(big)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpdates("Old news");
    FakeWebPeer peer(c.answer);
    Run(peer.Host());
    EXPECT_EQ(Updates(), "Old news");
    EXPECT_EQ(Notices(), std::vector<std::string>{});
  }
}

TEST_F(UpdateNoticeTest, NoWebHostNoNotice) {
  // A port with nobody listening: the listener is closed at once.
  int port = 0;
  {
    // Used only to obtain a port that was free a moment ago; the end of this block closes its
    // listener.
    FakeWebPeer gone(Replies(""));
    port = std::stoi(gone.Host().substr(gone.Host().find(':') + 1));
    // Connecting and closing at once lets Serve() get past accept() and recv(), so the peer's
    // thread finishes by itself before the port is given up.
    const int knock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    connect(knock, reinterpret_cast<sockaddr*>(&address), sizeof address);
    close(knock);
  }
  // Three ways to have no host: a port where nobody listens, port 0, and a port that is not a
  // number. None may create the file, not even an empty one.
  for (const std::string host : {"127.0.0.1:" + std::to_string(port), std::string("127.0.0.1:0"),
                                 std::string("127.0.0.1:http")}) {
    Run(host);
    EXPECT_FALSE(fs::exists(UPDATES_FILE)) << host;
    EXPECT_EQ(Notices(), std::vector<std::string>{}) << host;
  }
}

// Covers the cutting alone, without a connection. The end tag is looked for after the start tag,
// so a stray one in front does no harm, and a missing one means the message runs to the end. With
// two messages the first counts, and without a start tag in lower case the result is empty.
TEST(UpdateMessageTest, TheMessageIsCutBetweenTheTags) {
  struct Case {
    const char* response;
    const char* message;
  };
  const Case cases[] = {
      {"head\r\n\r\n<updates>Hi</updates>tail", "Hi"},
      {"<updates>a</updates><updates>b</updates>", "a"},
      {"</updates><updates>after", "after"},
      {"<updates></updates>", ""},
      {"no tags at all", ""},
      {"<UPDATES>case matters</UPDATES>", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CutUpdateMessage(c.response), c.message) << c.response;
}

}  // namespace
}  // namespace arx
