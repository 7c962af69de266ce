// What display objects draw through: textured quads and triangle meshes in canvas space, sent
// to SDL_RenderGeometry in batches (one call per run of the same texture and blend mode) or, on
// an off-screen surface, drawn by our own CPU rasteriser; with clip rectangles for scroll views
// and the mask of the nearest masked group. Blur and masks are made on the CPU by the effect
// cache. Buffers are kept between frames, so a steady frame allocates nothing.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/display/display_object.hpp"
#include "engine/display/image.hpp"
#include "engine/display/shape.hpp"
#include "engine/render/effect_cache.hpp"
#include "engine/render/picture_preparer.hpp"
#include "engine/render/software_rasterizer.hpp"

namespace pk {

struct ImageData;
class Mask;

struct RenderStats {
  int drawCalls = 0;       // SDL_RenderGeometry calls (runs of one picture and mode on the CPU)
  int quads = 0;           // textured quads
  int triangles = 0;       // all triangles
  int textureUploads = 0;  // textures (or premultiplied copies on the CPU) made, whole run
};

class RenderContext {
 public:
  // `owner` identifies the renderer that owns the textures made here (see ImageData).
  RenderContext(SDL_Renderer* renderer, std::shared_ptr<void> owner);
  ~RenderContext();
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  // Starts a frame on a target of pixelWidth x pixelHeight: the 960 x 720 canvas is scaled
  // uniformly to fit and centred.
  void begin(int pixelWidth, int pixelHeight);
  // The same with the canvas placed by the caller: `scale` pixels a unit, canvas (0, 0) at
  // pixel (offsetX, offsetY).
  void begin(int pixelWidth, int pixelHeight, float scale, float offsetX, float offsetY);
  // Sends what is still batched (on the CPU: draws the recorded frame).
  void end();

  // From now on frames are drawn by the CPU rasteriser straight into `target` (an RGBA32
  // surface, the one SDL's software renderer draws on) instead of through SDL; `threads` as
  // for SoftwareRasterizer. Null goes back to SDL.
  void useSoftwareTarget(SDL_Surface* target, int threads = 0);
  bool software() const { return target_ != nullptr; }
  // A window's frames (CPU rasteriser) do not wait for a double-density copy drawn for the
  // first time: a worker reads and premultiplies it while the picture itself stands in for a
  // frame or two. Off by default (off-screen frames draw the copy at once, always the same).
  void setPrepareAhead(bool on);
  bool prepareAhead() const { return preparer_ != nullptr; }
  // Copies being prepared now (0 without a worker).
  int preparing() const { return preparer_ ? preparer_->waiting() : 0; }
  int rasterThreads() const { return raster_ ? raster_->threads() : 0; }
  // The CPU rasteriser draws again only what changed since the last frame (see
  // SoftwareRasterizer::setDamageTracking); the target must keep the frames it is given.
  void setDamageTracking(bool on);
  bool damageTracking() const { return tracking_; }
  // The next frame is drawn whole.
  void invalidateFrame() {
    if (raster_) raster_->invalidate();
  }
  // What the last CPU frame drew (the whole target, some rectangles of it, or nothing); null
  // when frames do not go through the CPU rasteriser.
  const std::vector<SDL_Rect>* damage() const {
    return raster_ && target_ ? &raster_->damage() : nullptr;
  }
  // Fills the whole target with `color`, replacing what is there (call after begin()).
  void clear(SDL_Color color);

  // Canvas to pixels for the current target.
  const Affine& view() const { return view_; }
  // Pixels per canvas unit (1 on 1280 x 720, 1.5 on 1920 x 1080).
  float pixelScale() const { return view_.a; }

  // Draws `part` of `image` stretched over `dest` (local coordinates) through `toCanvas`,
  // tinted by `color` (its alpha already multiplied by the object's). `obj` gives the blend
  // mode, blur and mask.
  void drawImage(const DisplayObject& obj, const std::shared_ptr<ImageData>& image,
                 const FrameRect& part, const Bounds& dest, const Affine& toCanvas, Color color);
  // Draws the triangles of `indices` over `points` (local coordinates) in one colour.
  void drawMesh(const std::vector<Vec2>& points, const std::vector<int>& indices,
                const Affine& toCanvas, Color color, BlendMode mode);

  // Fills a local rectangle in one colour when `toCanvas` neither turns nor mirrors it
  // (one SDL rectangle fill, much cheaper than triangles on the software renderer). Returns
  // false, drawing nothing, when the transform does turn it.
  bool fillAxisRect(const Bounds& local, const Affine& toCanvas, Color color, BlendMode mode);

  // Clips what follows to a rectangle given by its corners in local coordinates (the clip is
  // the pixel bounds of the transformed rectangle, intersected with the current clip).
  void pushClip(const Bounds& local, const Affine& toCanvas);
  void popClip();
  // A masked group: what is drawn inside is masked by `mask`; `maskFromCanvas` maps canvas
  // points to mask pixels.
  void pushMask(const Mask* mask, const Affine& maskFromCanvas);
  void popMask();

  // The texture of a picture, made on first use.
  SDL_Texture* texture(ImageData& image);

  const RenderStats& stats() const { return stats_; }
  void resetFrameStats();
  EffectCache& effects() { return effects_; }
  // The largest texture the SDL renderer takes (0: no limit), read from it when made. A
  // double-density copy larger than that is not drawn through SDL: its picture is.
  void setTextureLimit(int width, int height) { maxTextureW_ = width, maxTextureH_ = height; }

 private:
  bool fitsTexture(const ImageData& image) const;
  // Whether the double-density copy `dense` can be drawn in this frame.
  bool denseReady(const std::shared_ptr<ImageData>& dense, bool cpu);
  void flush();
  void setState(SDL_Texture* texture, SDL_BlendMode mode);
  void applyClip();
  void countBatch(const void* key, SDL_BlendMode mode);

  SDL_Renderer* renderer_;
  std::shared_ptr<void> owner_;
  int maxTextureW_ = 0, maxTextureH_ = 0;
  Affine view_;
  int pixelWidth_ = 0, pixelHeight_ = 0;

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_Texture* batchTexture_ = nullptr;
  SDL_BlendMode batchMode_ = SDL_BLENDMODE_BLEND;

  struct Clip {
    SDL_Rect rect;
  };
  std::vector<Clip> clips_;
  struct MaskEntry {
    const Mask* mask;
    Affine maskFromCanvas;
  };
  std::vector<MaskEntry> masks_;

  SDL_Surface* target_ = nullptr;
  std::unique_ptr<SoftwareRasterizer> raster_;
  bool tracking_ = false;
  std::unique_ptr<PicturePreparer> preparer_;
  std::vector<std::shared_ptr<ImageData>> stoodIn_;  // see end()
  const void* cpuBatchKey_ = nullptr;
  int cpuBatchMode_ = -1;

  EffectCache effects_;
  RenderStats stats_;
};

}  // namespace pk
