#pragma once
// A scripted stand-in for the TCP service: what the server "sends" is queued
// as arrivals, each delivered by reads of at most the reader's capacity; what
// the client sends is recorded one entry per Send call. Header-only so that
// benchmarks and fuzz targets can use it too.

#include <algorithm>
#include <climits>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace arx::test {

class FakeTcp : public Tcp {
 public:
  static constexpr int HANDLE = 7;

  // Each arrival is what one read can return at most; a long arrival is
  // split over several reads by the reader's capacity. Queue with Arrive.
  std::deque<std::string> arrivals;
  size_t waiting = 0;
  size_t front = 0;  // bytes of arrivals.front() already read
  std::vector<std::string> sent;
  bool sendFails = false;
  bool failNextRead = false;  // the next read returns -1
  int reads = 0;
  int blockingReads = 0;  // reads made with nothing waiting: a real socket would block

  void Arrive(std::string_view bytes) {
    arrivals.emplace_back(bytes);
    waiting += bytes.size();
  }
  size_t Waiting() const { return waiting; }

  int Connect(const std::string&, int) override { return HANDLE; }
  int BytesWaiting(int handle) override {
    if (handle != HANDLE) return -1;
    if (failNextRead) return 1;
    return static_cast<int>(std::min<size_t>(Waiting(), INT_MAX));
  }
  int Receive(int handle, char* buffer, int capacity) override {
    ++reads;
    if (handle != HANDLE) return -1;
    if (failNextRead) {
      failNextRead = false;
      return -1;
    }
    if (arrivals.empty()) {
      ++blockingReads;
      return 0;
    }
    const std::string& next = arrivals.front();
    size_t n = std::min(next.size() - front, static_cast<size_t>(capacity));
    std::memcpy(buffer, next.data() + front, n);
    front += n;
    waiting -= n;
    if (front == next.size()) {
      arrivals.pop_front();
      front = 0;
    }
    return static_cast<int>(n);
  }
  bool Send(int handle, std::string_view bytes) override {
    sent.emplace_back(bytes);
    return handle == HANDLE && !sendFails;
  }
  void Close(int) override {}
};

}  // namespace arx::test
