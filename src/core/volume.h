#pragma once
// Music and effects volume (0..100 each) and mute, on top of each sound
// slot's own level: the door plays at full level, the other effects and the
// music at half. Every change reaches the mixer at once and is remembered in
// the preferences.

#include <cstdint>
#include <string>

namespace arx {

constexpr int32_t VOLUME_STEP = 10;

// The level the mixer gets for `slot` now.
int SlotLevel(int slot);

// Sends every loaded slot's level to the mixer.
void ApplyVolumes();

// Each clamps to 0..100, applies and saves the preferences.
void SetMusicVolume(int32_t volume);
void SetEffectsVolume(int32_t volume);
void SetMuted(bool muted);

// "Music volume: 40. Effects volume: 80." with " Muted." when muted.
std::string VolumeReport();

}  // namespace arx
