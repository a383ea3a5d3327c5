// The map editor's reload request against a running server: the new map
// file replaces the loaded one for everyone on it, and only a game master's
// request with the right password fingerprint is carried out.
#include "lib/map_reload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "common/cell_kinds.h"
#include "common/file_bytes.h"
#include "lib/accounts.h"
#include "lib/edit_map_io.h"
#include "lib/edit_reload.h"
#include "platform/tcp_posix.h"
#include "server/server_fixture.h"

namespace arx::server::testing {
namespace {

// The fingerprint that requests with the right password carry; the refused case below uses a
// different one of the same length.
constexpr const char* FINGERPRINT = "ab1234567890x";

// Adds the editor's side to the inherited world. The tests rely on Greta being a game master on
// map 1, Alice standing at (6, 6) of map 1 and Bob being on map 2.
class MapReloadTest : public GameMasterAndPlayersTest {
 protected:
  std::string MapPath(int number) const {
    return options.mapsDir + "/" + std::to_string(number) + ".map";
  }
  MapFile ReadMap(int number) const {
    MapFile map;
    // EXPECT, not ASSERT, because ASSERT returns without a value and cannot be used in a function
    // that returns one. After a failure the caller still gets a map object.
    EXPECT_TRUE(ReadMapFile(MapPath(number), map, MapRead::AllFields));
    return map;
  }
  // What the editor does after a save: a connection of its own, one request.
  Received Reload(const std::string& account, const std::string& fingerprint, int number) {
    ProbeClient editor;
    EXPECT_TRUE(editor.Connect(server->port()));
    editor.Send(ClientOp::GOD_RELOAD_MAP, {account, fingerprint, "0.90.2SP", number});
    // Tries up to 100 rounds of Pump(100) and drops every other message. Success comes as an
    // INFO_LINE and refusal as an ERROR_LINE, so either one ends the wait and the caller checks
    // which it was.
    for (int i = 0; i < 100; ++i) {
      editor.Pump(100);
      for (Received& r : editor.TakeAll())
        if (r.op() == ServerOp::INFO_LINE || r.op() == ServerOp::ERROR_LINE) return r;
    }
    ADD_FAILURE() << "no answer";
    return {};
  }

