// SDL_mixer on the real device. Effects go to Mix_Chunk channels, music to Mix_Music, so the
// two never compete for a channel.
#include "engine/audio/mixer_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

namespace pk {
namespace {
// Carries out the backend hooks with SDL_mixer, whose device and channels are global to the
// process. open sets up the subsystem, decoders, device and channel group before an object exists,
// and the destructor takes them down again. Loaded data sits in two maps under the ids Audio hands
// out, and the start hooks look it up there. Channel ranges are checked in Audio before the hooks
// run.
constexpr int kSharedGroup = 1;  // the channels "any channel" draws from
// Maps 0..1 onto SDL_mixer's 0..128, rounding to the nearest step: 0.5 gives 64.
int mixVolume(float v) {
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(std::string assetRoot, Console& console,
                                             TimeSource now, std::string* error) {
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // An open mixer is refused because the destructor halts all channels and the music, whoever
  // started them.
  if (Mix_QuerySpec(&freq, &format, &channels) != 0) {
    if (error) *error = "the mixer is already open";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (error) *error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(kReservedChannels);
  // Both ends are inclusive, so the group is channels 16 to 31.
  Mix_GroupChannels(kReservedChannels, kChannels - 1, kSharedGroup);
  // The constructor is private, which std::make_unique could not call.
  return std::unique_ptr<MixerAudio>(new MixerAudio(std::move(assetRoot), console, std::move(now)));
}

MixerAudio::MixerAudio(std::string assetRoot, Console& console, TimeSource now)
    : Audio(std::move(assetRoot), console, std::move(now)) {}

MixerAudio::~MixerAudio() {
  // Playback stops first, then the data is freed while the mixer is still open, and only then does
  // the device close.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
  for (auto& [id, music] : streams_) Mix_FreeMusic(music);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::loadData(int id, const std::string& fullPath, bool stream) {
  if (stream) {
    Mix_Music* music = Mix_LoadMUS(fullPath.c_str());
    if (!music) return false;
    streams_[id] = music;
    return true;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
  if (!chunk) return false;
  chunks_[id] = chunk;
  return true;
}

int MixerAudio::startChunk(int id, int loops, int channel) {
  auto it = chunks_.find(id);
  if (it == chunks_.end()) return -1;
  if (channel < 0) {
    // With all 16 shared channels busy this gives -1, and the one playing longest is cut instead.
    channel = Mix_GroupAvailable(kSharedGroup);
    if (channel < 0) channel = Mix_GroupOldest(kSharedGroup);
    if (channel < 0) return -1;
  }
  // Here loops already means extra passes, as in PlayOptions: 2 plays three times.
  return Mix_PlayChannel(channel, it->second, loops);
}

bool MixerAudio::startStream(int id, int loops) {
  auto it = streams_.find(id);
  if (it == streams_.end()) return false;
  // Mix_PlayMusic counts passes (0 and 1 both mean once); ours counts extra passes.
  return Mix_PlayMusic(it->second, loops < 0 ? -1 : loops + 1) == 0;
}

void MixerAudio::haltChannel(int channel) {
  if (channel == kMusicChannel) {
    Mix_HaltMusic();
  } else {
    Mix_HaltChannel(channel);
  }
}

void MixerAudio::haltAll() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
}

void MixerAudio::applyVolume(int channel, float volume) {
  if (channel == kAllChannels) {
    // Channel -1 covers the effect channels only, so the music needs its own call.
    Mix_Volume(-1, mixVolume(volume));
    Mix_VolumeMusic(mixVolume(volume));
  } else if (channel == kMusicChannel) {
    Mix_VolumeMusic(mixVolume(volume));
  } else {
    Mix_Volume(channel, mixVolume(volume));
  }
}

bool MixerAudio::channelBusy(int channel) const {
  if (channel == kMusicChannel) return Mix_PlayingMusic() != 0;
  return Mix_Playing(channel) != 0;
}

}  // namespace pk
