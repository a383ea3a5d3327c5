// The frames sent to everyone on a map, kept once per map instead of copied
// at once into each receiver's output. Each receiver's connection copies the
// frames it has not had yet (all but those its own player is left out of)
// just before anything else goes into its output and before the loop sends
// it; so every receiver gets the same bytes in the same order as when each
// frame was copied at once, while a frame costs one append, and a receiver
// one copy per flush instead of one per frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace arx::server {

class Connection;

class MapOutbox {
 public:
  MapOutbox() = default;
  MapOutbox(const MapOutbox&) = delete;
  MapOutbox& operator=(const MapOutbox&) = delete;

  // The receivers: the connections of the players on the map. One that joins
  // gets only what is posted after; one leaves having seen up to `seen`.
  void Join(Connection& receiver);
  void Leave(Connection& receiver, uint64_t seen);

  // Keeps `frame` for every receiver but `except` (null: all of them). The
  // first frame since the receivers last caught up puts them all on the
  // loop's list of output to send.
  void Post(std::string_view frame, const Connection* except);

  // Position after the last frame posted.
  uint64_t end() const { return base_ + bytes_.size(); }
  // Appends to `out` the frames after `seen` that are not kept from `self`,
  // and returns the position `self` has now seen: end().
  uint64_t CopySince(uint64_t seen, const Connection* self, std::string& out);

 private:
  // Empties the box once every receiver has seen it all.
  void Seen();

  // A frame some receiver does not get; the rest are only bytes.
  struct Exception {
    uint64_t start, end;
    const Connection* except;
  };

  std::vector<Connection*> receivers_;
  std::string bytes_;
  std::vector<Exception> exceptions_;
  uint64_t base_ = 0;    // position of bytes_[0]
  size_t behind_ = 0;    // receivers that have not seen end()
  bool listed_ = false;  // the receivers are on the loop's list since the last post
};

}  // namespace arx::server
