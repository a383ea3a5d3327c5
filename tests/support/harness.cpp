/*
 * Supplies the parts client tests are built from: services swapped in for a scope, queued answers
 * in place of dialogs, and a server played by the test. For each connection that opens,
 * ScriptedServerTcp keeps one end of a socket pair and hands the other to the backend, so the
 * client reads and writes a real socket. What it sends comes back through a FrameStream and the
 * decoder, and is split into fields. Each scope restores what it found, so nested ones must end in
 * reverse order.
 */
#include "support/harness.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/ClientGlobals.h"
#include "core/questions.h"
#include "platform/keys.h"

namespace arx::test {

namespace {

std::string ServerFrame(FromServer code, std::initializer_list<std::string_view> fields) {
  std::string body;
  bool first = true;
  for (std::string_view field : fields) {
    // A flag rather than a test for an empty body, so that an empty first field still gets its
    // separator: "" and "a" become separator, then "a".
    if (!first) body.push_back(FIELD_SEPARATOR);
    first = false;
    body.append(field);
  }
  return BuildFrame(static_cast<uint8_t>(code), body);
}

void WriteAll(int fd, std::string_view bytes) {
  // send may take only part of the bytes, so go on with the rest until none are left.
  while (!bytes.empty()) {
    // A client that has closed its end fails the test, not the whole run.
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    // A failed assertion leaves only this helper; the caller carries on.
    ASSERT_GT(n, 0) << std::strerror(errno);
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

PlatformScope::PlatformScope(const std::function<void(Platform&)>& change, uint32_t now)
    : saved_(Plat()) {
  Platform platform = saved_;
  change(platform);
  SetPlatform(platform);
  ResetClientState(now);
}

PlatformScope::~PlatformScope() {
  SetPlatform(saved_);
  ResetClientState();
}

HeadlessClient::HeadlessClient(const Change& change) : backend(CreateHeadless()) {
  EXPECT_TRUE(backend->Init());
  platform_.emplace(
      [&](Platform& p) {
        p = backend->platform();
        if (change) change(*backend, p);
      },
      backend->Now());
}

HeadlessClient::~HeadlessClient() {
  // Put the old services back while the backend still runs, and only then shut it down.
  platform_.reset();
  backend->Shutdown();
}

// The clock and fonts are declared before the scope, so they exist when their addresses are
// installed and outlive it on destruction.
FakeCorePlatform::FakeCorePlatform()
    : platform_(
          [this](Platform& p) {
            p.clock = &clock;
            p.fonts = &fonts;
          },
          clock.now) {
  ui.fontChat = 1;
}

void ScriptedAnswers::Install(Describe describe) {
  // Clears answers queued earlier, so fill the queues after this call. The callbacks keep this, so
  // the object must live until they are replaced or reset.
  yes.clear();
  text.clear();
  asked.clear();
  AnswerQuestionsWith(
      [this](std::string_view question) {
        asked.emplace_back(question);
        if (yes.empty()) return false;
        const bool answer = yes.front();
        yes.pop_front();
        return answer;
      },
      [this, describe = std::move(describe)](std::string_view message, std::string_view defaultText,
                                             int32_t maxLength, bool digitsOnly) {
        asked.push_back(describe(message, defaultText, maxLength, digitsOnly));
        if (text.empty()) return std::string();
        std::string answer = text.front();
        text.pop_front();
        return answer;
      });
}

int ScanCodeOf(char c) {
  static constexpr std::string_view ROWS[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr int ROW_START[] = {KEY_Q, KEY_A, KEY_Z};
  // Capitals map to the same key as small letters; no Shift is involved.
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (int r = 0; r < 3; ++r)
    if (const size_t at = ROWS[r].find(c); at != std::string_view::npos)
      return ROW_START[r] + static_cast<int>(at);
  if (c == '0') return KEY_0;
  if (c >= '1' && c <= '9') return KEY_1 + (c - '1');
  if (c == ' ') return KEY_SPACE;
  if (c == '_' || c == '-') return KEY_MINUS;
  ADD_FAILURE() << "no key for '" << c << "'";
  return 0;
}

std::vector<std::string> SplitFields(std::string_view payload) {
  std::vector<std::string> fields;
  if (payload.empty()) return fields;
  size_t start = 0;
  for (;;) {
    const size_t end = payload.find(FIELD_SEPARATOR, start);
    // On the last field end is npos, and substr cuts the oversized length to what is left. Empty
    // fields are kept, so a trailing separator adds an empty one.
    fields.emplace_back(payload.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return fields;
}

std::vector<ClientMessage> DecodeSentFrames(const std::vector<std::string>& frames) {
  std::vector<ClientMessage> out;
  for (const std::string& frame : frames) {
    // The shortest frame is start, opcode and end. The payload begins at index 2 and is three
    // bytes shorter than the frame, so a 5-byte frame carries 2.
    const bool framed =
        frame.size() >= 3 && frame.front() == FRAME_START && frame.back() == FRAME_END;
    EXPECT_TRUE(framed) << "not a frame";
    if (!framed) continue;
    ClientMessage message;
    EXPECT_TRUE(DecodeClientBody(static_cast<uint8_t>(frame[1]),
                                 std::string_view(frame).substr(2, frame.size() - 3), message))
        << "body does not decode";
    out.push_back(message);
  }
  return out;
}

std::vector<ClientMessage> ReadSentFrames(int serverFd, FrameStream& stream) {
  char buffer[4096];
  for (;;) {
    // Never blocks: with nothing waiting recv returns -1, with the client's end closed 0, and both
    // end the loop.
    const ssize_t n = ::recv(serverFd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n <= 0) break;
    stream.Append(std::string_view(buffer, static_cast<size_t>(n)));
  }
  std::vector<ClientMessage> out;
  Frame frame;
  while (stream.Next(frame)) {
    ClientMessage message;
    EXPECT_TRUE(DecodeClientBody(frame.opcode, frame.payload, message));
    out.push_back(message);
  }
  stream.Compact();
  return out;
}

std::string SentText(const ClientMessage& message, char separator) {
  std::string payload = message.payload;
  for (char& c : payload)
    if (c == FIELD_SEPARATOR) c = separator;
  std::string name(ToServerName(message.opcode));
  return payload.empty() ? name : name + " " + payload;
}

ScriptedServerTcp::~ScriptedServerTcp() {
  if (serverFd_ >= 0) ::close(serverFd_);
  for (int fd : oldFds_) ::close(fd);
}

int ScriptedServerTcp::Connect(const std::string& host, int port) {
  ++connects;
  lastHost = host;
  lastPort = port;
  if (dropPackets) {
    // A connect that waits it out holds up its caller all that time.
    backend_.Advance(DROPPED_CONNECT_MS);
    ++connectsGivenUp;
    return 0;
  }
  if (refuse) return 0;
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) return 0;
  // The older server end stays open until destruction, so the client does not see its earlier
  // connection close just because it made a new one.
  if (serverFd_ >= 0) oldFds_.push_back(serverFd_);
  serverFd_ = pair[1];
  // Start afresh, or a part frame from the old connection would run into the first one of the new.
  stream_ = FrameStream{};
  // Written before the client has its handle, so these replies are already waiting at its first
  // read.
  for (const std::string& frame : onConnect_) WriteAll(serverFd_, frame);
  return backend_.AdoptSocket(pair[0]);
}

int ScriptedServerTcp::StartConnect(const std::string& host, int port) {
  // Unless packets are dropped, the connection is made at once.
  if (!dropPackets) return Connect(host, port);
  ++connects;
  lastHost = host;
  lastPort = port;
  // A hanging connect has no socket, only an entry in hanging_. That entry is how ConnectProgress
  // and Close tell it from a real handle.
  const int handle = nextHanging_++;
  hanging_[handle] = backend_.Now();
  return handle;
}

Tcp::Progress ScriptedServerTcp::ConnectProgress(int handle) {
  auto it = hanging_.find(handle);
  if (it == hanging_.end()) return real_.ConnectProgress(handle);
  // The unsigned difference stays right when the clock wraps: begun at 0xFFFFFF00 and now 0x100,
  // 512 ms have passed. At 4999 the connect is pending, at 5000 it fails.
  if (static_cast<int32_t>(backend_.Now() - it->second) < DROPPED_CONNECT_MS)
    return Progress::PENDING;
  hanging_.erase(it);
  ++connectsGivenUp;
  return Progress::FAILED;
}

void ScriptedServerTcp::Close(int handle) {
  // erase returns 0 for a handle that is not hanging, which then goes to the real service.
  if (hanging_.erase(handle) != 0) {
    ++connectsCancelled;
    return;
  }
  real_.Close(handle);
}

void ScriptedServerTcp::CloseConnection() {
  if (serverFd_ >= 0) ::close(serverFd_);
  // Marks the end as gone, so the destructor does not close it twice, Send fails the test and
  // Received returns nothing.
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
  for (const ClientMessage& decoded : ReadSentFrames(serverFd_, stream_))
    out.push_back(
        {static_cast<ToServer>(decoded.opcode), decoded.sequenced, SplitFields(decoded.payload)});
  return out;
}

}  // namespace arx::test
