// Decoding and measuring sounds for the tests (see sound_decode.hpp).
#include "sound_decode.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "asset_probe.hpp"

namespace pimka::test {
namespace {

// Turns sounds into float samples through SDL_mixer and measures them. Both decodeMp3 forms load a
// chunk and pass it to fromChunk, which copies the samples out and frees it. recordLoopingStream
// plays the file instead and collects the mixer's output through recordMix, with the audio lock
// guarding the Recording both threads use. A failed decode or recording comes back with ok false
// and an error text.
Decoded fromChunk(Mix_Chunk* chunk) {
  Decoded d;
  if (!chunk) {
    d.error = Mix_GetError();
    return d;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  if (freq != 44100 || format != AUDIO_S16SYS) {
    d.error = "the mixer is not at 44.1 kHz, 16 bit";
    Mix_FreeChunk(chunk);
    return d;
  }
  const auto* s = reinterpret_cast<const Sint16*>(chunk->abuf);
  const std::size_t count = chunk->alen / sizeof(Sint16);
  d.samples.resize(count);
  // Brings 16-bit values into -1 to just under 1: -32768 becomes -1, 16384 becomes 0.5.
  for (std::size_t i = 0; i < count; ++i) d.samples[i] = static_cast<float>(s[i]) / 32768.0f;
  d.channels = channels;
  d.ok = true;
  Mix_FreeChunk(chunk);
  return d;
}

}  // namespace

Decoded decodeMp3(const std::filesystem::path& file) {
  ensureSdl();
  return fromChunk(Mix_LoadWAV(file.string().c_str()));
}

Decoded decodeMp3(const std::vector<std::uint8_t>& bytes) {
  ensureSdl();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 has the mixer close rw itself, so it is not closed here.
  return fromChunk(Mix_LoadWAV_RW(rw, 1));
}

namespace {

// What the mixer puts out while a recording runs; written on the audio thread.
struct Recording {
  std::vector<float> samples;
  std::size_t wanted = 0;
};

// Runs on the audio thread for each mixed block. It stops at `wanted`, so the vector stays within
// its reserved room and does not reallocate there.
void recordMix(void* user, Uint8* stream, int len) {
  auto* rec = static_cast<Recording*>(user);
  const auto* s = reinterpret_cast<const Sint16*>(stream);
  const std::size_t count = static_cast<std::size_t>(len) / sizeof(Sint16);
  for (std::size_t i = 0; i < count && rec->samples.size() < rec->wanted; ++i)
    rec->samples.push_back(static_cast<float>(s[i]) / 32768.0f);
}

}  // namespace

Decoded recordLoopingStream(const std::filesystem::path& file, double leadSeconds, double seconds) {
  ensureSdl();
  Decoded d;
  Mix_Music* music = Mix_LoadMUS(file.string().c_str());
  if (!music) {
    d.error = Mix_GetError();
    return d;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  Recording rec;
  // Cut to whole frames before multiplying by the channels, so no frame is split: 0.5 s in stereo
  // is 22050 * 2 = 44100 samples.
  rec.wanted = static_cast<std::size_t>(seconds * 44100) * static_cast<std::size_t>(channels);
  rec.samples.reserve(rec.wanted);
  // Under the audio lock nothing is mixed between the start, the seek and the recording.
  SDL_LockAudio();
  // -1 loops without end. The seek comes second because it acts on the music that is playing.
  const bool started = Mix_PlayMusic(music, -1) == 0 &&
                       Mix_SetMusicPosition(Mix_MusicDuration(music) - leadSeconds) == 0;
  if (started) Mix_SetPostMix(recordMix, &rec);
  SDL_UnlockAudio();
  // The dummy device mixes in real time; give it the recording's length several times over.
  for (int waited = 0; started && waited < 20000; waited += 10) {
    // The audio thread may be growing the vector, so even its size is read under the lock.
    SDL_LockAudio();
    const bool done = rec.samples.size() >= rec.wanted;
    SDL_UnlockAudio();
    if (done) break;
    SDL_Delay(10);
  }
  // The callback holds a pointer to the local `rec`, so it must be taken off before this function
  // returns. Once it is off, the samples can be read and moved without the lock.
  SDL_LockAudio();
  Mix_SetPostMix(nullptr, nullptr);
  SDL_UnlockAudio();
  Mix_HaltMusic();
  Mix_FreeMusic(music);
  if (!started) {
    d.error = Mix_GetError();
  } else if (rec.samples.size() < rec.wanted) {
    d.error = "the mixer stopped putting out sound";
  } else {
    d.samples = std::move(rec.samples);
    d.channels = channels;
    d.ok = true;
  }
  return d;
}

// Silence has no logarithm, so -200 stands in for it; a gain of 0.5 gives about -6 dB.
double toDb(double gain) {
  return gain > 0 ? 20.0 * std::log10(gain) : -200.0;
}

double peakDb(const Decoded& d) {
  double p = 0;
  for (float s : d.samples) p = std::max(p, static_cast<double>(std::abs(s)));
  return toDb(p);
}

double rmsDb(const Decoded& d, std::size_t from, std::size_t to) {
  // An end past the sound is cut back, and an empty span counts as silence instead of dividing by
  // zero.
  to = std::min(to, d.frames());
  if (from >= to) return -200.0;
  double sum = 0;
  for (std::size_t i = from; i < to; ++i)
    for (int c = 0; c < d.channels; ++c) sum += static_cast<double>(d.at(i, c)) * d.at(i, c);
  return toDb(
      std::sqrt(sum / static_cast<double>((to - from) * static_cast<std::size_t>(d.channels))));
}

double rmsDb(const Decoded& d) {
  return rmsDb(d, 0, d.frames());
}

double loudestDb(const Decoded& d, double seconds) {
  const std::size_t w = static_cast<std::size_t>(seconds * 44100.0);
  if (d.frames() <= w) return rmsDb(d);
  double best = -200.0;
  // Steps of a tenth of the window: the loudest window is missed by at most a few percent.
  const std::size_t step = std::max<std::size_t>(1, w / 10);
  for (std::size_t i = 0; i + w <= d.frames(); i += step) best = std::max(best, rmsDb(d, i, i + w));
  return best;
}

double brightnessHz(const Decoded& d) {
  double e = 0, de = 0;
  for (std::size_t i = 1; i < d.frames(); ++i)
    for (int c = 0; c < d.channels; ++c) {
      const double x = d.at(i, c), dx = x - d.at(i - 1, c);
      e += x * x;
      de += dx * dx;
    }
  // Silence, or a sound of fewer than two frames, has no energy to divide by.
  if (e <= 0) return 0;
  // For a sine of frequency f the differences carry (2 sin(pi f / rate))^2 of its energy.
  const double ratio = std::sqrt(de / e) / 2.0;
  // Solves that formula for f: a ratio of 0.5 gives asin = pi/6, so 44100 / 6 = 7350 Hz. The cap
  // keeps asin in its domain and the result at or below 22050 Hz.
  return std::asin(std::min(1.0, ratio)) * 44100.0 / std::numbers::pi;
}

}  // namespace pimka::test
