// Objects lying on a map: placed by the map (and coming back after being
// taken) or dropped by players and creatures.
#pragma once

#include <cstdint>
#include <string>

#include "lib/game.h"
#include "lib/world.h"

namespace arx::server {

// Records an object the map places, before anyone is there to see it.
void PlaceObjectRecord(MapInstance& map, int graphic, int x, int y, int64_t respawnMs);

// Puts an object down and shows it to the map; its index, or -1 when the
// map's object list is full or something already lies there.
int PlaceGroundObject(Game& game, MapInstance& map, int graphic, int x, int y, int64_t respawnMs);

// Index of the object lying on (x, y), or -1.
int GroundObjectAt(const MapInstance& map, int x, int y);

// Takes the object away and tells the map.
void TakeGroundObject(Game& game, MapInstance& map, int index);

void AppendGroundObjects(std::string& out, const MapInstance& map);

// Brings back placed objects whose time has come.
void TickGroundObjects(Game& game, MapInstance& map);

// The sample world's own objects, for the maps that are loaded.
void PlaceSampleObjects(World& world);

}  // namespace arx::server
