/*
 * Measures text by adding up advances, and counts the calls so tests can check caching.
 */
#include "support/core_fakes.h"

namespace arx::test {

int FakeFonts::TextWidth(FontId, std::string_view text) {
  ++measurements;
  int width = 0;
  // Without the cast, bytes above 127 could become negative indexes.
  for (char c : text) width += advance[static_cast<unsigned char>(c)];
  return width;
}

}  // namespace arx::test