  // The first CHARACTER_INFO about `name` after the next MAP_CHANGE; what
  // came before the map change is old news.
  static std::optional<Received> InfoAfterMapChange(ProbeClient& client, const std::string& name) {
    bool changed = false;
    for (int i = 0; i < 100; ++i) {
      client.Pump(100);
      for (Received& r : client.TakeAll()) {
        // Only a change to map 1 opens the gate; a change to another map closes it again.
        if (r.op() == ServerOp::MAP_CHANGE) changed = r.Number(1) == 1;
        if (changed && r.op() == ServerOp::CHARACTER_INFO && r.Text(2) == name) return r;
      }
    }
    return std::nullopt;
  }
};

TEST_F(MapReloadTest, EveryoneOnTheMapGetsTheNewMapAndNobodyStaysInAWall) {
  MapFile map = ReadMap(1);
  // Cells are indexed by column first, then row.
  map.cells[6][6].kind = CELL_KIND_BLOCKED;  // where Alice stands
  ASSERT_TRUE(WriteMapFile(MapPath(1), map));

  const Received answer = Reload("Greta", FINGERPRINT, 1);
  EXPECT_EQ(answer.op(), ServerOp::INFO_LINE);
  EXPECT_EQ(answer.Text(1), "Map 1 reloaded.");

  const auto aliceChange = alice->Expect(ServerOp::MAP_CHANGE);
  ASSERT_TRUE(aliceChange);
  EXPECT_EQ(aliceChange->Number(1), 1);
  const std::optional<Received> moved = InfoAfterMapChange(*greta, "Alice");
  ASSERT_TRUE(moved) << "Greta got the map again and Alice's place on it";
  const int x = moved->Number(5), y = moved->Number(6);
  EXPECT_FALSE(x == 6 && y == 6) << "still inside the new wall";
  // The distance is counted in steps along the axes, so 1 allows just (5, 6), (7, 6), (6, 5) and
  // (6, 7).
  EXPECT_EQ(std::abs(x - 6) + std::abs(y - 6), 1) << "moved to the nearest free cell";
  EXPECT_FALSE(bob->Receives(ServerOp::MAP_CHANGE, 200)) << "map 2 is not touched";
}

TEST_F(MapReloadTest, RefusedRequestsLeaveTheMapAsItWas) {
  // The altered file is on disk before the first request, so a reload that wrongly went through
  // would have something new to load and would reach Greta as a map change.
  MapFile walled = ReadMap(1);
  walled.cells[3][3].kind = CELL_KIND_BLOCKED;
  ASSERT_TRUE(WriteMapFile(MapPath(1), walled));
  struct Case {
    const char* name;
    std::string account, fingerprint;
    const char* says;
  };
  // An unknown account and a wrong password get the same words, so the answer does not tell which
  // names exist.
  const Case cases[] = {
      {"an ordinary player", "Alice", FINGERPRINT, "Only game masters may do that."},
      {"a wrong password", "Greta", "ab0000000000x", "Wrong account name or password."},
      {"no such account", "Nobody", FINGERPRINT, "Wrong account name or password."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Received answer = Reload(c.account, c.fingerprint, 1);
    EXPECT_EQ(answer.op(), ServerOp::ERROR_LINE);
    EXPECT_EQ(answer.Text(1), c.says);
  }
  EXPECT_FALSE(greta->Receives(ServerOp::MAP_CHANGE, 200));

  // A file the server would not load is not swapped in either.
  std::string bytes = EncodeMapFile(walled);
  // Cuts the encoded map to its first 1000 bytes. Greta's request is otherwise valid, so the
  // refusal can come only from the file.
  ASSERT_TRUE(WriteFileAtomically(MapPath(1), bytes.substr(0, 1000)));
  const Received damaged = Reload("Greta", FINGERPRINT, 1);
  EXPECT_EQ(damaged.op(), ServerOp::ERROR_LINE);
  EXPECT_NE(damaged.Text(1).find("was not reloaded"), std::string::npos) << damaged.payload;
  // This file is well formed but has no free cell, so Bob could not be put anywhere on map 2 and
  // the reload must be refused.
  MapFile stranding = ReadMap(2);
  for (auto& column : stranding.cells)
    for (MapCell& cell : column) cell.kind = CELL_KIND_BLOCKED;
  ASSERT_TRUE(WriteMapFile(MapPath(2), stranding));
  EXPECT_NE(Reload("Greta", FINGERPRINT, 2).Text(1).find("no cell"), std::string::npos);
  EXPECT_FALSE(greta->Receives(ServerOp::MAP_CHANGE, 200));
  // The 200 ms spent waiting on Greta have given Bob's messages time to arrive too, so no further
  // wait is needed.
  EXPECT_FALSE(bob->Receives(ServerOp::MAP_CHANGE, 0));
}

// Real time for the editor's request code, which talks to a live server. The 32-bit count wraps
// after about 49.7 days; unsigned differences between two readings stay right across the wrap.
class WallClock : public Clock {
 public:
  uint32_t Ticks() override {
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
  }
  void Sleep(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

TEST_F(MapReloadTest, TheEditorSavesAndTheServerReloadsWhatItSaved) {
  MapFile map = ReadMap(1);
  map.cells[4][3].kind = CELL_KIND_BLOCKED;
  // SaveMap returns the fault as text, so an empty string means that the file was written.
  ASSERT_EQ(mapedit::SaveMap(MapPath(1), map), "");
  PosixTcp tcp;
  WallClock clock;
  // This local hides the fixture's client of the same name. The alice used just below is still the
  // fixture's client, until the next login declared under that name hides it as well.
  const mapedit::ServerLogin greta{"Greta", FINGERPRINT, "127.0.0.1", server->port()};
  const mapedit::Message said = mapedit::RequestReload(tcp, clock, greta, 1);
  EXPECT_FALSE(said.error) << said.text;
  EXPECT_EQ(said.text, "Saved. Server: Map 1 reloaded.");
  EXPECT_TRUE(alice->Expect(ServerOp::MAP_CHANGE));

  const mapedit::ServerLogin alice{"Alice", FINGERPRINT, "127.0.0.1", server->port()};
  const mapedit::Message refused = mapedit::RequestReload(tcp, clock, alice, 1);
  EXPECT_TRUE(refused.error);
  // The save comes before the request, so the message still begins with "Saved." when the server
  // refuses.
  EXPECT_EQ(refused.text, "Saved. Server: Only game masters may do that.");

  // Nothing is expected to listen on port 1, so this covers a server that cannot be reached.
  const mapedit::ServerLogin nowhere{"Greta", FINGERPRINT, "127.0.0.1", 1};
  EXPECT_TRUE(mapedit::RequestReload(tcp, clock, nowhere, 1).error);
}

}  // namespace
}  // namespace arx::server::testing
