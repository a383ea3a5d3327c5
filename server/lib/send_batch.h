// Sends the queued output of many connections with one system call: each
// connection's pending bytes become one send of an io_uring submission. Where
// io_uring is not available (an old kernel, a sandbox that forbids it) the
// caller sends one by one.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string_view>
#include <vector>

struct io_uring;

namespace arx::server {

class SendBatch {
 public:
  SendBatch();
  ~SendBatch();
  SendBatch(const SendBatch&) = delete;
  SendBatch& operator=(const SendBatch&) = delete;

  // False when the kernel refuses a ring; the batch then stays unusable.
  bool Open();
  bool usable() const { return ring_ != nullptr; }
  // Gives the ring up; sends go one by one from then on.
  void Close();

  // Queues one send of `bytes` on `fd`; the bytes must stay put until Run
  // returns.
  void Add(int fd, std::string_view bytes);
  // Sends everything queued and returns, in the order of Add, what each send
  // returned: the bytes taken, or -errno. No send waits for room: a full
  // socket gives a short count or -EAGAIN, as a non-blocking send() does.
  // A send the kernel did not take is -EAGAIN, and the batch is closed.
  const std::vector<ssize_t>& Run();

 private:
  struct Item {
    int fd;
    std::string_view bytes;
  };
  io_uring* ring_ = nullptr;
  std::vector<Item> items_;
  std::vector<ssize_t> results_;
};

}  // namespace arx::server
