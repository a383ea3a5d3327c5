#pragma once
// Our own slot mixer over decoded PCM, used by the SDL audio callback. Sounds
// are converted to the device format once, at Load; mixing is then a sum of
// scaled samples, saturated to 16 bits. Safe to call from the game thread and
// the audio thread at once.

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "platform/platform.h"

namespace arx {

// Converts to `rate` and `channels` (1 or 2): channels are duplicated or the
// first two kept; the rate by linear interpolation.
std::vector<int16_t> ConvertPcm(const Pcm& pcm, int rate, int channels);

class SlotMixer {
 public:
  SlotMixer(int rate = 44100, int channels = 2) : rate_(rate), channels_(channels) {}

  bool Load(int slot, const Pcm& pcm);
  void Play(int slot, bool loop);
  void SetVolume(int slot, int volume);  // 0..100, clamped; kept across Play
  void Stop(int slot);
  void Release(int slot);
  bool IsLoaded(int slot);
  bool IsPlaying(int slot);

  // Adds every playing slot into `out` (frames * channels samples), which is
  // overwritten. A one-shot slot stops at its end; a looped one wraps.
  void Mix(int16_t* out, int frames);

  int rate() const { return rate_; }
  int channels() const { return channels_; }

 private:
  struct Slot {
    std::vector<int16_t> samples;  // device format, interleaved
    size_t position = 0;           // in samples
    bool playing = false, loop = false;
    int volume = 100;
  };
  int rate_, channels_;
  std::mutex mutex_;
  std::map<int, Slot> slots_;
  std::vector<int32_t> accumulator_;
};

}  // namespace arx
