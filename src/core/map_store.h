#pragma once
// The one map the client holds (world.mapCells, world.mapHeader): clearing it,
// loading it from the server's map folder, and the map music.

#include <cstdint>
#include <string>

namespace arx {

constexpr const char* MAP_FOLDER = "../Server/maps/";
constexpr const char* LOCAL_MAP_FOLDER = "./maps";

// "../Server/maps/<number>.map"; negative numbers keep their "-".
std::string MapFilePath(int mapNumber);

// Every cell kind 1 (blocked) or 0, values and tiles 0; the header's name
// "[Unused Map]", no exits or warps, zone 1, the four map numbers 0. Every
// other header field keeps its value.
void ClearMapStore(bool blocked);

// Replaces the store with map file `mapNumber` (all cells free and name "-1"
// when it does not open), then rebuilds the sky, music and both map layers.
void LoadMap(int mapNumber);

// Kind 1 for every cell; nothing else changes.
void BlockAllCells();

// Starts music `music` in the music slot, unless music is off or that number
// is already the loaded one.
void PlayMapMusic(int8_t music);

// The music option: off stops and releases the music slot but remembers the
// number; on starts nothing until a map with a different number.
void SetMusicOption(bool on);

}  // namespace arx
