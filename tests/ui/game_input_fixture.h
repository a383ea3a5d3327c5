#pragma once
// A client in the game with scripted keys and pointer: the own character on a
// free map near the top-left corner (so screen and world pixels agree), and
// every message it sends recorded as "NAME field,field".

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/TaskList.h"
#include "support/harness.h"

namespace arx::test {

constexpr int32_t MAP_ENTERED = 50000;
constexpr int32_t OWN_SPEED = 400;

class GameInputTest : public ::testing::Test {
 public:
  void SetUp() override {
    platform_.emplace([this](Platform& p) {
      p.clock = &clock;
      p.tcp = &tcp;
      p.sound = &sound;
      p.keyboard = &keys;
      p.mouse = &mouse;
      p.window = &window;
      p.fonts = &fonts;
    });
    session.serverConnection = FakeTcp::HANDLE;
    session.userName = "me";
    for (auto& column : world.mapCells)
      for (MapCell& cell : column) cell = MapCell{0, {}, {}};
    world.currentMap = 12;
    world.mapEnteredAt = MAP_ENTERED;
    clock.now = MAP_ENTERED + 5000;
  }
  void TearDown() override { platform_.reset(); }
  // A fresh start for the next row of a table.
  void Restart() {
    TearDown();
    tcp.sent.clear();
    sound.played.clear();
    keys = ScriptedKeyboard{};
    mouse = ScriptedMouse{};
    SetUp();
  }

  // The own character standing still on (x, y).
  Character& Own(int x, int y, int facing = DIR_DOWN) {
    Character c;
    c.id = 1;
    c.name = "Me";
    c.tileX = static_cast<int8_t>(x);
    c.tileY = static_cast<int8_t>(y);
    c.pixelX = static_cast<float>(TileToPixelX(x));
    c.pixelY = static_cast<float>(TileToPixelY(y));
    c.direction = static_cast<int8_t>(facing);
    c.msPerTile = c.baseMsPerTile = OWN_SPEED;
    world.characters.insert(world.characters.begin(), c);
    world.playerIndex = 0;
    return world.characters[0];
  }
  void Other(const char* name, int x, int y, int kind = 0) {
    Character c;
    c.id = static_cast<int32_t>(world.characters.size()) + 10;
    c.name = name;
    c.kind = static_cast<int8_t>(kind);
    c.tileX = static_cast<int8_t>(x);
    c.tileY = static_cast<int8_t>(y);
    world.characters.push_back(c);
  }
  void Wall(int x, int y) { world.mapCells[x][y].kind = 1; }

  // Messages sent so far, each "NAME" or "NAME field<separator>field...".
  std::vector<std::string> SentWith(char separator) {
    std::vector<std::string> out;
    for (const ClientMessage& m : DecodeSentFrames(tcp.sent)) out.push_back(SentText(m, separator));
    return out;
  }
  // "NAME a,b"; MOVE keeps only its direction, since its second field is a
  // time.
  std::vector<std::string> Sent() {
    std::vector<std::string> out = SentWith(',');
    for (std::string& message : out)
      if (message.rfind("MOVE ", 0) == 0) message = message.substr(0, message.find(','));
    return out;
  }
  void ClearSent() { tcp.sent.clear(); }
  void Wait(int ms) {
    clock.now += static_cast<uint32_t>(ms);
    RunDueTasks(clock.now);
  }

  FakeClock clock;
  FakeTcp tcp;
  RecordingSound sound;
  ScriptedKeyboard keys;
  ScriptedMouse mouse;
  ScriptedWindow window;
  FakeFonts fonts;

 private:
  std::optional<PlatformScope> platform_;
};

}  // namespace arx::test
