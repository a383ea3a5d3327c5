// One client connection: the received stream cut into messages, the sequence
// check, and the bytes waiting to be sent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/framing.h"
#include "lib/map_outbox.h"

namespace arx::server {

struct Player;

class Connection {
 public:
  // A peer that lets this much output pile up is not reading; it is dropped.
  static constexpr size_t MAX_PENDING_OUTPUT = size_t{8} << 20;

  // `address` is the peer's IP address and `port` its port, for limits and logs.
  Connection(int fd, uint64_t id, int64_t nowMs, std::string address = "local", int port = 0)
      : fd_(fd),
        id_(id),
        address_(std::move(address)),
        peer_(address_ + ":" + std::to_string(port)),
        openedMs_(nowMs),
        lastHeardMs_(nowMs) {}
  ~Connection() {
    if (outbox_) outbox_->Leave(*this, seen_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  int fd() const { return fd_; }
  uint64_t id() const { return id_; }
  const std::string& address() const { return address_; }
  // "address:port", the prefix of every log line about this connection.
  const char* peer() const { return peer_.c_str(); }
  int64_t openedMs() const { return openedMs_; }

  void Receive(std::string_view bytes) { stream_.Append(bytes); }
  // The next message that decodes and passes the sequence check; frames that
  // fail either are logged and skipped. False when no complete frame is left.
  bool NextMessage(ClientMessage& message);
  // Call once after draining NextMessage.
  void CompactInput() { stream_.Compact(); }

  // Appends to the output; a frame built elsewhere is copied in whole. Either
  // puts the connection on the loop's list of work for this pass.
  std::string& output() {
    CatchUp();
    Touch();
    return output_;
  }
  void Send(std::string_view frame) {
    CatchUp();
    Touch();
    output_.append(frame);
  }
  // Takes the frames posted to a map's players from now on (null: none);
  // what the last map still holds for it comes first.
  void Follow(MapOutbox* outbox) {
    if (outbox_) {
      CatchUp();
      outbox_->Leave(*this, seen_);
    }
    outbox_ = outbox;
    if (outbox_) {
      seen_ = outbox_->end();
      outbox_->Join(*this);
    }
  }
  // Copies in the map's frames it has not had yet; the loop calls it before
  // sending, and the output does before it grows, so they keep their place.
  void CatchUp() {
    if (outbox_ && seen_ < outbox_->end()) seen_ = outbox_->CopySince(seen_, this, output_);
  }
  bool HasOutput() const { return sent_ < output_.size(); }
  std::string_view PendingOutput() const { return std::string_view(output_).substr(sent_); }
  void MarkSent(size_t bytes);

  int64_t lastHeardMs() const { return lastHeardMs_; }
  void Heard(int64_t nowMs) { lastHeardMs_ = nowMs; }

  bool closing() const { return closing_; }
  void Close(std::string_view reason);
  const std::string& closeReason() const { return closeReason_; }

  Player* player = nullptr;
  bool authPending = false;   // a log-in or creation waits for its hash
  bool counted = false;       // counted in the per-address connection limit
  bool writeWatched = false;  // the loop watches for writability

  // The loop's lists of work: connections with output to send and
  // connections to close, so that a pass costs what happened in it, not the
  // number of connections. Null detaches (tests, a connection being removed).
  struct WorkLists {
    std::vector<Connection*> output;
    std::vector<Connection*> closing;
  };
  void WatchedBy(WorkLists* lists) { lists_ = lists; }
  // Puts the connection on the output list once until the loop takes it off.
  void Touch() {
    if (lists_ && !listed_) {
      listed_ = true;
      lists_->output.push_back(this);
    }
  }
  bool listed() const { return listed_; }
  void TakenOffList() { listed_ = false; }

 private:
  bool AcceptSequence(const ClientMessage& message);

  int fd_;
  uint64_t id_;
  std::string address_;
  std::string peer_;
  int64_t openedMs_;
  FrameStream stream_;
  std::string output_;
  size_t sent_ = 0;
  bool haveSequence_ = false;
  int32_t lastSequence_ = 0;
  int64_t lastHeardMs_;
  bool closing_ = false;
  std::string closeReason_;
  WorkLists* lists_ = nullptr;
  bool listed_ = false;
  MapOutbox* outbox_ = nullptr;
  uint64_t seen_ = 0;  // in outbox_
};

}  // namespace arx::server
