#pragma once
// A client in the game with scripted keys and pointer: the own character on a
// free map near the top-left corner (so screen and world pixels agree), and
// every message it sends recorded as "NAME field,field".

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/framing.h"
#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/TaskList.h"
#include "net/PacketConstants.h"
#include "platform/platform.h"
#include "support/core_fakes.h"
#include "support/fake_tcp.h"

namespace arx::test {

class ScriptedKeyboard : public Keyboard {
 public:
  std::set<int> held, released;
  void Poll() override {}
  bool Held(int code) override { return held.count(code) > 0; }
  bool Released(int code) override { return released.erase(code) > 0; }
};

class ScriptedMouse : public Mouse {
 public:
  int x = 0, y = 0, moveX = 0, moveY = 0;
  bool left = false, right = false;
  bool captured = true;
  void Poll() override {}
  int X() override { return x; }
  int Y() override { return y; }
  int MoveX() override { return moveX; }
  int MoveY() override { return moveY; }
  bool Held(MouseButton b) override {
    return b == MouseButton::Left ? left : b == MouseButton::Right ? right : false;
  }
  void SetPosition(int nx, int ny) override { x = nx, y = ny; }
  void Capture() override { captured = true; }
  void ReleaseCapture() override { captured = false; }
};

class ScriptedWindow : public Window {
 public:
  int x = 100, y = 50;
  bool maximised = false, minimised = false;
  bool Create(const WindowSpec&) override { return true; }
  void Show() override {}
  void Hide() override {}
  void Resize(int, int) override {}
  void Move(int nx, int ny) override { x = nx, y = ny; }
  void Position(int& ox, int& oy) override { ox = x, oy = y; }
  void Minimise() override { minimised = true; }
  void Maximise() override { maximised = true; }
  void Restore() override { maximised = false; }
  bool PollEvent(WindowEvent&) override { return false; }
};

constexpr int32_t MAP_ENTERED = 50000;
constexpr int32_t OWN_SPEED = 400;

class GameInputTest : public ::testing::Test {
 public:
  void SetUp() override {
    saved_ = Plat();
    ResetClientState();
    Platform p = saved_;
    p.clock = &clock;
    p.tcp = &tcp;
    p.sound = &sound;
    p.keyboard = &keys;
    p.mouse = &mouse;
    p.window = &window;
    p.fonts = &fonts;
    SetPlatform(p);
    session.serverConnection = FakeTcp::HANDLE;
    session.userName = "me";
    for (auto& column : world.mapCells)
      for (MapCell& cell : column) cell = MapCell{0, {}, {}};
    world.currentMap = 12;
    world.mapEnteredAt = MAP_ENTERED;
    clock.now = MAP_ENTERED + 5000;
  }
  void TearDown() override {
    SetPlatform(saved_);
    ResetClientState();
  }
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
    for (const std::string& frame : tcp.sent) {
      ClientMessage m;
      EXPECT_TRUE(DecodeClientBody(static_cast<uint8_t>(frame[1]),
                                   std::string_view(frame).substr(2, frame.size() - 3), m));
      std::string payload = m.payload;
      for (char& c : payload)
        if (c == '\x02') c = separator;
      std::string name(ToServerName(m.opcode));
      out.push_back(payload.empty() ? name : name + " " + payload);
    }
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
  Platform saved_;
};

}  // namespace arx::test
