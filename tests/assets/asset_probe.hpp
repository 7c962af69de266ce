// Looking inside asset files from the tests: PNGs through SDL_image, MP3s through SDL_mixer
// and by their frame headers, TTFs through SDL_ttf. Each probe says what it found, so a
// failing check can print it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pimka::test {

struct ImageInfo {
  bool decoded = false;
  int width = 0, height = 0;
  std::size_t visiblePixels = 0;    // alpha above 16 of 255
  std::vector<std::uint8_t> alpha;  // width * height, row by row
  std::vector<std::uint32_t> rgba;  // 0xRRGGBBAA, row by row
  std::string error;
};

struct SoundInfo {
  bool decoded = false;
  double seconds = 0;
  double peak = 0;        // of the decoded samples, 1 = full scale
  std::string error;
};

struct Mp3Header {
  bool found = false;     // an MPEG-1 layer III frame header
  int sampleRate = 0;
};

// Opens the SDL subsystems once (video with the dummy driver, audio with the dummy driver,
// SDL_image, SDL_mixer at 44.1 kHz, SDL_ttf).
void ensureSdl();

ImageInfo probeImage(const std::filesystem::path& png);
SoundInfo probeSound(const std::filesystem::path& mp3);
Mp3Header firstMp3Frame(const std::filesystem::path& mp3);
std::string readBytes(const std::filesystem::path& file);

} // namespace pimka::test
