// Batching of textured quads and meshes into SDL_RenderGeometry calls or the CPU rasteriser,
// clip rectangles, and the hand-off of masked or blurred pictures to the effect cache.
#include "engine/render/render_context.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/mask.hpp"
#include "engine/render/image_data.hpp"

namespace pk {

namespace {

SDL_Color toSdl(Color c) {
  auto b = [](float v) {
    return static_cast<Uint8>(std::clamp(static_cast<int>(v * 255.0f + 0.5f), 0, 255));
  };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Opaque colour over opaque pixels in normal mode needs no blending: the same pixels, and much
// less work for the software renderer (full-screen backgrounds are mostly this).
SDL_BlendMode sdlMode(BlendMode m, Uint8 alpha, bool opaquePixels) {
  if (m == BlendMode::Normal && alpha == 255 && opaquePixels) return SDL_BLENDMODE_NONE;
  switch (m) {
    case BlendMode::Add:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
      return SDL_BLENDMODE_MUL;
    case BlendMode::Normal:
      break;
  }
  return SDL_BLENDMODE_BLEND;
}

SoftwareRasterizer::Blend rasterMode(SDL_BlendMode m) {
  using B = SoftwareRasterizer::Blend;
  switch (m) {
    case SDL_BLENDMODE_NONE:
      return B::None;
    case SDL_BLENDMODE_ADD:
      return B::Add;
    case SDL_BLENDMODE_MUL:
      return B::Multiply;
    default:
      return B::Blend;
  }
}

// Maps the pixel rectangle `part` of a picture onto the local rectangle `dest`.
Affine texelToLocal(const FrameRect& part, const Bounds& dest) {
  float sx = part.w != 0 ? (dest.xMax - dest.xMin) / part.w : 0;
  float sy = part.h != 0 ? (dest.yMax - dest.yMin) / part.h : 0;
  return {sx, 0, 0, sy, dest.xMin - part.x * sx, dest.yMin - part.y * sy};
}

// Maps an effect result's pixels onto the source pixels it stands for.
Affine resultToSource(const EffectResult& r) {
  return {r.area.w / r.image->width, 0, 0, r.area.h / r.image->height, r.area.x, r.area.y};
}

}  // namespace

RenderContext::RenderContext(SDL_Renderer* renderer, std::shared_ptr<void> owner)
    : renderer_(renderer), owner_(std::move(owner)) {
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0)
    setTextureLimit(info.max_texture_width, info.max_texture_height);
  vertices_.reserve(4096);
  indices_.reserve(8192);
  clips_.reserve(8);
  masks_.reserve(8);
}

RenderContext::~RenderContext() = default;

bool RenderContext::fitsTexture(const ImageData& image) const {
  return (maxTextureW_ <= 0 || image.width <= maxTextureW_) &&
         (maxTextureH_ <= 0 || image.height <= maxTextureH_);
}

void RenderContext::useSoftwareTarget(SDL_Surface* target, int threads) {
  target_ = target;
  if (!target) {
    raster_.reset();
    return;
  }
  if (!raster_ || (threads > 0 && raster_->threads() != threads)) {
    raster_ = std::make_unique<SoftwareRasterizer>(threads);
    raster_->setDamageTracking(tracking_);
  }
  // A new target (even at the old one's address) holds nothing of the frames before.
  raster_->invalidate();
}

void RenderContext::setDamageTracking(bool on) {
  tracking_ = on;
  if (raster_) raster_->setDamageTracking(on);
}

void RenderContext::clear(SDL_Color color) {
  if (raster_ && target_) {
    raster_->clear(color);
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderClear(renderer_);
}

void RenderContext::countBatch(const void* key, SDL_BlendMode mode) {
  if (key == cpuBatchKey_ && static_cast<int>(mode) == cpuBatchMode_) return;
  cpuBatchKey_ = key;
  cpuBatchMode_ = static_cast<int>(mode);
  ++stats_.drawCalls;
}

void RenderContext::setPrepareAhead(bool on) {
  if (!on) {
    preparer_.reset();
  } else if (!preparer_ && PicturePreparer::available()) {
    preparer_ = std::make_unique<PicturePreparer>();
  }
}

bool RenderContext::denseReady(const std::shared_ptr<ImageData>& dense, bool cpu) {
  if (dense->preparing.load(std::memory_order_acquire)) {
    // A worker has it (made ready ahead). A window's frame draws the picture meanwhile; an
    // off-screen frame is always the same, so it waits for the copy.
    if (preparer_) return false;
    dense->preparing.wait(true, std::memory_order_acquire);
  }
  if (cpu && preparer_ && !dense->hasPremultiplied()) {
    preparer_->prepare(dense);
    return false;
  }
  return dense->ensurePixels();
}

void RenderContext::begin(int w, int h) {
  const float s = std::min(w / 960.0f, h / 720.0f);
  begin(w, h, s, (w - 960.0f * s) / 2, (h - 720.0f * s) / 2);
}

void RenderContext::begin(int w, int h, float scale, float offsetX, float offsetY) {
  if (preparer_) preparer_->collect();
  pixelWidth_ = w;
  pixelHeight_ = h;
  view_ = {scale, 0, 0, scale, offsetX, offsetY};
  clips_.clear();
  masks_.clear();
  batchTexture_ = nullptr;
  batchMode_ = SDL_BLENDMODE_BLEND;
  cpuBatchKey_ = nullptr;
  cpuBatchMode_ = -1;
  if (raster_ && target_) {
    raster_->begin(target_);
    return;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void RenderContext::end() {
  flush();
  clips_.clear();
  masks_.clear();
  if (raster_ && target_) {
    raster_->finish();
    // Pictures that stood in for their copy and are drawn from the copy now: their own
    // premultiplied pixels are not needed any more (made again should they be drawn).
    for (const auto& image : stoodIn_) image->releasePremultiplied();
    stoodIn_.clear();
    return;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void RenderContext::resetFrameStats() {
  int uploads = stats_.textureUploads;
  stats_ = {};
  stats_.textureUploads = uploads;
}

SDL_Texture* RenderContext::texture(ImageData& img) {
  if (img.texture && img.textureOwner.lock() == owner_) return img.texture;
  SDL_Texture* t = nullptr;
  if (img.ensureSurface()) {
    t = SDL_CreateTextureFromSurface(renderer_, img.surface);
    if (t) img.texturedFromSurface();
  } else if (SDL_Surface* back = img.surfaceFromPremultiplied()) {
    // A copy drawn only, whose pixels were let go after a CPU renderer drew it and whose file
    // can no longer be read.
    t = SDL_CreateTextureFromSurface(renderer_, back);
    SDL_FreeSurface(back);
  }
  if (!t) return nullptr;
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  img.texture = t;
  img.textureOwner = owner_;
  ++stats_.textureUploads;
  return t;
}

void RenderContext::setState(SDL_Texture* tex, SDL_BlendMode mode) {
  if (tex == batchTexture_ && mode == batchMode_) return;
  flush();
  batchTexture_ = tex;
  batchMode_ = mode;
}

void RenderContext::flush() {
  if (indices_.empty()) return;
  if (batchTexture_) {
    SDL_SetTextureBlendMode(batchTexture_, batchMode_);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, batchMode_);
  }
  SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int>(indices_.size() / 3);
  vertices_.clear();
  indices_.clear();
}

void RenderContext::drawImage(const DisplayObject& obj, const std::shared_ptr<ImageData>& image,
                              const FrameRect& part, const Bounds& dest, const Affine& toCanvas,
                              Color color) {
  if (!image || color.a <= 0) return;
  const std::shared_ptr<ImageData>* img = &image;
  FrameRect src = part;
  Affine tl = texelToLocal(part, dest);

  // The object's own mask, else the nearest masked group's.
  const Mask* mask = nullptr;
  Affine maskFromCanvas;
  if (obj.mask && obj.mask->valid()) {
    mask = obj.mask.get();
    maskFromCanvas = maskFromLocal(obj) * toCanvas.inverse();
  } else if (!masks_.empty()) {
    mask = masks_.back().mask;
    maskFromCanvas = masks_.back().maskFromCanvas;
  }
  if (mask) {
    const EffectResult& r = effects_.masked(*img, src, *mask, maskFromCanvas * toCanvas * tl);
    if (!r.image) return;
    img = &r.image;
    tl = tl * resultToSource(r);
    src = {0, 0, static_cast<float>(r.image->width), static_cast<float>(r.image->height)};
  }
  float bx = obj.blur, by = obj.blurY < 0 ? obj.blur : obj.blurY;
  if (EffectCache::quantiseBlur(bx) > 0 || EffectCache::quantiseBlur(by) > 0) {
    // Sizes are in the object's units; the blur works in the picture's pixels.
    float kx = tl.a != 0 ? 1 / std::abs(tl.a) : 1, ky = tl.d != 0 ? 1 / std::abs(tl.d) : 1;
    const EffectResult& r =
        effects_.blurred(*img, src, std::max(0.0f, bx) * kx, std::max(0.0f, by) * ky);
    if (!r.image) return;
    img = &r.image;
    tl = tl * resultToSource(r);
    src = {0, 0, static_cast<float>(r.image->width), static_cast<float>(r.image->height)};
  }

  // On a dense screen an untouched picture is drawn from its double-density pixels, in the
  // same place: its texels are half the size.
  // A copy is read the first time it is drawn; one that cannot be read leaves the picture, and
  // so does one larger than the graphics card's largest texture (a 2050-unit room is 4100
  // pixels dense, past the 4096 of many tablets).
  const bool cpu = raster_ && target_;
  // A window's frame draws the picture itself while a worker makes a copy ready.
  if (img == &image && image->dense && (cpu || fitsTexture(*image->dense)) &&
      denseReady(image->dense, cpu)) {
    if (preparer_ && image->hasPremultiplied()) stoodIn_.push_back(image);
    img = &image->dense;
    src = {src.x * 2, src.y * 2, src.w * 2, src.h * 2};
    tl = tl * Affine{0.5f, 0, 0, 0.5f, 0, 0};
  }

  ImageData& data = **img;
  SDL_Color c = toSdl(color);
  Affine m = view_ * toCanvas * tl;
  if (cpu) {
    // A quad whose alpha rounds to nothing costs nothing.
    if (c.a == 0) return;
    if (!data.hasPremultiplied()) {
      if (data.premultipliedPixels().empty()) return;  // no pixels: an empty text, say
      ++stats_.textureUploads;
    }
    SDL_BlendMode mode = sdlMode(obj.blendMode, c.a, data.opaque);
    countBatch(&data, mode);
    Vec2 p[4] = {m.apply({src.x, src.y}), m.apply({src.x + src.w, src.y}),
                 m.apply({src.x + src.w, src.y + src.h}), m.apply({src.x, src.y + src.h})};
    float part[4] = {src.x, src.y, src.w, src.h};
    raster_->quad(p, *img, part, c, rasterMode(mode));
    ++stats_.quads;
    stats_.triangles += 2;
    return;
  }
  SDL_Texture* tex = texture(data);
  if (!tex) return;
  setState(tex, sdlMode(obj.blendMode, c.a, data.opaque));

  float iw = 1.0f / data.width, ih = 1.0f / data.height;
  float u0 = src.x * iw, v0 = src.y * ih, u1 = (src.x + src.w) * iw, v1 = (src.y + src.h) * ih;
  int base = static_cast<int>(vertices_.size());
  auto put = [&](float tx, float ty, float u, float v) {
    Vec2 p = m.apply({tx, ty});
    vertices_.push_back({{p.x, p.y}, c, {u, v}});
  };
  put(src.x, src.y, u0, v0);
  put(src.x + src.w, src.y, u1, v0);
  put(src.x + src.w, src.y + src.h, u1, v1);
  put(src.x, src.y + src.h, u0, v1);
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  ++stats_.quads;
}

void RenderContext::drawMesh(const std::vector<Vec2>& points, const std::vector<int>& indices,
                             const Affine& toCanvas, Color color, BlendMode mode) {
  if (indices.empty() || color.a <= 0) return;
  SDL_Color c = toSdl(color);
  Affine m = view_ * toCanvas;
  if (raster_ && target_) {
    if (c.a == 0) return;
    SDL_BlendMode sm = sdlMode(mode, c.a, true);
    countBatch(nullptr, sm);
    int n = static_cast<int>(points.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      int i0 = indices[i], i1 = indices[i + 1], i2 = indices[i + 2];
      if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
      raster_->triangle(m.apply(points[i0]), m.apply(points[i1]), m.apply(points[i2]), c,
                        rasterMode(sm));
      ++stats_.triangles;
    }
    return;
  }
  setState(nullptr, sdlMode(mode, c.a, true));
  // Only the points the indices use are sent, in their order, so one mesh may carry two
  // colour layers.
  int base = static_cast<int>(vertices_.size());
  for (int i : indices) {
    Vec2 p = m.apply(points[i]);
    vertices_.push_back({{p.x, p.y}, c, {0, 0}});
  }
  for (int i = 0; i < static_cast<int>(indices.size()); ++i) indices_.push_back(base + i);
}

bool RenderContext::fillAxisRect(const Bounds& local, const Affine& toCanvas, Color color,
                                 BlendMode mode) {
  Affine m = view_ * toCanvas;
  if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) return false;
  if (color.a <= 0) return true;
  SDL_Color c = toSdl(color);
  if (raster_ && target_) {
    Vec2 p0 = m.apply({local.xMin, local.yMin}), p1 = m.apply({local.xMax, local.yMax});
    raster_->fillRect(p0.x, p0.y, p1.x, p1.y, c, rasterMode(sdlMode(mode, c.a, true)));
    ++stats_.drawCalls;
    cpuBatchKey_ = nullptr;
    cpuBatchMode_ = -1;
    return true;
  }
  // Keep the order of drawing: what is batched goes first.
  flush();
  SDL_SetRenderDrawBlendMode(renderer_, sdlMode(mode, c.a, true));
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  Vec2 p0 = m.apply({local.xMin, local.yMin}), p1 = m.apply({local.xMax, local.yMax});
  SDL_FRect r{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
  SDL_RenderFillRectF(renderer_, &r);
  ++stats_.drawCalls;
  return true;
}

void RenderContext::pushClip(const Bounds& local, const Affine& toCanvas) {
  flush();
  Affine m = view_ * toCanvas;
  Bounds b;
  for (Vec2 p : {Vec2{local.xMin, local.yMin}, Vec2{local.xMax, local.yMin},
                 Vec2{local.xMin, local.yMax}, Vec2{local.xMax, local.yMax}})
    b.include(m.apply(p));
  int x0 = static_cast<int>(std::floor(b.xMin + 0.5f)),
      y0 = static_cast<int>(std::floor(b.yMin + 0.5f));
  int x1 = static_cast<int>(std::floor(b.xMax + 0.5f)),
      y1 = static_cast<int>(std::floor(b.yMax + 0.5f));
  SDL_Rect r{0, 0, pixelWidth_, pixelHeight_};
  if (!clips_.empty()) r = clips_.back().rect;
  int rx1 = std::min(r.x + r.w, x1), ry1 = std::min(r.y + r.h, y1);
  r.x = std::max(r.x, x0);
  r.y = std::max(r.y, y0);
  r.w = std::max(0, rx1 - r.x);
  r.h = std::max(0, ry1 - r.y);
  clips_.push_back({r});
  applyClip();
}

void RenderContext::popClip() {
  flush();
  if (!clips_.empty()) clips_.pop_back();
  applyClip();
}

void RenderContext::applyClip() {
  if (raster_ && target_) {
    raster_->setClip(clips_.empty() ? nullptr : &clips_.back().rect);
    return;
  }
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r = clips_.back().rect;
  if (r.w <= 0 || r.h <= 0) {
    // SDL treats an empty rectangle as "no clip"; a one-pixel rectangle off the target hides
    // everything instead.
    r = {-2, -2, 1, 1};
  }
  SDL_RenderSetClipRect(renderer_, &r);
}

void RenderContext::pushMask(const Mask* mask, const Affine& maskFromCanvas) {
  masks_.push_back({mask, maskFromCanvas});
}

void RenderContext::popMask() {
  if (!masks_.empty()) masks_.pop_back();
}

}  // namespace pk
