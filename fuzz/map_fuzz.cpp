// Hostile map files: the reader must stay inside the bytes and the grid, and
// what it reads must survive a write and a second read unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/map_file.h"
#include "lib/map_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  arx::MapFile client;
  arx::DecodeMapFile(bytes, client, arx::MapRead::Client);

  arx::MapFile all;
  arx::DecodeMapFile(bytes, all, arx::MapRead::AllFields);
  // The writer zeroes warps that sit on no warp cell, so compare after one
  // round trip: from then on the format must be stable.
  arx::MapFile once, twice;
  arx::DecodeMapFile(arx::EncodeMapFile(all), once, arx::MapRead::AllFields);
  arx::DecodeMapFile(arx::EncodeMapFile(once), twice, arx::MapRead::AllFields);
  if (!(once == twice)) std::abort();

  // The server's start-up check reads the same bytes and must not trip on any.
  arx::MapFile checked;
  arx::server::CheckMapBytes(bytes, &checked);
  return 0;
}
