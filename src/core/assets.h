#pragma once
// The loaded interface pictures, map layers, sky and sound effects: read by
// drawing and input alike, loaded once (the sky on each map change).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ClientGlobals.h"
#include "platform/canvas.h"

namespace arx {

// Sound slots. Slot 1 holds the map music (map_store).
constexpr int SOUND_MUSIC = 1;
constexpr int SOUND_FOOTSTEP = 2;
constexpr int SOUND_NEWITEM = 3;
constexpr int SOUND_HIT = 4;
constexpr int SOUND_REGISTER = 5;
constexpr int SOUND_DOOR = 6;
constexpr int SOUND_PLAYERDIE = 7;
constexpr int SOUND_MONSTERDIE = 8;
constexpr int SOUND_USE = 9;

constexpr const char* DATA_FOLDER = "../data/";
constexpr int MAP_LAYER_SIZE = 1008;  // 21 cells of 48 pixels
constexpr size_t SKY_CACHE_SIZE = 4;

// A file as it was when read: a cached copy counts only while it is unchanged.
struct FileStamp {
  int64_t modifiedNs = -1;
  int64_t size = -1;  // -1: the file could not be read
  bool operator==(const FileStamp&) const = default;
};

struct SkyCacheEntry {
  std::string path;
  FileStamp stamp;
  Image layer;
};

// Loaded once; a picture that did not load is an empty image and draws nothing.
struct GameImages {
  Image questsImage, inventoryLeftImage, inventoryRightImage, guildInfoImage;
  Image logonImage, creditsImage, createImage, introImage;
  Image playerInfoImage, joinRejectImage, tradeImage, menuImage, skillMenuImage;
  Image bottomBarImage, cursorImage;
  Image infoBarTopImage, infoBarMidImage, infoBarBottomImage;
  Image hpImage, mpImage, expImage;
  Image statusImage, eqItemImage, sidebarImage;
  Image confirmImage, inputImage, optionsImage, optionYesImage, skillDrawImage, nightImage;

  Image groundLayer, overlayLayer;  // 1008 x 1008, rebuilt on each map change
  KeyedRuns overlayRuns;            // where overlayLayer has colour: mostly nowhere
  // What the two layers show now, against world.mapRevision, cellRevision
  // and tilePhase; the drawing brings them up to date.
  struct LayerState {
    int64_t mapRevision = -1;
    uint32_t cellRevision[MAP_SIZE][MAP_SIZE] = {};
    bool tilePhase = false;
  } layersShow;
  Image skyLayer;  // empty while the current map has no sky
  // Decoding a sky picture costs several milliseconds, more than a whole map
  // change may take; walking back and forth between maps reuses the last few.
  std::array<SkyCacheEntry, SKY_CACHE_SIZE> skyCache{};
  size_t nextSkySlot = 0;  // the entry replaced next
};

extern GameImages images;

// The eight effects in slots 2..9, volume 50 except the door at 100.
void LoadSounds();
// The files LoadSounds reads, in its order.
std::vector<std::string> SoundFiles();

// Decodes an Ogg file into a slot; false leaves the slot as it was.
bool LoadSoundFile(int slot, const std::string& path);

// Rebuilds skyLayer for the sky name of the current map header.
void LoadSky();

// Plays a slot once from its start, when sound is on and the slot holds one.
void PlaySoundEffect(int slot);

}  // namespace arx
