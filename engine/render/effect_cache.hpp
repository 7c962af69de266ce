// Blur and mask results computed on the CPU, once per (picture, part, effect parameters), and
// kept while they are used. A blur that changes every frame is quantised to a few sizes so a
// transition of the blur costs a handful of computations, not one per frame. Old entries are
// dropped when the cache grows past its budget.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "engine/display/geometry.hpp"
#include "engine/display/image.hpp"

struct SDL_Surface;

namespace pk {

struct ImageData;
class Mask;

// The result of an effect: a picture and where it lies, in the source picture's pixels
// (it may be larger than the source, for a blur's spread, or smaller, cut to a mask).
struct EffectResult {
  std::shared_ptr<ImageData> image;  // null when nothing remains visible
  FrameRect area;                    // in source pixels; the image may hold fewer pixels
};

class EffectCache {
 public:
  // The part `part` of `src` with its alpha multiplied by the mask; `maskFromTexel` maps source
  // pixels to mask pixels.
  const EffectResult& masked(const std::shared_ptr<ImageData>& src, const FrameRect& part,
                             const Mask& mask, const Affine& maskFromTexel);
  // The part `part` of `src` blurred by a gaussian of the given sizes (source pixels; the size
  // is the reach of the blur, three standard deviations), its spread included.
  const EffectResult& blurred(const std::shared_ptr<ImageData>& src, const FrameRect& part,
                              float sizeX, float sizeY);

  // The blur size actually used for a requested one.
  static float quantiseBlur(float size);

  // Called once a frame; entries unused for a while are dropped past the budget.
  void endFrame();
  int computed() const { return computed_; }
  int entries() const { return static_cast<int>(masked_.size() + blurred_.size()); }

 private:
  struct Entry {
    EffectResult result;
    uint64_t lastUsed = 0;
    size_t bytes = 0;
    std::weak_ptr<ImageData> source;
  };
  using MaskKey =
      std::tuple<uint64_t, int, int, int, int, const Mask*, int, int, int, int, int, int>;
  using BlurKey = std::tuple<uint64_t, int, int, int, int, int, int>;

  std::map<MaskKey, Entry> masked_;
  std::map<BlurKey, Entry> blurred_;
  template <class Map>
  void prune(Map& map);
  template <class Map>
  void sweep(Map& map);

  uint64_t frame_ = 1;
  size_t bytes_ = 0;
  int computed_ = 0;
};

// CPU helper, public for tests: a gaussian blur (three box passes) of a part of an RGBA32
// surface into a new surface padded by `padX`/`padY` pixels each side, worked out at 1/factor
// of the size (factor 1, 2 or 4; the result is that much smaller).
SDL_Surface* blurSurface(SDL_Surface* src, int srcX, int srcY, int srcW, int srcH, float sizeX,
                         float sizeY, int padX, int padY, int factor = 1);

}  // namespace pk
