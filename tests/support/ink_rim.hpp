// How dark a picture's edge is: the mean luminance of its solid pixels lying a given number of
// steps inside its silhouette. The emoji objects of the games wear the plum ink outline
// (luminance about 0.2); an emoji without it shows its own colours there.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace pimka::testing {

// `rgba`: width x height pixels, R G B A bytes, rows `pitch` bytes apart. Pixels of alpha
// below 128 are outside; the band holds the solid pixels `from` to `to` steps (8-connected)
// from the nearest outside pixel. 1.0 when the band is empty.
inline double bandLuminance(const std::uint8_t* rgba, int width, int height, int pitch, int from,
                            int to) {
  auto alpha = [&](int i) { return rgba[(i / width) * pitch + (i % width) * 4 + 3]; };
  std::vector<int> steps(static_cast<std::size_t>(width) * height, 1 << 20);
  std::deque<int> queue;
  for (int i = 0; i < width * height; ++i)
    if (alpha(i) < 128) steps[static_cast<std::size_t>(i)] = 0, queue.push_back(i);
  while (!queue.empty()) {
    const int i = queue.front();
    queue.pop_front();
    const int x = i % width, y = i / width;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
        const int j = ny * width + nx;
        if (steps[static_cast<std::size_t>(j)] > steps[static_cast<std::size_t>(i)] + 1)
          steps[static_cast<std::size_t>(j)] = steps[static_cast<std::size_t>(i)] + 1,
          queue.push_back(j);
      }
  }
  double sum = 0;
  int count = 0;
  for (int i = 0; i < width * height; ++i) {
    const int s = steps[static_cast<std::size_t>(i)];
    if (s < from || s > to) continue;
    const std::uint8_t* p = rgba + (i / width) * pitch + (i % width) * 4;
    sum += (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0;
    ++count;
  }
  return count ? sum / count : 1.0;
}

}  // namespace pimka::testing
