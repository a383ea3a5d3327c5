/*
 * Opens TCP connections and moves bytes over them, with callers holding small handles that two
 * maps tie to descriptors or to connects still under way. Connect blocks until it has a result,
 * while StartConnect returns a handle at once and ConnectProgress later moves the finished
 * descriptor into the open map under that same handle. The object's mutex guards the maps and each
 * attempt has its own; where both are needed, the object's is taken first. Sending and receiving
 * look the descriptor up under the lock but run outside it, so a slow peer does not block other
 * connections.
 */
#include "platform/tcp_posix.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "platform/system_posix.h"

namespace arx {

namespace {

constexpr int CANCEL_CHECK_MS = 50;

bool NeverCancelled() { return false; }

// Connects with a time limit: non-blocking connect, then poll for writability,
// giving up early once `cancelled` says so. The socket is left blocking
// afterwards.
template <typename Cancelled>
bool ConnectWithTimeout(int fd, const sockaddr* addr, socklen_t len, int timeoutMs,
                        Cancelled cancelled) {
  const int flags = fcntl(fd, F_GETFL, 0);
  // Without O_NONBLOCK, connect itself could wait far longer than timeoutMs.
  if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return false;
  int rc = connect(fd, addr, len);
  if (rc != 0 && errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    for (int left = timeoutMs;;) {
      if (cancelled()) return false;
      // The wait is cut into slices so that a cancel is noticed soon: a limit of 120 ms polls for
      // 50, 50 and 20. An interrupted slice is repeated without being counted.
      const int step = left < CANCEL_CHECK_MS ? left : CANCEL_CHECK_MS;
      rc = poll(&p, 1, step);
      if (rc < 0 && errno == EINTR) continue;
      if (rc != 0) break;
      left -= step;
      if (left <= 0) break;
    }
    if (rc <= 0) return false;
    // Writable means only that the connect has ended; SO_ERROR tells whether it succeeded.
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return false;
    rc = 0;
  }
  return rc == 0 && fcntl(fd, F_SETFL, flags) == 0;
}

// Looks the host up and connects to the first address that answers; -1 when
// none does.
template <typename Cancelled>
int OpenSocket(const std::string& host, int port, int timeoutMs, Cancelled cancelled) {
  if (port < 1 || port > 65535) return -1;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
  int fd = -1;
  // The time limit applies to each address, not to the whole list, so a host with several silent
  // addresses takes several times as long. The lookup before it is outside the limit.
  for (addrinfo* a = found; a && !cancelled(); a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    if (ConnectWithTimeout(fd, a->ai_addr, a->ai_addrlen, timeoutMs, cancelled)) break;
    close(fd);
    fd = -1;
  }
  freeaddrinfo(found);
  if (fd < 0) return -1;
  const int one = 1;
  // Small messages go out at once instead of being held back to be joined with later ones.
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return fd;
}

}  // namespace

// Shared by the connecting thread and the handle's owner; whoever comes last
// closes a descriptor nobody took.
struct PosixTcp::Attempt {
  // Atomic because the connecting thread polls it without the mutex; done and fd are touched only
  // under it.
  std::atomic<bool> cancelled{false};
  std::mutex mutex;
  bool done = false;
  int fd = -1;
};

// Connecting threads are not waited for. They share ownership of their Attempt and use nothing of
// this object, so they may finish after it is gone.
PosixTcp::~PosixTcp() {
  for (auto& [handle, fd] : fds_) close(fd);
  for (auto& [handle, attempt] : attempts_) {
    std::lock_guard lock(attempt->mutex);
    attempt->cancelled = true;
    if (attempt->fd >= 0) close(attempt->fd);
    attempt->fd = -1;
  }
}

// Handles count up from 1, which leaves 0 free to mean failure.
int PosixTcp::Adopt(int fd) {
  if (fd < 0) return 0;
  std::lock_guard lock(mutex_);
  const int handle = nextHandle_++;
  fds_[handle] = fd;
  return handle;
}

int PosixTcp::Fd(int handle) {
  std::lock_guard lock(mutex_);
  auto it = fds_.find(handle);
  return it == fds_.end() ? -1 : it->second;
}

int PosixTcp::Connect(const std::string& host, int port) {
  const int fd = OpenSocket(host, port, connectTimeoutMs_, NeverCancelled);
  return fd < 0 ? 0 : Adopt(fd);
}

int PosixTcp::StartConnect(const std::string& host, int port) {
  if (port < 1 || port > 65535) return 0;
  auto attempt = std::make_shared<Attempt>();
  int handle = 0;
  {
    std::lock_guard lock(mutex_);
    handle = nextHandle_++;
    attempts_[handle] = attempt;
  }
  StartDetachedThread([attempt, host, port, timeoutMs = connectTimeoutMs_] {
    const int fd = OpenSocket(host, port, timeoutMs, [&] { return attempt->cancelled.load(); });
    std::lock_guard lock(attempt->mutex);
    attempt->done = true;
    // Cancelling also happens under this mutex, so either the canceller finds the descriptor here
    // or this thread sees the flag and closes it.
    if (attempt->cancelled && fd >= 0)
      close(fd);
    else
      attempt->fd = fd;
  });
  return handle;
}

// PENDING until the thread is done. A failed attempt is forgotten when reported, and asking again
// still gives FAILED because the handle is then unknown.
Tcp::Progress PosixTcp::ConnectProgress(int handle) {
  std::lock_guard lock(mutex_);
  if (fds_.count(handle) != 0) return Progress::CONNECTED;
  auto it = attempts_.find(handle);
  if (it == attempts_.end()) return Progress::FAILED;
  Attempt& attempt = *it->second;
  std::lock_guard attemptLock(attempt.mutex);
  if (!attempt.done) return Progress::PENDING;
  const int fd = attempt.fd;
  attempt.fd = -1;
  attempts_.erase(it);
  if (fd < 0) return Progress::FAILED;
  fds_[handle] = fd;
  return Progress::CONNECTED;
}

// Never waits: 0 means nothing has arrived yet, -1 an unknown handle, an error or a closed
// connection.
int PosixTcp::BytesWaiting(int handle) {
  const int fd = Fd(handle);
  if (fd < 0) return -1;
  pollfd p{fd, POLLIN, 0};
  int rc;
  do {
    rc = poll(&p, 1, 0);
  } while (rc < 0 && errno == EINTR);
  if (rc < 0 || (p.revents & (POLLERR | POLLNVAL))) return -1;
  if (rc == 0) return 0;
  int count = 0;
  if (ioctl(fd, FIONREAD, &count) != 0) return -1;
  // Readable with nothing to read: the peer closed the connection.
  if (count == 0) return -1;
  return count;
}

// May return fewer bytes than asked for. With a capacity above zero, 0 means the peer has closed
// its side.
int PosixTcp::Receive(int handle, char* buffer, int capacity) {
  const int fd = Fd(handle);
  if (fd < 0 || capacity < 0) return -1;
  if (capacity == 0) return 0;
  ssize_t n;
  do {
    n = recv(fd, buffer, static_cast<size_t>(capacity), 0);
  } while (n < 0 && errno == EINTR);
  return n < 0 ? -1 : static_cast<int>(n);
}

bool PosixTcp::Send(int handle, std::string_view bytes) {
  const int fd = Fd(handle);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    // The kernel may take only part: of 10 bytes, 6 may go now and 4 on the next turn.
    // MSG_NOSIGNAL turns a broken connection into an error here instead of a SIGPIPE that could
    // end the program. After a false return, some bytes may already have been sent.
    const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void PosixTcp::Close(int handle) {
  int fd = -1;
  {
    std::lock_guard lock(mutex_);
    if (auto pending = attempts_.find(handle); pending != attempts_.end()) {
      Attempt& attempt = *pending->second;
      std::lock_guard attemptLock(attempt.mutex);
      attempt.cancelled = true;
      fd = attempt.fd;  // connected, but not yet asked after
      attempt.fd = -1;
      attempts_.erase(pending);
      if (fd >= 0) close(fd);
      return;
    }
    auto it = fds_.find(handle);
    if (it == fds_.end()) return;
    fd = it->second;
    // The handle leaves the map before the descriptor is closed, so no later lookup can find a
    // number the system may reuse.
    fds_.erase(it);
  }
  close(fd);
}

}  // namespace arx
