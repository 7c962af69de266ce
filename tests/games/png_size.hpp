// The pixel size of a PNG file from its header, for the tests that check pictures against the
// layout tables without decoding them. {0, 0} when the file is missing or not a PNG.
#pragma once

#include <array>
#include <fstream>
#include <string>
#include <utility>

namespace pimka::testing {

inline std::pair<int, int> pngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 24> h{};
  if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return {0, 0};
  static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (h[static_cast<size_t>(i)] != kSignature[i]) return {0, 0};
  auto be32 = [&](int at) {
    return (h[static_cast<size_t>(at)] << 24) | (h[static_cast<size_t>(at + 1)] << 16) |
           (h[static_cast<size_t>(at + 2)] << 8) | h[static_cast<size_t>(at + 3)];
  };
  return {be32(16), be32(20)};
}

}  // namespace pimka::testing
