// How far each pixel lies inside a picture's silhouette, and how dark its edge is there: the
// mean luminance of its solid pixels a given number of steps inside. The emoji objects of the
// games wear the plum ink outline (luminance about 0.2); an emoji without it shows its own
// colours there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace pimka::testing {

// Steps (8-connected) from every pixel of a width x height image to the nearest pixel of
// `seed` (0 on the seed itself).
inline std::vector<int> stepsFrom(const std::vector<bool>& seed, int width, int height) {
  std::vector<int> steps(seed.size(), 1 << 20);
  std::deque<int> queue;
  for (std::size_t i = 0; i < seed.size(); ++i)
    if (seed[i]) steps[i] = 0, queue.push_back(static_cast<int>(i));
  while (!queue.empty()) {
    const int i = queue.front();
    queue.pop_front();
    const int x = i % width, y = i / width;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
        const auto j = static_cast<std::size_t>(ny * width + nx);
        if (steps[j] > steps[static_cast<std::size_t>(i)] + 1)
          steps[j] = steps[static_cast<std::size_t>(i)] + 1, queue.push_back(static_cast<int>(j));
      }
  }
  return steps;
}

// `rgba`: width x height pixels, R G B A bytes, rows `pitch` bytes apart. Pixels of alpha
// below 128 are outside; the band holds the solid pixels `from` to `to` steps (8-connected)
// from the nearest outside pixel. 1.0 when the band is empty.
inline double bandLuminance(const std::uint8_t* rgba, int width, int height, int pitch, int from,
                            int to) {
  auto pixel = [&](int i) { return rgba + (i / width) * pitch + (i % width) * 4; };
  std::vector<bool> outside(static_cast<std::size_t>(width) * height);
  for (int i = 0; i < width * height; ++i) outside[static_cast<std::size_t>(i)] = pixel(i)[3] < 128;
  const std::vector<int> steps = stepsFrom(outside, width, height);
  double sum = 0;
  int count = 0;
  for (int i = 0; i < width * height; ++i) {
    const int s = steps[static_cast<std::size_t>(i)];
    if (s < from || s > to) continue;
    const std::uint8_t* p = pixel(i);
    sum += (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0;
    ++count;
  }
  return count ? sum / count : 1.0;
}

}  // namespace pimka::testing
