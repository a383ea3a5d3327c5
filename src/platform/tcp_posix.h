#pragma once
// TCP over POSIX sockets, shared by both backends. Handles are small numbers
// of our own (never raw descriptors), so a stale handle cannot close someone
// else's descriptor. Safe to use from several threads (the update-notice thread
// has its own connection).

#include <map>
#include <memory>
#include <mutex>

#include "platform/platform.h"

namespace arx {

class PosixTcp : public Tcp {
 public:
  explicit PosixTcp(int connectTimeoutMs = 5000) : connectTimeoutMs_(connectTimeoutMs) {}
  ~PosixTcp() override;

  int Connect(const std::string& host, int port) override;
  // The lookup and the connect run on a thread of their own, which looks every
  // CANCEL_CHECK_MS whether Close has given the attempt up.
  int StartConnect(const std::string& host, int port) override;
  Progress ConnectProgress(int handle) override;
  int BytesWaiting(int handle) override;
  int Receive(int handle, char* buffer, int capacity) override;
  bool Send(int handle, std::string_view bytes) override;
  void Close(int handle) override;

  // Takes over an open stream socket (one end of a socketpair in tests) and
  // returns its handle; it is closed by Close or at destruction.
  int Adopt(int fd);

 private:
  struct Attempt;
  int Fd(int handle);
  int connectTimeoutMs_;
  std::mutex mutex_;
  std::map<int, int> fds_;                            // handle -> descriptor
  std::map<int, std::shared_ptr<Attempt>> attempts_;  // handle -> connect under way
  int nextHandle_ = 1;
};

}  // namespace arx
