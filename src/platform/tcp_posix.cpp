#include "platform/tcp_posix.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace arx {

namespace {

// Connects with a time limit: non-blocking connect, then poll for writability.
// The socket is left blocking afterwards.
bool ConnectWithTimeout(int fd, const sockaddr* addr, socklen_t len, int timeoutMs) {
  const int flags = fcntl(fd, F_GETFL, 0);
  if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return false;
  int rc = connect(fd, addr, len);
  if (rc != 0 && errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    do {
      rc = poll(&p, 1, timeoutMs);
    } while (rc < 0 && errno == EINTR);
    if (rc <= 0) return false;
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return false;
    rc = 0;
  }
  return rc == 0 && fcntl(fd, F_SETFL, flags) == 0;
}

}  // namespace

PosixTcp::~PosixTcp() {
  for (auto& [handle, fd] : fds_) close(fd);
}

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
  if (port < 1 || port > 65535) return 0;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return 0;
  int fd = -1;
  for (addrinfo* a = found; a; a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    if (ConnectWithTimeout(fd, a->ai_addr, a->ai_addrlen, connectTimeoutMs_)) break;
    close(fd);
    fd = -1;
  }
  freeaddrinfo(found);
  if (fd < 0) return 0;
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return Adopt(fd);
}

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
    auto it = fds_.find(handle);
    if (it == fds_.end()) return;
    fd = it->second;
    fds_.erase(it);
  }
  close(fd);
}

}  // namespace arx
