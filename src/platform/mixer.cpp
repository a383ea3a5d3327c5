/*
 * Turns sounds into device-format samples when they are loaded, and sums the playing ones into a
 * buffer on request. Load runs a clip through ConvertPcm and stores the result in a slot; Play
 * rewinds and starts it, and Mix moves its position on. The slot map and the accumulator are
 * shared between threads, so each slot method holds the mutex while it touches them.
 */
#include "platform/mixer.h"

#include <algorithm>

namespace arx {

std::vector<int16_t> ConvertPcm(const Pcm& pcm, int rate, int channels) {
  std::vector<int16_t> out;
  const int inCh = pcm.channels;
  if (inCh < 1 || pcm.rate < 1 || rate < 1 || channels < 1 || channels > 2) return out;
  const size_t inFrames = pcm.samples.size() / inCh;
  if (inFrames == 0) return out;
  // A channel beyond the input's last one reads that last one, so mono fills both sides.
  auto sample = [&](size_t frame, int ch) -> int {
    return pcm.samples[frame * inCh + std::min(ch, inCh - 1)];
  };
  const size_t outFrames = static_cast<size_t>(uint64_t(inFrames) * rate / pcm.rate);
  out.resize(outFrames * channels);
  // Position in the input: whole frame i plus rest / rate, stepped by the
  // input rate each output frame rather than divided out afresh.
  size_t i = 0;
  // Kept below rate, so rest / rate is the fraction between frames i and i + 1. From 22050 to
  // 44100 it alternates between 0 and 22050, a fraction of one half on odd output frames.
  uint64_t rest = 0;
  for (size_t f = 0; f < outFrames; ++f) {
    const int64_t frac = rest == 0 ? 0 : static_cast<int64_t>((rest << 32) / rate);
    // The last input frame has no successor and is blended with itself.
    const size_t j = std::min(i + 1, inFrames - 1);
    for (int c = 0; c < channels; ++c) {
      const int64_t a = sample(i, c), b = sample(j, c);
      out[f * channels + c] = static_cast<int16_t>(a + (((b - a) * frac) >> 32));
    }
    for (rest += static_cast<uint64_t>(pcm.rate); rest >= static_cast<uint64_t>(rate); rest -= rate)
      ++i;
  }
  return out;
}

bool SlotMixer::Load(int slot, const Pcm& pcm) {
  // Converted before the lock is taken, so mixing isn't held up; a clip that yields nothing leaves
  // the slot as it was.
  std::vector<int16_t> samples = ConvertPcm(pcm, rate_, channels_);
  if (samples.empty()) return false;
  std::lock_guard lock(mutex_);
  Slot& s = slots_[slot];
  const int volume = s.volume;
  s = Slot{};
  s.samples = std::move(samples);
  s.volume = volume;
  return true;
}

void SlotMixer::Play(int slot, bool loop) {
  std::lock_guard lock(mutex_);
  auto it = slots_.find(slot);
  if (it == slots_.end() || it->second.samples.empty()) return;
  it->second.position = 0;
  it->second.playing = true;
  it->second.loop = loop;
}

void SlotMixer::SetVolume(int slot, int volume) {
  std::lock_guard lock(mutex_);
  // Creates the slot when absent, so a volume set before Load is carried over by it.
  slots_[slot].volume = std::clamp(volume, 0, 100);
}

void SlotMixer::Stop(int slot) {
  std::lock_guard lock(mutex_);
  if (auto it = slots_.find(slot); it != slots_.end()) it->second.playing = false;
}

void SlotMixer::Release(int slot) {
  std::lock_guard lock(mutex_);
  slots_.erase(slot);
}

bool SlotMixer::IsLoaded(int slot) {
  std::lock_guard lock(mutex_);
  auto it = slots_.find(slot);
  return it != slots_.end() && !it->second.samples.empty();
}

bool SlotMixer::IsPlaying(int slot) {
  std::lock_guard lock(mutex_);
  auto it = slots_.find(slot);
  return it != slots_.end() && it->second.playing;
}

void SlotMixer::Mix(int16_t* out, int frames) {
  const size_t n = static_cast<size_t>(std::max(frames, 0)) * channels_;
  std::lock_guard lock(mutex_);
  // Summed in 32 bits and clamped only at the end: 30000 + 30000 - 20000 gives 40000, then 32767.
  accumulator_.assign(n, 0);
  for (auto& [id, s] : slots_) {
    if (!s.playing || s.samples.empty()) continue;
    // Volume as a gain in 1/256 steps: 100 is unity.
    const int32_t gain = s.volume * 256 / 100;
    size_t done = 0;
    // A looped sound shorter than the buffer wraps several times here.
    while (done < n && s.playing) {
      const size_t take = std::min(n - done, s.samples.size() - s.position);
      const int16_t* src = s.samples.data() + s.position;
      int32_t* acc = accumulator_.data() + done;
      for (size_t k = 0; k < take; ++k) acc[k] += (src[k] * gain) >> 8;
      done += take;
      s.position += take;
      if (s.position >= s.samples.size()) {
        s.position = 0;
        if (!s.loop) s.playing = false;
      }
    }
  }
  for (size_t k = 0; k < n; ++k)
    out[k] = static_cast<int16_t>(std::clamp<int32_t>(accumulator_[k], -32768, 32767));
}

}  // namespace arx
