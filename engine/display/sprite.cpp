// Sprite playback: which frame shows after how much virtual time, and the pass count.
#include "engine/display/sprite.hpp"

#include <SDL.h>

#include <cmath>

#include "engine/render/image_data.hpp"
#include "engine/render/render_context.hpp"

namespace pk {

namespace {
// current() and sequence() return references, so the empty case needs objects that outlive the
// call.
const SpriteSequence kNoSequence{};
const std::string kNoName;
}  // namespace

Sprite::Sprite(ImageSheetRef sheet, std::vector<SpriteSequence> sequences)
    : sheet_(std::move(sheet)), sequences_(std::move(sequences)) {
  // Without a sheet the list stays empty, and the accessors below fall back to the constants
  // above.
  if (sequences_.empty() && sheet_) {
    // No sequence given: all the sheet's frames once a second, for ever.
    sequences_.push_back({"default", 1, sheet_->frameCount(), {}, 1000, 0});
  }
}

const SpriteSequence& Sprite::current() const {
  if (sequences_.empty()) return kNoSequence;
  return sequences_[sequence_];
}

const std::string& Sprite::sequence() const {
  return sequences_.empty() ? kNoName : sequences_[sequence_].name;
}

int Sprite::numFrames() const {
  const auto& s = current();
  // An explicit frame list takes precedence over start and count. The result is at least 1,
  // because frameMs() and advance() divide by values based on it.
  int n = s.frames.empty() ? s.count : static_cast<int>(s.frames.size());
  return n < 1 ? 1 : n;
}

// A sequence's time covers a whole pass: 1000 ms over 8 frames is 125 ms each. With no positive
// time, each frame lasts a sixtieth of a second.
double Sprite::frameMs() const {
  double t = current().time;
  return t > 0 ? t / numFrames() : 1000.0 / 60.0;
}

int Sprite::sheetFrame() const {
  const auto& s = current();
  if (!s.frames.empty()) return s.frames[frameIndex_];
  // frameIndex_ counts from 0 within the sequence, while sheet frames count from 1: start 5 with
  // index 2 shows sheet frame 7.
  return s.start + frameIndex_;
}

void Sprite::play() {
  if (playing_) return;
  // After pause() playback goes on where it stopped; only a sequence that ran to its end starts
  // over. Began is sent in both cases.
  if (ended_) {
    ended_ = false;
    elapsed_ = 0;
    frameIndex_ = 0;
  }
  playing_ = true;
  if (listener) listener(SpritePhase::Began);
}

void Sprite::pause() {
  playing_ = false;
}

// The first sequence with this name is rewound and left stopped, even if it was already playing,
// so play() must follow. An unknown name changes nothing.
void Sprite::setSequence(const std::string& name) {
  for (size_t i = 0; i < sequences_.size(); ++i) {
    if (sequences_[i].name == name) {
      sequence_ = static_cast<int>(i);
      frameIndex_ = 0;
      elapsed_ = 0;
      playing_ = false;
      ended_ = false;
      return;
    }
  }
}

void Sprite::setFrame(int n) {
  int count = numFrames();
  if (n < 1) n = 1;
  if (n > count) n = count;
  frameIndex_ = n - 1;
  // Keep the pass we are in, so a pass count still holds after a jump.
  double pass = std::floor(elapsed_ / (frameMs() * count));
  // Time moves to the start of the chosen frame. With 4 frames in 1000 ms and 2300 ms elapsed, the
  // pass is 2, and setFrame(2) gives (2 * 4 + 1) * 250 = 2250.
  elapsed_ = (pass * count + frameIndex_) * frameMs();
  ended_ = false;
}

void Sprite::advance(double ms) {
  if (!playing_ || ms <= 0 || removed()) return;
  const int count = numFrames();
  const double perFrame = frameMs();
  const double passMs = perFrame * count;
  const int loops = current().loopCount;
  double before = elapsed_;
  elapsed_ += ms;
  // A tiny tolerance so that a pass of 1700 ms in frames of 1000/60 ms ends on the frame
  // that reaches 1700, not one later through rounding.
  const double eps = 1e-6;
  // A loop count of 0 never ends. This test comes before the modulo below, which would wrap the
  // final moment round to the first frame.
  if (loops > 0 && elapsed_ + eps >= passMs * loops) {
    elapsed_ = passMs * loops;
    frameIndex_ = count - 1;
    // The state is complete before the listener runs, so the listener can call play() or
    // setSequence(). Returning right after it keeps those changes from being overwritten.
    playing_ = false;
    ended_ = true;
    if (listener) listener(SpritePhase::Ended);
    return;
  }
  double inPass = std::fmod(elapsed_ + eps, passMs);
  // With 8 frames in 1000 ms and 1300 ms elapsed, 300 ms into the pass gives index 2. The check
  // below catches rounding at the very end of a pass.
  frameIndex_ = static_cast<int>(inPass / perFrame);
  if (frameIndex_ >= count) frameIndex_ = count - 1;
  // Compares whole passes before and after this step, so a step that crosses several passes still
  // sends one Loop.
  if (listener && std::floor((elapsed_ + eps) / passMs) > std::floor((before + eps) / passMs))
    listener(SpritePhase::Loop);
}

bool Sprite::containsLocal(Vec2 p) const {
  if (!DisplayObject::containsLocal(p)) return false;
  if (!alphaHitTest || !sheet_ || !sheet_->data()) return true;
  const ImageData& data = *sheet_->data();
  // With no pixels of its own to test, the whole rectangle counts as hit.
  if (data.placeholder || !data.surface) return true;
  const FrameRect part = sheet_->frame(sheetFrame());
  const Vec2 size = sheet_->frameSize(sheetFrame());
  if (size.x <= 0 || size.y <= 0) return false;
  // From the drawn rectangle (anchor applied) to the frame's pixels in the sheet.
  const float u = (p.x + anchorX * size.x) / size.x, v = (p.y + anchorY * size.y) / size.y;
  // With anchorX 0.5 and a width of 100, p.x = 25 gives u = 0.75; in a frame that starts at 200
  // and is 100 wide, that is pixel 275.
  const int px = static_cast<int>(std::floor(part.x + u * part.w));
  const int py = static_cast<int>(std::floor(part.y + v * part.h));
  const SDL_Surface* s = data.surface;
  // A point on the far edge has u or v = 1 and can fall just past the last pixel, so this must
  // come before the read.
  if (px < 0 || py < 0 || px >= s->w || py >= s->h) return false;
  const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(py) * s->pitch;
  return row[static_cast<size_t>(px) * 4 + 3] >= kAlphaHitMin;  // RGBA32: alpha is the 4th byte
}

float Sprite::naturalWidth() const {
  return sheet_ ? sheet_->frameSize(sheetFrame()).x : 0;
}
float Sprite::naturalHeight() const {
  return sheet_ ? sheet_->frameSize(sheetFrame()).y : 0;
}

const std::string* Sprite::imagePath() const {
  return sheet_ && sheet_->data() ? &sheet_->data()->path : nullptr;
}

void Sprite::draw(RenderContext& ctx, const Affine& parentToCanvas, float parentAlpha) {
  if (!visible || !sheet_ || !sheet_->data()) return;
  float a = parentAlpha * alpha;
  if (a <= 0) return;
  FrameRect part = sheet_->frame(sheetFrame());
  Vec2 size = sheet_->frameSize(sheetFrame());
  Affine toCanvas = parentToCanvas * localTransform();
  // Sized by frameSize() rather than by part: for a placeholder the two differ, and the picture is
  // stretched to the size the frame was meant to have.
  Bounds dest{-anchorX * size.x, -anchorY * size.y, (1 - anchorX) * size.x, (1 - anchorY) * size.y};
  ctx.drawImage(*this, sheet_->data(), part, dest, toCanvas, {fill.r, fill.g, fill.b, fill.a * a});
}

}  // namespace pk
