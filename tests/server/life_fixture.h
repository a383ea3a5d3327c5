// A server over a small arena with creatures, objects and doors, whose game
// clock moves only when a test moves it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "server/server_fixture.h"

namespace arx::server::testing {

inline constexpr int DOWN = 0, UP = 1, LEFT = 2, RIGHT = 3;
inline constexpr int WARRIOR = 0, MAGE = 1;

// Map 4, the arena (all free ground unless named):
//   a green slime (peaceful, 5 HP, back after 5 s) shut in a pocket at
//     (10, 10), open only below; a wolf (aggressive, 60 HP) in a pocket at
//     (3, 3), open only below; a blue slime (12 HP) in a pocket at (10, 3),
//     open only below, in line with (10, 7);
//   placed objects: a health potion at (15, 15) (back after 4 s), an iron key
//     at (16, 15), a long sword at (17, 15);
//   a plain door at (18, 5) and a door locked for the iron key at (18, 10);
//   a wall at (14, 12).
// Map 5 is always dark, map 6 never dark. Day 10 s, night 5 s.
void WriteArena(const std::string& mapsFolder);

class LifeTest : public ServerTest {
 protected:
  void SetUp() override;

  // Logs the account (created with the class) in at (x, y) of the map and
  // keeps every message of the entry.
  std::unique_ptr<ProbeClient> EnterAt(const std::string& name, int classIndex, int map, int x,
                                       int y);
  void Tick(int64_t ms) { server->AdvanceClock(ms); }
  // The id of the creature named so in the last entry's CHARACTER_INFO list.
  int CreatureId(const std::string& name, int x, int y) const;

  // The next message of the kind whose first field is the id; others of the
  // kind before it (wandering creatures) are skipped.
  static std::optional<Received> ExpectAbout(ProbeClient& client, ServerOp op, int id);

  std::vector<Received> entry;
};

}  // namespace arx::server::testing
