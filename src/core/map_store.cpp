/*
 * Fills the single map store in world and keeps the music slot in step with it. LoadMap clears the
 * store before reading, so nothing of the previous map's cells remains, then refreshes the sky and
 * music from the header and raises the revision.
 */
#include "core/map_store.h"

#include <filesystem>
#include <system_error>

#include "common/cell_kinds.h"
#include "common/map_file.h"
#include "core/ClientGlobals.h"
#include "core/assets.h"
#include "core/volume.h"
#include "platform/platform.h"

namespace arx {
namespace {

void StopMusic() {
  Plat().sound->Stop(SOUND_MUSIC);
  Plat().sound->Release(SOUND_MUSIC);
}

}  // namespace

std::string MapFilePath(int mapNumber) { return MAP_FOLDER + std::to_string(mapNumber) + ".map"; }

void ClearMapStore(bool blocked) {
  for (auto& column : world.mapCells)
    for (MapCell& cell : column)
      cell = MapCell{static_cast<int8_t>(blocked ? CELL_KIND_BLOCKED : CELL_KIND_FREE), {}, {}};
  MapHeader& h = world.mapHeader;
  h.name = "[Unused Map]";
  h.exits.fill(0);
  h.warps.fill(WarpRecord{});
  h.zone = 1;
  h.mapValue1 = 0;
  h.mapByte1 = 0;
  h.mapByte2 = 0;
  h.mapValue2 = 0;
}

void LoadMap(int mapNumber) {
  ClearMapStore(false);
  // Nothing is stored there; the folder is expected to exist on a map change.
  std::error_code ignored;
  // The error_code overload reports failure without throwing, so a folder that cannot be made does
  // not stop the load.
  std::filesystem::create_directory(LOCAL_MAP_FOLDER, ignored);

  if (!ReadMapFile(MapFilePath(mapNumber), world.mapCells, world.mapHeader, MapRead::Client)) {
    world.mapHeader.name = "-1";
    world.mapHeader.mapValue2 = 0;
  }
  LoadSky();
  PlayMapMusic(world.mapHeader.music);
  // Raised after a failed read too, because the store was cleared either way.
  ++world.mapRevision;
}

void BlockAllCells() {
  for (auto& column : world.mapCells)
    for (MapCell& cell : column) cell.kind = CELL_KIND_BLOCKED;
}

void PlayMapMusic(int8_t music) {
  if (!prefs.musicOn || music == ui.currentMusic) return;
  StopMusic();
  // Recorded before loading, so a file that fails to load is not tried again while the same number
  // is asked for.
  ui.currentMusic = music;
  if (!LoadSoundFile(SOUND_MUSIC, DATA_FOLDER + std::to_string(music) + ".ogg")) return;
  Plat().sound->SetVolume(SOUND_MUSIC, SlotLevel(SOUND_MUSIC));
  Plat().sound->Play(SOUND_MUSIC, true);
}

void SetMusicOption(bool on) {
  prefs.musicOn = on;
  if (!on) StopMusic();
}

}  // namespace arx
