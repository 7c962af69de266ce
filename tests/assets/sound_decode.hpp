// Sounds as the game hears them: an MP3 (a file or bytes in memory) decoded through
// SDL_mixer into float samples, and the measures the sound checks are written in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pimka::test {

struct Decoded {
  bool ok = false;
  std::string error;
  int channels = 0;            // of the mixer's output (the game's view), not of the file
  std::vector<float> samples;  // interleaved, 1 = full scale
  std::size_t frames() const {
    return channels ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  double seconds() const { return static_cast<double>(frames()) / 44100.0; }
  float at(std::size_t frame, int channel) const {
    return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
  }
};

Decoded decodeMp3(const std::filesystem::path& file);
Decoded decodeMp3(const std::vector<std::uint8_t>& bytes);
// The file played as the game plays music (a stream looping without end), from `leadSeconds`
// before its end, and `seconds` of what the mixer then puts out, recorded after the mix.
Decoded recordLoopingStream(const std::filesystem::path& file, double leadSeconds, double seconds);

double toDb(double gain);
// Peak and RMS over every sample, in dBFS.
double peakDb(const Decoded& d);
double rmsDb(const Decoded& d);
// RMS of frames [from, to), in dBFS.
double rmsDb(const Decoded& d, std::size_t from, std::size_t to);
// The loudest RMS over any window of `seconds` (100 ms unless told), in dBFS.
double loudestDb(const Decoded& d, double seconds = 0.1);
// A single "how bright" figure in Hz: for a sine it is its frequency; noise and sharp edges
// raise it. Computed from the energy of the sample-to-sample differences.
double brightnessHz(const Decoded& d);

}  // namespace pimka::test
