#include "support/core_fakes.h"

#include "core/ClientGlobals.h"

namespace arx::test {

int FakeFonts::TextWidth(FontId, std::string_view text) {
  ++measurements;
  int width = 0;
  for (char c : text) width += advance[static_cast<unsigned char>(c)];
  return width;
}

FakeCorePlatform::FakeCorePlatform() : saved_(Plat()) {
  Platform platform = saved_;
  platform.clock = &clock;
  platform.fonts = &fonts;
  SetPlatform(platform);
  ResetClientState(clock.now);
  ui.fontChat = 1;
}

FakeCorePlatform::~FakeCorePlatform() {
  SetPlatform(saved_);
  ResetClientState();
}

}  // namespace arx::test
