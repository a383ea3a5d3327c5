#include "lib/map_outbox.h"

#include <algorithm>

#include "lib/connection.h"

namespace arx::server {

void MapOutbox::Join(Connection& receiver) {
  receivers_.push_back(&receiver);
  // Not behind; but the receivers are only listed once a round, so a
  // newcomer to a round in progress is listed now to be there at the flush.
  if (listed_) receiver.Touch();
}

void MapOutbox::Leave(Connection& receiver, uint64_t seen) {
  std::erase(receivers_, &receiver);
  if (seen < end()) Seen();
}

void MapOutbox::Post(std::string_view frame, const Connection* except) {
  if (receivers_.empty() || (receivers_.size() == 1 && receivers_[0] == except)) return;
  if (!listed_) {
    listed_ = true;
    for (Connection* receiver : receivers_) receiver->Touch();
  }
  const uint64_t start = end();
  bytes_.append(frame);
  if (except) exceptions_.push_back({start, end(), except});
  behind_ = receivers_.size();
}

uint64_t MapOutbox::CopySince(uint64_t seen, const Connection* self, std::string& out) {
  if (seen >= end()) return end();
  uint64_t from = seen;
  for (const Exception& e : exceptions_) {
    if (e.except != self || e.end <= seen) continue;
    out.append(bytes_, from - base_, e.start - from);
    from = e.end;
  }
  out.append(bytes_, from - base_, end() - from);
  Seen();
  return end();
}

void MapOutbox::Seen() {
  // The last receiver to catch up empties the box for the next round.
  if (--behind_ > 0) return;
  base_ = end();
  bytes_.clear();
  exceptions_.clear();
  listed_ = false;
}

}  // namespace arx::server
