/*
 * Loads the sound effects and the sky layer, and plays effects from their slots. A sky goes from
 * the map header's name to a file in the data folder, then through a small cache keyed by path and
 * file stamp, and is decoded and scaled only when that misses. Load failures are not reported to
 * the player: a sound stays unplayed and a sky becomes a new view-sized image.
 */
#include "core/assets.h"

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/png_io.h"
#include "common/preload.h"
#include "core/ClientGlobals.h"
#include "core/program.h"
#include "core/volume.h"
#include "platform/platform.h"

namespace arx {

GameImages images;

namespace {

FileStamp StampOf(const std::string& path) {
  struct stat info {};
  // The default stamp has size -1, which both cache functions take as a sign to leave the cache
  // alone.
  if (stat(path.c_str(), &info) != 0) return {};
  // Widened to 64 bits before multiplying; 2 seconds and 5 nanoseconds give 2000000005.
  return {static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
          static_cast<int64_t>(info.st_size)};
}

const Image* CachedSky(const std::string& path, FileStamp stamp) {
  if (stamp.size < 0) return nullptr;
  for (const SkyCacheEntry& entry : images.skyCache)
    if (entry.path == path && entry.stamp == stamp) return &entry.layer;
  return nullptr;
}

void KeepSky(const std::string& path, FileStamp stamp, const Image& layer) {
  if (stamp.size < 0) return;
  images.skyCache[images.nextSkySlot] = {path, stamp, layer};
  // The slots are filled in a circle, 0 to 3 and back to 0, so the entry stored longest ago is
  // replaced even if it was used recently.
  images.nextSkySlot = (images.nextSkySlot + 1) % SKY_CACHE_SIZE;
}

struct SoundLoad {
  int slot;
  const char* file;
};

// Loaded in this order, then set to their levels (core/volume.h).
constexpr std::array<SoundLoad, 8> SOUNDS{{
    {SOUND_DOOR, "door.ogg"},
    {SOUND_FOOTSTEP, "footstep.ogg"},
    {SOUND_HIT, "hit.ogg"},
    {SOUND_MONSTERDIE, "monsterdie.ogg"},
    {SOUND_NEWITEM, "newitem.ogg"},
    {SOUND_PLAYERDIE, "playerdie.ogg"},
    {SOUND_REGISTER, "register.ogg"},
    {SOUND_USE, "use.ogg"},
}};

std::string DataPath(const std::string& name) { return DATA_FOLDER + name; }

// A sky name is a picture name in the data folder, never a path.
bool IsPlainName(const std::string& name) {
  return name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

}  // namespace

bool LoadSoundFile(int slot, const std::string& path) {
  Pcm pcm;
  if (!LoadOggPreloaded(path, pcm)) return false;
  return Plat().sound->Load(slot, std::move(pcm));
}

std::vector<std::string> SoundFiles() {
  std::vector<std::string> paths;
  for (const SoundLoad& sound : SOUNDS) paths.push_back(DataPath(sound.file));
  return paths;
}

void LoadSounds() {
  // A failed load is passed over and the remaining sounds still load; PlaySoundEffect checks its
  // slot before playing.
  for (const SoundLoad& sound : SOUNDS) LoadSoundFile(sound.slot, DataPath(sound.file));
  ApplyVolumes();
}

void LoadSky() {
  SetCodeSection("LOAD_SKY");
  // Emptied first, because an empty layer is how a map without a sky is told apart from one whose
  // picture could not be used.
  images.skyLayer = Image();
  const std::string& name = world.mapHeader.skyImage;
  if (name.empty()) return;
  Image picture;
  const std::string path = IsPlainName(name) ? DataPath(name + ".png") : std::string();
  if (path.empty()) {
    images.skyLayer = Image(VIEW_WIDTH, VIEW_HEIGHT);
    return;
  }
  // Taken before decoding: if the file changes in between, the stored stamp no longer matches and
  // the next visit reads it again.
  const FileStamp stamp = StampOf(path);
  if (const Image* cached = CachedSky(path, stamp)) {
    images.skyLayer = *cached;
    return;
  }
  if (!LoadPng(path, picture)) {
    images.skyLayer = Image(VIEW_WIDTH, VIEW_HEIGHT);
    return;
  }
  // A picture drawn at the view's size needs no scaling.
  if (picture.width() == VIEW_WIDTH && picture.height() == VIEW_HEIGHT) {
    images.skyLayer = std::move(picture);
  } else {
    images.skyLayer = Image(VIEW_WIDTH, VIEW_HEIGHT);
    DrawScaled(images.skyLayer, picture, {0, 0, VIEW_WIDTH, VIEW_HEIGHT}, false);
  }
  // Stores the layer after scaling, so a cache hit needs only a copy. The failure paths have
  // returned by now, so their substitutes are not cached.
  KeepSky(path, stamp, images.skyLayer);
}

void PlaySoundEffect(int slot) {
  if (!prefs.soundOn || !Plat().sound->IsLoaded(slot)) return;
  Plat().sound->Play(slot, false);
}

}  // namespace arx
