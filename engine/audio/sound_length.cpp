// Sound file lengths from headers: RIFF/WAVE chunks, and MPEG audio frame headers (the
// layer, bitrate and sample rate of each frame give its length and its duration).
#include "engine/audio/sound_length.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/file_read.hpp"

namespace pk {
namespace {

uint32_t le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint32_t be32(const unsigned char* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

std::optional<double> wavLength(const std::vector<unsigned char>& d) {
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 ||
      std::memcmp(d.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  uint32_t byteRate = 0;
  size_t pos = 12;
  while (pos + 8 <= d.size()) {
    const uint32_t size = le32(d.data() + pos + 4);
    const unsigned char* body = d.data() + pos + 8;
    if (std::memcmp(d.data() + pos, "fmt ", 4) == 0 && size >= 16 && pos + 8 + 16 <= d.size()) {
      byteRate = le32(body + 8);
    } else if (std::memcmp(d.data() + pos, "data", 4) == 0) {
      if (byteRate == 0) return std::nullopt;
      // A truncated file plays what it holds.
      const size_t held = std::min<size_t>(size, d.size() - pos - 8);
      return 1000.0 * static_cast<double>(held) / byteRate;
    }
    pos += 8 + static_cast<size_t>(size) + (size & 1);
  }
  return std::nullopt;
}

struct Frame {
  int version = 0;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
  int layer = 0;    // 1..3
  int sampleRate = 0;
  int samples = 0;
  int bytes = 0;
  bool mono = false;
};

bool readFrame(const unsigned char* h, Frame& f) {
  if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return false;
  const int version = (h[1] >> 3) & 3, layerBits = (h[1] >> 1) & 3;
  const int bitrateIndex = h[2] >> 4, rateIndex = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
  if (version == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
    return false;
  }
  static const int kBitrates[2][3][15] = {
      {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
       {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
       {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
      {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
  static const int kRates[4][3] = {
      {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
  f.version = version;
  f.layer = 4 - layerBits;
  f.sampleRate = kRates[version][rateIndex];
  const int bitrate = kBitrates[version == 3 ? 0 : 1][f.layer - 1][bitrateIndex] * 1000;
  if (f.layer == 1) {
    f.samples = 384;
    f.bytes = (12 * bitrate / f.sampleRate + padding) * 4;
  } else if (f.layer == 2 || version == 3) {
    f.samples = 1152;
    f.bytes = 144 * bitrate / f.sampleRate + padding;
  } else {
    f.samples = 576;
    f.bytes = 72 * bitrate / f.sampleRate + padding;
  }
  f.mono = ((h[3] >> 6) & 3) == 3;
  return f.bytes > 4;
}

std::optional<double> mp3Length(const std::vector<unsigned char>& d) {
  size_t pos = 0;
  if (d.size() >= 10 && std::memcmp(d.data(), "ID3", 3) == 0) {
    const size_t size =
        (d[6] & 0x7F) << 21 | (d[7] & 0x7F) << 14 | (d[8] & 0x7F) << 7 | (d[9] & 0x7F);
    pos = 10 + size + ((d[5] & 0x10) ? 10 : 0);
  }
  // The first frame must be followed by another frame (or the end) to count as MPEG audio:
  // a stray 0xFFE pattern in other data then does not pass.
  Frame first;
  while (pos + 4 <= d.size()) {
    Frame next;
    if (readFrame(d.data() + pos, first) &&
        (pos + first.bytes + 4 > d.size() || readFrame(d.data() + pos + first.bytes, next))) {
      break;
    }
    ++pos;
  }
  if (pos + 4 > d.size()) return std::nullopt;

  // An encoder's information frame ("Xing" / "Info") at the start is silence, not sound.
  const size_t sideInfo = first.version == 3 ? (first.mono ? 17 : 32) : (first.mono ? 9 : 17);
  const size_t tag = pos + 4 + sideInfo;
  bool infoFrame =
      first.layer == 3 && tag + 4 <= d.size() &&
      (std::memcmp(d.data() + tag, "Xing", 4) == 0 || std::memcmp(d.data() + tag, "Info", 4) == 0);
  if (infoFrame && tag + 12 <= d.size() && (be32(d.data() + tag + 4) & 1)) {
    const uint32_t flags = be32(d.data() + tag + 4);
    const uint32_t frames = be32(d.data() + tag + 8);
    double samples = static_cast<double>(frames) * first.samples;
    // The encoder's own tag after the fields the flags announce holds the samples of delay
    // at the start and of padding at the end, which a decoder drops.
    size_t lame =
        tag + 12 + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) + ((flags & 8) ? 4 : 0);
    if (lame + 24 <= d.size() && std::memcmp(d.data() + lame, "LAME", 4) == 0) {
      const unsigned char* p = d.data() + lame + 21;
      const int delay = (p[0] << 4) | (p[1] >> 4), padding = ((p[1] & 0x0F) << 8) | p[2];
      samples = std::max(0.0, samples - delay - padding);
    }
    return 1000.0 * samples / first.sampleRate;
  }

  double seconds = 0;
  int frames = 0;
  while (pos + 4 <= d.size()) {
    Frame f;
    if (!readFrame(d.data() + pos, f) || f.sampleRate != first.sampleRate) {
      ++pos;  // resynchronise past damage or a trailing tag
      continue;
    }
    if (!infoFrame || frames > 0) seconds += static_cast<double>(f.samples) / f.sampleRate;
    ++frames;
    pos += static_cast<size_t>(f.bytes);
  }
  return seconds * 1000.0;
}

}  // namespace

std::optional<double> soundLengthMs(const std::string& fullPath) {
  // A folder, a device or a read error is no sound (reading a folder through a stream
  // throws from deep inside the library).
  const std::optional<std::string> bytes = readWholeFile(fullPath);
  if (!bytes) return std::nullopt;
  const std::vector<unsigned char> data(bytes->begin(), bytes->end());
  if (auto wav = wavLength(data)) return wav;
  return mp3Length(data);
}

}  // namespace pk
