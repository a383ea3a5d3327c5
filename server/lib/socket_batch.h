// Sends and receives on many sockets with one system call: each queued
// operation becomes one entry of an io_uring submission. Where io_uring is
// not available (an old kernel, a sandbox that forbids it) the caller sends
// and receives one by one.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string_view>
#include <vector>

struct io_uring;

namespace arx::server {

class SocketBatch {
 public:
  SocketBatch();
  ~SocketBatch();
  SocketBatch(const SocketBatch&) = delete;
  SocketBatch& operator=(const SocketBatch&) = delete;

  // False when the kernel refuses a ring; the batch then stays unusable.
  bool Open();
  bool usable() const { return ring_ != nullptr; }
  // Gives the ring up; sends and receives go one by one from then on.
  void Close();

  // Lets the ring hold `fd`'s socket, which spares the kernel looking it up
  // for every operation on it. Forget it before closing the descriptor: the
  // ring's hold would keep the socket open.
  void Keep(int fd);
  void Forget(int fd);

  // Queues one send of `bytes` on `fd`; the bytes must stay put until Run
  // returns.
  void AddSend(int fd, std::string_view bytes);
  // Queues one receive on `fd` of at most `size` bytes into `into`.
  void AddReceive(int fd, char* into, size_t size);
  // Carries out everything queued and returns, in the order of queueing,
  // what each operation returned: the bytes sent or received (0: the peer
  // closed), or -errno. Nothing waits: a full socket gives a short count or
  // -EAGAIN, an empty one -EAGAIN, as non-blocking calls do. An operation
  // the kernel did not take is -EAGAIN, and the batch is closed.
  const std::vector<ssize_t>& Run();

 private:
  struct Item {
    int fd;
    char* into;  // null for a send
    std::string_view bytes;
  };
  io_uring* ring_ = nullptr;
  unsigned keepSlots_ = 0;  // slot i holds descriptor i
  std::vector<bool> kept_;
  std::vector<Item> items_;
  std::vector<ssize_t> results_;
};

}  // namespace arx::server
