/*
 * Works out the mixer level of a sound slot from its base level, the music or effects volume and
 * the mute flag. Each setter changes `prefs` first and then calls Changed, which sends the levels
 * to the mixer and, except in a replay, saves the preferences.
 */
#include "core/volume.h"

#include <algorithm>
#include <array>

#include "core/ClientGlobals.h"
#include "core/assets.h"
#include "core/preferences.h"
#include "platform/platform.h"

namespace arx {

namespace {

struct SlotBase {
  int slot;
  int level;  // at volume 100
  bool music;
};

constexpr std::array<SlotBase, 9> SLOT_BASES{{
    {SOUND_MUSIC, 50, true},
    {SOUND_FOOTSTEP, 50, false},
    {SOUND_NEWITEM, 50, false},
    {SOUND_HIT, 50, false},
    {SOUND_REGISTER, 50, false},
    {SOUND_DOOR, 100, false},
    {SOUND_PLAYERDIE, 50, false},
    {SOUND_MONSTERDIE, 50, false},
    {SOUND_USE, 50, false},
}};

void Changed() {
  ApplyVolumes();
  // A replayed journal is someone else's run: the player's files stay as they are.
  if (!session.replaying) SavePreferences();
}

}  // namespace

// For a base level of 50, volume 80 gives (4000 + 99) / 100 = 40, and volume 1 gives 149 / 100 = 1
// where plain division would give 0.
int SlotLevel(int slot) {
  for (const SlotBase& base : SLOT_BASES) {
    if (base.slot != slot) continue;
    if (prefs.muted) return 0;
    const int32_t volume = base.music ? prefs.musicVolume : prefs.effectsVolume;
    // Rounded, so that any volume above 0 is still heard.
    return (base.level * std::clamp(volume, 0, 100) + 99) / 100;
  }
  // Slots outside the table follow neither volume, only mute.
  return prefs.muted ? 0 : 100;
}

// Slots not loaded yet are skipped, so this must run again once they are.
void ApplyVolumes() {
  Sound* sound = Plat().sound;
  if (sound == nullptr) return;
  for (const SlotBase& base : SLOT_BASES)
    if (sound->IsLoaded(base.slot)) sound->SetVolume(base.slot, SlotLevel(base.slot));
}

void SetMusicVolume(int32_t volume) {
  prefs.musicVolume = std::clamp(volume, 0, 100);
  Changed();
}

void SetEffectsVolume(int32_t volume) {
  prefs.effectsVolume = std::clamp(volume, 0, 100);
  Changed();
}

void SetMuted(bool muted) {
  prefs.muted = muted;
  Changed();
}

// Muting leaves both volumes as they were, so they are reported even then.
std::string VolumeReport() {
  std::string text = "Music volume: " + std::to_string(prefs.musicVolume) +
                     ". Effects volume: " + std::to_string(prefs.effectsVolume) + ".";
  if (prefs.muted) text += " Muted.";
  return text;
}

}  // namespace arx
