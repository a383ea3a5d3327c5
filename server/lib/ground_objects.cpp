/*
 * Keeps the fixed list of object slots of each map and tells the players there about changes.
 * Frames name an object by its slot index, so an object must stay in its slot for as long as it is
 * shown. A taken object with a respawn period keeps its slot until TickGroundObjects shows it
 * again, while one with a period of 0 gives the slot up at once.
 */
#include "lib/ground_objects.h"

#include "lib/cell_rules.h"
#include "lib/messages.h"
#include "lib/presence.h"

namespace arx::server {
namespace {

// Gives the lowest slot that may be overwritten, or -1. With slot 0 lying there, slot 1 taken but
// due back and slot 2 empty with no period, the answer is 2.
int FreeIndex(const MapInstance& map) {
  for (int i = 0; i < GROUND_OBJECT_SLOTS; ++i) {
    const GroundObject& object = map.life.objects[i];
    // A placed object waiting to come back keeps its place in the list.
    if (!object.present && object.respawnMs == 0) return i;
  }
  return -1;
}

void AppendObjectSet(std::string& out, int index, const GroundObject& object) {
  AppendFrame(out, ServerOp::OBJECT_SET, {index, object.graphic, object.x, object.y});
}

struct SampleObject {
  int map, graphic, x, y;
};

// Something to find on each part of the sample world, on free ground.
constexpr SampleObject SAMPLE_OBJECTS[] = {
    {5, 7, 12, 12},  {5, 9, 8, 14},    {4, 6, 9, 9},     {2, 19, 10, 10},
    {3, 20, 12, 8},  {6, 15, 10, 10},  {7, 8, 9, 9},     {8, 28, 10, 9},
    {9, 13, 10, 12}, {12, 24, 10, 10}, {13, 21, 10, 10}, {1, 10, 10, 10},
};
// Five minutes, 300000 ms.
constexpr int64_t SAMPLE_RESPAWN_MS = 5 * 60000;

}  // namespace

void PlaceObjectRecord(MapInstance& map, int graphic, int x, int y, int64_t respawnMs) {
  // A tile holds one object at most. On a bad or occupied tile, or with a full list, nothing is
  // placed and the caller is not told.
  if (!MapInstance::Inside(x, y) || GroundObjectAt(map, x, y) >= 0) return;
  int index = FreeIndex(map);
  if (index < 0) return;
  map.life.objects[index] = {true, graphic, x, y, respawnMs, 0};
}

int PlaceGroundObject(Game& game, MapInstance& map, int graphic, int x, int y, int64_t respawnMs) {
  if (!MapInstance::Inside(x, y) || GroundObjectAt(map, x, y) >= 0) return -1;
  int index = FreeIndex(map);
  if (index < 0) return -1;
  GroundObject& object = map.life.objects[index];
  object = {true, graphic, x, y, respawnMs, 0};
  // The scratch buffer is shared and cleared on each request, so the frame must be sent before
  // anything else asks for it.
  std::string& frame = game.scratch();
  AppendObjectSet(frame, index, object);
  SendToMap(map, nullptr, frame);
  return index;
}

int GroundObjectAt(const MapInstance& map, int x, int y) {
  for (int i = 0; i < GROUND_OBJECT_SLOTS; ++i) {
    const GroundObject& object = map.life.objects[i];
    // Taken objects keep their coordinates while they wait, so without the test of present their
    // empty tiles would seem occupied.
    if (object.present && object.x == x && object.y == y) return i;
  }
  return -1;
}

// The index must be that of an object lying there, not the -1 GroundObjectAt gives for an empty
// tile.
void TakeGroundObject(Game& game, MapInstance& map, int index) {
  GroundObject& object = map.life.objects[index];
  object.present = false;
  // For a dropped object this is simply the current time, and the tick ignores it because
  // respawnMs is 0.
  object.respawnAtMs = game.now() + object.respawnMs;
  std::string& frame = game.scratch();
  AppendFrame(frame, ServerOp::OBJECT_REMOVE, {index});
  SendToMap(map, nullptr, frame);
}

void AppendGroundObjects(std::string& out, const MapInstance& map) {
  for (int i = 0; i < GROUND_OBJECT_SLOTS; ++i)
    if (map.life.objects[i].present) AppendObjectSet(out, i, map.life.objects[i]);
}

void TickGroundObjects(Game& game, MapInstance& map) {
  for (int i = 0; i < GROUND_OBJECT_SLOTS; ++i) {
    GroundObject& object = map.life.objects[i];
    if (object.present || object.respawnMs == 0 || game.now() < object.respawnAtMs) continue;
    // Something dropped on the spot meanwhile: try again later.
    if (GroundObjectAt(map, object.x, object.y) >= 0) {
      // The whole period runs again from now, so a blocked five-minute object waits five more
      // minutes.
      object.respawnAtMs = game.now() + object.respawnMs;
      continue;
    }
    object.present = true;
    std::string& frame = game.scratch();
    AppendObjectSet(frame, i, object);
    SendToMap(map, nullptr, frame);
  }
}

void PlaceSampleObjects(World& world) {
  for (const SampleObject& sample : SAMPLE_OBJECTS) {
    MapInstance* map = world.FindMap(sample.map);
    if (!map) continue;
    int x = 0, y = 0;
    // The spot, or the nearest free ground to it.
    if (!FindLanding(*map, sample.x, sample.y, CREATURE_KIND, &x, &y)) continue;
    // Two samples that land on the same tile leave only the first, since the second is turned away
    // there.
    PlaceObjectRecord(*map, sample.graphic, x, y, SAMPLE_RESPAWN_MS);
  }
}

}  // namespace arx::server
