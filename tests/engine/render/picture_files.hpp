// Test helpers: a throw-away asset folder with small PNG pictures written by the test itself,
// and pixel reading from a captured frame.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace pk::testing {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

// A folder under the system's temp folder, removed with the object.
class AssetFolder {
 public:
  AssetFolder() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("pimka-e1-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(path_);
  }
  ~AssetFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string root() const { return path_.string(); }

  // Writes a w x h PNG at `rel`, each pixel given by `colour(x, y)`.
  void png(const std::string& rel, int w, int h, const std::function<Rgba(int, int)>& colour) {
    auto full = path_ / rel;
    std::filesystem::create_directories(full.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
      auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < w; ++x) {
        Rgba c = colour(x, y);
        row[4 * x] = static_cast<uint8_t>(c.r);
        row[4 * x + 1] = static_cast<uint8_t>(c.g);
        row[4 * x + 2] = static_cast<uint8_t>(c.b);
        row[4 * x + 3] = static_cast<uint8_t>(c.a);
      }
    }
    IMG_SavePNG(s, full.string().c_str());
    SDL_FreeSurface(s);
  }
  void solid(const std::string& rel, int w, int h, Rgba c) {
    png(rel, w, h, [c](int, int) { return c; });
  }
  void file(const std::string& rel, const std::string& text) {
    auto full = path_ / rel;
    std::filesystem::create_directories(full.parent_path());
    FILE* f = std::fopen(full.string().c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }

 private:
  std::filesystem::path path_;
};

// The pixel at (x, y) of an RGBA32 surface.
inline Rgba pixelAt(SDL_Surface* s, int x, int y) {
  const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace pk::testing
