/*
 * Turns received bytes into accepted messages and keeps the books on sent output and closing.
 * NextMessage decodes each frame and passes it to AcceptSequence; a frame that fails either is
 * counted as dropped, and the loop goes on to the one behind it.
 */
#include "lib/connection.h"

#include "lib/health.h"
#include "lib/log.h"
#include "lib/opcodes.h"

namespace arx::server {

bool Connection::NextMessage(ClientMessage& message) {
  Frame frame;
  while (stream_.Next(frame)) {
    if (!DecodeClientBody(frame.opcode, frame.payload, message)) {
      ++TheHealth().droppedFrames;
      LogFrom(address_, LogLevel::WARN,
              "%s (connection %llu): undecodable frame with code %u dropped", peer(),
              static_cast<unsigned long long>(id_), frame.opcode);
      continue;
    }
    if (AcceptSequence(message)) return true;
  }
  return false;
}

// The client never resets its counter, so the first number seen on a
// connection is only a base; afterwards numbers must increase.
bool Connection::AcceptSequence(const ClientMessage& message) {
  if (!message.sequenced) return true;
  if (!haveSequence_) {
    haveSequence_ = true;
    lastSequence_ = message.sequence;
    return true;
  }
  // After 7, a second 7 is dropped and 9 is accepted with a logged gap; an 8 arriving later is
  // then dropped too.
  if (message.sequence <= lastSequence_) {
    ++TheHealth().droppedFrames;
    LogFrom(address_, LogLevel::WARN, "%s (connection %llu): %s with sequence %d after %d dropped",
            peer(), static_cast<unsigned long long>(id_),
            std::string(ClientOpName(message.opcode)).c_str(), message.sequence, lastSequence_);
    return false;
  }
  if (message.sequence != lastSequence_ + 1) {
    LogFrom(address_, LogLevel::INFO, "%s (connection %llu): sequence gap %d to %d", peer(),
            static_cast<unsigned long long>(id_), lastSequence_, message.sequence);
  }
  lastSequence_ = message.sequence;
  return true;
}

void Connection::MarkSent(size_t bytes) {
  sent_ += bytes;
  if (sent_ == output_.size()) {
    output_.clear();  // keeps the capacity for the next burst
    // Erasing moves the unsent rest to the front, so it waits until the sent part is the larger.
    // With 100 KiB sent of 150 it happens, of 300 it does not.
    sent_ = 0;
  } else if (sent_ > (size_t{64} << 10) && sent_ * 2 > output_.size()) {
    output_.erase(0, sent_);
    sent_ = 0;
  }
}

// The first reason stands and the connection is queued once; nothing is closed here, the loop
// works through the list.
void Connection::Close(std::string_view reason) {
  if (closing_) return;
  closing_ = true;
  closeReason_ = reason;
  if (lists_) lists_->closing.push_back(this);
}

}  // namespace arx::server
