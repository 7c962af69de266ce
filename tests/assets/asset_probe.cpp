// Probes of asset files for the tests (see asset_probe.hpp).
#include "asset_probe.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pimka::test {

// Decodes asset files into plain structs, so tests can check sizes, pixels, loudness and MP3
// framing without handling SDL objects. The image and sound probes first call ensureSdl, which
// sets the libraries up once and throws if a required part fails; since the static then stays
// uninitialised, the next call tries again. A file that does not decode is reported through the
// struct's error text instead. The MP3 header scan works on raw bytes from readBytes and needs no
// SDL.
void ensureSdl() {
  static bool ready = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0)
      throw std::runtime_error(std::string("SDL_Init: ") + SDL_GetError());
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
      throw std::runtime_error(std::string("IMG_Init: ") + IMG_GetError());
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0)
      throw std::runtime_error(std::string("Mix_OpenAudio: ") + Mix_GetError());
    if (TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
    return true;
  }();
  (void)ready;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

ImageInfo probeImage(const std::filesystem::path& png) {
  ensureSdl();
  ImageInfo info;
  SDL_Surface* raw = IMG_Load(png.string().c_str());
  if (!raw) {
    info.error = IMG_GetError();
    return info;
  }
  // One 32-bit format for every PNG, palette or true colour, lets the loop below read each pixel
  // as 0xRRGGBBAA with alpha in the low byte.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(raw);
  if (!s) {
    info.error = SDL_GetError();
    return info;
  }
  info.decoded = true;
  info.width = s->w;
  info.height = s->h;
  info.alpha.resize(static_cast<std::size_t>(s->w) * s->h);
  info.rgba.resize(info.alpha.size());
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // The pitch is in bytes and may exceed 4 * w, so the row start is computed on a byte pointer
    // before the cast.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const std::uint32_t p = row[x];
      const std::size_t i = static_cast<std::size_t>(y) * s->w + x;
      info.rgba[i] = p;
      info.alpha[i] = static_cast<std::uint8_t>(p & 0xff);
      if ((p & 0xff) > 16) ++info.visiblePixels;
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return info;
}

SoundInfo probeSound(const std::filesystem::path& mp3) {
  ensureSdl();
  SoundInfo info;
  Mix_Chunk* chunk = Mix_LoadWAV(mp3.string().c_str());
  if (!chunk) {
    info.error = Mix_GetError();
    return info;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // The chunk is already converted to the mixer's output, so its length must be divided by the
  // opened rate and channels, not the file's: 176400 samples in stereo at 44100 Hz are 2 seconds.
  Mix_QuerySpec(&freq, &format, &channels);
  info.decoded = true;
  const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
  const std::size_t count = chunk->alen / sizeof(Sint16);
  int peak = 0;
  // Widening to int first lets -32768 become 32768, a peak of exactly 1.
  for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  info.peak = peak / 32768.0;
  info.seconds = channels > 0 && freq > 0 ? double(count) / channels / freq : 0;
  Mix_FreeChunk(chunk);
  return info;
}

Mp3Header firstMp3Frame(const std::filesystem::path& mp3) {
  const std::string b = readBytes(mp3);
  auto u = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(b[i])); };
  std::size_t pos = 0;
  // The tag size holds 7 bits per byte: bytes 0, 0, 2, 1 mean 257, so the scan starts at 267.
  if (b.size() >= 10 && b.compare(0, 3, "ID3") == 0)
    pos = 10 + ((u(6) & 0x7f) << 21 | (u(7) & 0x7f) << 14 | (u(8) & 0x7f) << 7 | (u(9) & 0x7f));
  static const int kBitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  static const int kRates[4] = {44100, 48000, 32000, 0};
  auto frameAt = [&](std::size_t i, int& length, int& rate) {
    if (i + 4 > b.size() || u(i) != 0xff || (u(i + 1) & 0xfe) != 0xfa) return false; // MPEG-1, layer III
    const int br = kBitrates[u(i + 2) >> 4], sr = kRates[(u(i + 2) >> 2) & 3];
    if (br == 0 || sr == 0) return false;
    // The last term is the padding bit: 128 kbit/s at 44100 Hz gives 417 bytes, or 418 when
    // padded.
    length = 144000 * br / sr + ((u(i + 2) >> 1) & 1);
    rate = sr;
    return true;
  };
  Mp3Header h;
  for (std::size_t i = pos; i + 4 <= b.size() && i < pos + 65536; ++i) {
    int len = 0, rate = 0, len2 = 0, rate2 = 0;
    // A real frame is followed by another one right where its length says.
    if (frameAt(i, len, rate) && frameAt(i + len, len2, rate2) && rate2 == rate) {
      h.found = true;
      h.sampleRate = rate;
      break;
    }
  }
  return h;
}

} // namespace pimka::test
