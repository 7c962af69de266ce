// The shared half of both audio backends: handle table, path checks, channel bookkeeping and
// the record of what became audible.
#include "engine/audio/audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/audio/mixer_audio.hpp"
#include "engine/audio/null_audio.hpp"
#include "engine/core/console.hpp"
#include "engine/core/file_read.hpp"
#include "engine/core/text_file.hpp"

namespace pk {

// Tries the device backend first and falls back to the null one. A failed device costs only a
// console line, so the caller receives a usable backend either way.
std::unique_ptr<Audio> Audio::create(bool headless, std::string assetRoot, Console& console,
                                     TimeSource now) {
  if (!headless) {
    std::string error;
    // The root and clock are copied here, not moved, because the fallback below still needs both
    // if opening fails.
    if (auto mixer = MixerAudio::open(assetRoot, console, now, &error)) return mixer;
    console.print("audio: no sound device (" + error + "), playing silently");
  }
  return std::make_unique<NullAudio>(std::move(assetRoot), console, std::move(now));
}

Audio::Audio(std::string assetRoot, Console& console, TimeSource now)
    : assetRoot_(std::move(assetRoot)), console_(console), now_(std::move(now)) {}

Audio::~Audio() = default;

SoundHandle Audio::loadSound(const std::string& path) {
  return load(path, false);
}
SoundHandle Audio::loadStream(const std::string& path) {
  return load(path, true);
}

// Sounds and streams have separate keys, so one file loaded both ways gets two handles with
// different ids. Failures are cached too: a path that once gave an empty handle is not read again
// by this object.
SoundHandle Audio::load(const std::string& path, bool stream) {
  const std::string key = (stream ? "m:" : "s:") + path;
  if (auto it = sounds_.find(key); it != sounds_.end()) return it->second;
  SoundHandle handle;
  if (isSafeRelativePath(path)) {
    const std::string full = assetRoot_.empty() ? path : assetRoot_ + "/" + path;
    // The id is taken before loading because the backend files its data under it. A failed load
    // leaves a gap in the numbering, which is harmless; ids start at 1, as 0 marks an empty
    // handle.
    const int id = nextId_++;
    // Whatever goes wrong reading the file (a folder in its place, a device, a read error
    // deep in a decoder) makes it a missing asset, never a failed start-up.
    bool loaded = false;
    try {
      // The decoder is reached only if the one-byte probe returned a value.
      loaded = readFileStart(full, 1).has_value() && loadData(id, full, stream);
    } catch (const std::exception&) {
      loaded = false;
    }
    if (loaded) handle = SoundHandle(id, stream, path);
  }
  if (handle.empty()) console_.printOnce("missing asset: " + path);
  sounds_[key] = handle;
  return handle;
}

int Audio::play(const SoundHandle& sound, PlayOptions options) {
  if (sound.empty()) return -1;
  const int loops = options.loops < 0 ? -1 : options.loops;
  int channel = -1;
  if (sound.isStream()) {
    if (startStream(sound.id(), loops)) channel = kMusicChannel;
  } else {
    // An effect cannot ask for kMusicChannel: it equals kChannels, so it is refused here.
    if (options.channel < -1 || options.channel >= kChannels) {
      console_.printOnce("audio: no channel " + std::to_string(options.channel));
      return -1;
    }
    channel = startChunk(sound.id(), loops, options.channel);
  }
  if (channel < 0) return -1;
  // NaN is tested first because clamp would let it through; it counts as full volume.
  const float share = std::isnan(options.volume) ? 1.0f : std::clamp(options.volume, 0.0f, 1.0f);
  if (channel < kChannels) {
    // A softer play scales its channel for as long as it sounds; the next full play there
    // puts the channel's own volume back.
    auto c = static_cast<size_t>(channel);
    // With a channel volume of 0.5, a play at share 0.4 applies 0.2 while volumes_ keeps 0.5. The
    // next play at 1 finds scaled_ set, applies 0.5 again and clears the flag. This follows the
    // start because only then is the channel known for a request of -1.
    if (share < 1 || scaled_[c]) applyVolume(channel, volumes_[c] * share);
    scaled_[c] = share < 1;
  }
  AudioEvent event;
  event.t = now();
  event.kind = AudioEvent::Kind::Play;
  event.path = sound.path();
  event.loops = loops;
  event.channel = channel;
  // The share is recorded, not the product with the channel's volume: 0.4 in the example above.
  event.volume = share;
  record(std::move(event));
  return channel;
}

// Here -1 is ignored rather than meaning every channel; stopAll() does that. A stop on an idle
// channel is still recorded.
void Audio::stop(int channel) {
  if (channel < 0 || channel > kMusicChannel) return;
  haltChannel(channel);
  AudioEvent event;
  event.t = now();
  event.kind = AudioEvent::Kind::Stop;
  event.channel = channel;
  record(std::move(event));
}

void Audio::stopAll() {
  haltAll();
  AudioEvent event;
  event.t = now();
  event.kind = AudioEvent::Kind::Stop;
  event.all = true;
  record(std::move(event));
}

void Audio::setVolume(int channel, float volume) {
  if (std::isnan(volume)) return;
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (channel == kAllChannels) {
    std::fill(volumes_.begin(), volumes_.end(), volume);
  } else if (channel >= 0 && channel <= kMusicChannel) {
    volumes_[static_cast<size_t>(channel)] = volume;
  } else {
    return;
  }
  // kAllChannels reaches the backend as -1 in a single call, so applyVolume must accept it as well
  // as real channels.
  applyVolume(channel, volume);
}

// Gives the channel's own volume, without the share of a softer play.
float Audio::volume(int channel) const {
  if (channel < 0 || channel > kMusicChannel) return 0;
  return volumes_[static_cast<size_t>(channel)];
}

bool Audio::isPlaying(int channel) const {
  if (channel < 0 || channel > kMusicChannel) return false;
  return channelBusy(channel);
}

void Audio::keepUnread() {
  // A second copy of the history would overwrite pending_ and hand out events already taken.
  if (reading_) return;
  reading_ = true;
  pending_ = history_;
}

std::vector<AudioEvent> Audio::takeEvents() {
  keepUnread();
  std::vector<AudioEvent> out;
  // The swap empties pending_ while reading_ stays set, so recording for the next call continues.
  out.swap(pending_);
  return out;
}

void Audio::record(AudioEvent event) {
  // Copied before the move below, which gives the event away. pending_ has no bound, so once
  // reading starts it grows until takeEvents() is called.
  if (reading_) pending_.push_back(event);
  appendBounded(history_, std::move(event), kHistoryEvents);
}

// The two flags note what this call opened itself, so a mixer or audio subsystem already in use is
// left running.
bool Audio::decodes(const std::string& fullPath, bool stream) {
  int freq = 0, channels = 0;
  Uint16 format = 0;
  bool initedHere = false, openedHere = false;
  if (Mix_QuerySpec(&freq, &format, &channels) == 0) {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
      // Decoding needs an open mixer, not a speaker: the dummy driver is enough.
      SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
      const bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
      // Reset before the result is checked, so that even a failed start does not leave later ones
      // forced onto the dummy driver.
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
      if (!ok) return false;
      initedHere = true;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      if (initedHere) SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    openedHere = true;
  }
  bool ok = false;
  if (stream) {
    if (Mix_Music* music = Mix_LoadMUS(fullPath.c_str())) {
      ok = true;
      Mix_FreeMusic(music);
    }
  } else if (Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str())) {
    // A file that loads but yields no samples counts as not decoded.
    ok = chunk->alen > 0;
    Mix_FreeChunk(chunk);
  }
  // Undone in reverse order: the mixer closes before the subsystem it runs on, and after the sound
  // was freed.
  if (openedHere) Mix_CloseAudio();
  if (initedHere) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return ok;
}

}  // namespace pk
