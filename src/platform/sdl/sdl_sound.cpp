/*
 * Plays sounds through one SDL audio device fed by a SlotMixer. Once the constructor has started
 * the device, SDL calls Callback from its own thread for more samples, while the game's calls go
 * straight to the same mixer. Without a device those calls still reach the mixer, but nothing is
 * heard.
 */
#include <cstdio>
#include <cstring>

#include "platform/sdl/sdl_internal.h"

namespace arx::sdl {

namespace {
constexpr int RATE = 44100;
constexpr int CHANNELS = 2;
}  // namespace

// The device is opened in exactly our mixer's format (SDL converts to the
// hardware's if needed), so sounds are converted once, at Load.
SdlSound::SdlSound() : mixer_(std::make_unique<SlotMixer>(RATE, CHANNELS)) {
  if (!SDL_WasInit(SDL_INIT_AUDIO)) return;
  SDL_AudioSpec want{};
  want.freq = RATE;
  want.format = AUDIO_S16SYS;
  want.channels = CHANNELS;
  // In frames: 1024 at 44100 Hz is about 23 ms a callback.
  want.samples = 1024;
  want.callback = &SdlSound::Callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    std::fprintf(stderr, "sound: %s (continuing without sound)\n", SDL_GetError());
    return;
  }
  // SDL opens devices paused.
  SDL_PauseAudioDevice(device_, 0);
}

SdlSound::~SdlSound() {
  // Closing ends the callbacks before mixer_ is destroyed.
  if (device_) SDL_CloseAudioDevice(device_);
}

void SdlSound::Callback(void* self, Uint8* stream, int bytes) {
  auto* sound = static_cast<SdlSound*>(self);
  // A frame is two 16-bit samples, 4 bytes, so 4096 bytes are 1024 frames.
  const int frames = bytes / static_cast<int>(sizeof(int16_t) * CHANNELS);
  sound->mixer_->Mix(reinterpret_cast<int16_t*>(stream), frames);
}

bool SdlSound::Load(int slot, Pcm pcm) { return mixer_->Load(slot, pcm); }
void SdlSound::Play(int slot, bool loop) { mixer_->Play(slot, loop); }
void SdlSound::SetVolume(int slot, int volume) { mixer_->SetVolume(slot, volume); }
void SdlSound::Stop(int slot) { mixer_->Stop(slot); }
void SdlSound::Release(int slot) { mixer_->Release(slot); }
bool SdlSound::IsLoaded(int slot) { return mixer_->IsLoaded(slot); }
bool SdlSound::IsPlaying(int slot) { return mixer_->IsPlaying(slot); }

}  // namespace arx::sdl
