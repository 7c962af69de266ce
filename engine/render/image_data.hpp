// One decoded picture held in memory: the pixels (RGBA, straight alpha) that the CPU effects
// read, and the texture the renderer makes from them the first time it is drawn. Made by
// Assets (files, text, placeholders) and by the renderer's effect caches.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;

namespace pk {

struct ImageData {
  ImageData(std::string path, SDL_Surface* surface, bool placeholder = false);
  ~ImageData();
  ImageData(const ImageData&) = delete;
  ImageData& operator=(const ImageData&) = delete;

  std::string path;                // asset path as asked for ("images/x.png"), or a description
  int width = 0, height = 0;       // pixels
  SDL_Surface* surface = nullptr;  // owned, SDL_PIXELFORMAT_RGBA32; may be null for an empty text
  bool placeholder = false;        // the file was missing: a box with the path on it
  bool opaque = false;             // every pixel has alpha 255 (drawn without blending when it can)
  uint64_t id = 0;                 // unique in the process, for cache keys

  // The same picture at twice the density ("x@2x.png"), drawn in its place on a dense screen;
  // null when the screen is not dense or there is no such file. Everything else (the size
  // above, hit tests, masks, effects, the path shown to scripts) keeps to this picture.
  std::shared_ptr<ImageData> dense;

  // Only ever drawn (a double-density copy): nothing reads its straight pixels, so `surface` is
  // let go once the premultiplied copy is made, and `surface` is null from then on.
  bool drawnOnly = false;

  // Reads the pixels the first time they are needed (a double-density copy: most of them are
  // never drawn in a run); null when the file cannot be read. A picture drawn only keeps it, so
  // its straight pixels can be let go once drawn and read again should another renderer want
  // them; it is cleared when the file cannot be read.
  std::function<SDL_Surface*()> loadPixels;
  // Makes sure there are pixels to draw: reads them if they are still to be read. False when
  // there are none (an empty text, a copy whose file could not be read).
  bool ensurePixels();
  // Makes sure `surface` holds the straight pixels, reading them again if they were let go.
  bool ensureSurface();
  // Called once a texture holds the pixels: a picture drawn only lets its surface go (read
  // again by ensureSurface() should another renderer want it).
  void texturedFromSurface();

  // The pixels premultiplied by their alpha, in the same byte order, made on first use by the
  // CPU rasteriser (once per picture, not per frame). Empty when there is no surface. For a
  // picture drawn only, the surface is freed here.
  // An opaque picture is its own premultiplied copy: its surface's pixels are used as they
  // are, and no second copy is made.
  std::span<const uint32_t> premultipliedPixels();
  bool hasPremultiplied() const { return texels_ != nullptr; }
  // Lets the premultiplied copy go (made again by the next premultipliedPixels()); nothing to
  // let go for an opaque picture, whose copy is its own pixels. Not while a frame that draws
  // the picture is recorded, nor while it is being prepared.
  void releasePremultiplied();
  // The bytes this picture holds in memory now: its straight pixels, its premultiplied copy,
  // its texture (a frame's worth on the CPU renderers) and its double-density copy's.
  size_t bytes() const;
  // Straight pixels made back from the premultiplied ones (exact where alpha is 255 or 0,
  // within a level or so of the colour elsewhere), for a texture wanted after the surface of a
  // picture drawn only was let go; null when there is nothing to make it from. Owned by the
  // caller.
  SDL_Surface* surfaceFromPremultiplied() const;
  // Made with the premultiplied pixels: for every row, the first and last column whose texel
  // is not fully clear (first > last for a clear row), and the box of all of them (empty when
  // the whole picture is clear). The rasteriser draws no pixel that could only read clear
  // texels.
  struct LitRow {
    int first, last;
  };
  struct LitBox {
    int x0, y0, x1, y1;  // inclusive
    bool empty() const { return x0 > x1 || y0 > y1; }
  };
  const std::vector<LitRow>& litRows() const { return litRows_; }
  const LitBox& litBox() const { return litBox_; }

  // Up while a worker makes the picture ready to draw (PicturePreparer): nothing else may read
  // or change its pixels until it is down again.
  std::atomic<bool> preparing{false};

  // Set by the renderer; the texture belongs to the renderer named by `textureOwner` and is
  // destroyed with this data only while that renderer is alive.
  SDL_Texture* texture = nullptr;
  std::weak_ptr<void> textureOwner;

 private:
  std::vector<uint32_t> premultiplied_;
  const uint32_t* texels_ = nullptr;  // premultiplied_ or, for an opaque picture, the surface's
  std::vector<LitRow> litRows_;
  LitBox litBox_{0, 0, -1, -1};
};

}  // namespace pk
