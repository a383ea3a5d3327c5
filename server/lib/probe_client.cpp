/*
 * Drives one blocking TCP connection to the server and sorts the replies into a queue. Pump is the
 * only place that reads: it drains the socket into stream_, cuts out the complete frames and
 * appends them to queue_. Expect, Receives and WaitClosed call it repeatedly against a deadline,
 * while TakeFirst and TakeAll remove messages from the queue. On the way out, Send joins fields
 * into a payload, SendPayload frames it and SendBytes writes it.
 */
#include "lib/probe_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace arx::server {
namespace {

// The steady clock keeps deadlines unaffected by changes to the wall clock.
int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

ProbeClient::~ProbeClient() { Disconnect(); }

bool ProbeClient::Connect(int port, const char* host, const char* from) {
  // Closes an earlier socket first, so that overwriting fd_ does not leak it.
  Disconnect();
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, host, &address.sin_addr) != 1) return false;
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return false;
  if (from) {
    // Another loopback address (127.0.0.0/8) stands for another machine.
    sockaddr_in local{};
    // The port stays 0, so the system picks a free one on that address.
    local.sin_family = AF_INET;
    if (inet_pton(AF_INET, from, &local.sin_addr) != 1 ||
        ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
      Disconnect();
      return false;
    }
  }
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    Disconnect();
    return false;
  }
  int on = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  peerClosed_ = false;
  return true;
}

void ProbeClient::Disconnect() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void ProbeClient::Send(ClientOp op, std::initializer_list<Field> fields) {
  std::string payload;
  bool first = true;
  for (const Field& field : fields) {
    // Separators go between fields only: three fields give two separators.
    if (!first) payload += FIELD_SEPARATOR;
    first = false;
    field.AppendTo(payload);
  }
  SendPayload(op, payload);
}

void ProbeClient::SendPayload(ClientOp op, std::string_view payload) {
  SendBytes(BuildClientFrame(static_cast<uint8_t>(op), payload, sequence));
}

void ProbeClient::SendBytes(std::string_view bytes) {
  // A send may take only part of the bytes; the rest is tried again from where it stopped.
  while (fd_ >= 0 && !bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that would
    // end the process.
    ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

bool ProbeClient::Pump(int timeoutMs) {
  if (fd_ < 0 || peerClosed_) return false;
  pollfd p{fd_, POLLIN, 0};
  // A timeout is not a closed connection, hence true.
  if (::poll(&p, 1, timeoutMs) <= 0) return true;
  char buffer[16384];
  while (true) {
    // MSG_DONTWAIT ends the loop once the socket is empty; a blocking read would hang there.
    ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) {
      bytesReceived += static_cast<uint64_t>(n);
      stream_.Append(std::string_view(buffer, static_cast<size_t>(n)));
      continue;
    }
    // No return yet: frames that came just before the close are still queued below.
    if (n == 0) peerClosed_ = true;
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  Frame frame;
  while (stream_.Next(frame)) queue_.push_back({frame.opcode, std::string(frame.payload)});
  stream_.Compact();
  return !peerClosed_;
}

std::optional<Received> ProbeClient::TakeFirst(ServerOp op) {
  for (auto it = queue_.begin(); it != queue_.end(); ++it) {
    if (it->code == static_cast<uint8_t>(op)) {
      Received found = std::move(*it);
      queue_.erase(it);
      return found;
    }
  }
  return std::nullopt;
}

std::optional<Received> ProbeClient::Expect(ServerOp op, int timeoutMs) {
  int64_t deadline = NowMs() + timeoutMs;
  while (true) {
    if (auto found = TakeFirst(op)) return found;
    int64_t left = deadline - NowMs();
    // The last look in the queue catches a message that arrived in the same Pump that saw the
    // close.
    if (left <= 0 || !Pump(static_cast<int>(left))) return TakeFirst(op);
  }
}

bool ProbeClient::Receives(ServerOp op, int timeoutMs) {
  int64_t deadline = NowMs() + timeoutMs;
  // Reads at least once, so a zero timeout still sees what has arrived.
  do {
    // Clamped at 0 because poll takes a negative timeout as waiting forever.
    if (!Pump(static_cast<int>(std::max<int64_t>(0, deadline - NowMs())))) break;
  } while (NowMs() < deadline);
  // The message stays queued, and one queued before the call counts as well.
  for (const Received& r : queue_)
    if (r.code == static_cast<uint8_t>(op)) return true;
  return false;
}

std::deque<Received> ProbeClient::TakeAll() {
  std::deque<Received> all;
  all.swap(queue_);
  return all;
}

// Messages that arrive during the wait are queued by Pump and can still be taken afterwards.
bool ProbeClient::WaitClosed(int timeoutMs) {
  int64_t deadline = NowMs() + timeoutMs;
  while (!peerClosed_ && NowMs() < deadline) Pump(static_cast<int>(deadline - NowMs()));
  return peerClosed_;
}

}  // namespace arx::server
