// A sprite: plays named sequences of an image sheet's frames on the engine's virtual time.
// A sequence is a run of frames (start + count) or a list of frame numbers, a time for one
// pass, and a pass count (0 = for ever). After its last pass it stays on its last frame and
// stops playing. Display::advance() moves every live sprite once a frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.hpp"
#include "engine/display/image_sheet.hpp"

namespace pk {

struct SpriteSequence {
  std::string name;
  int start = 1;            // first sheet frame (1-based), when `frames` is empty
  int count = 1;            // number of frames from `start`
  std::vector<int> frames;  // explicit sheet frames (1-based), used when not empty
  double time = 0;          // ms for one pass over all its frames; 0 = one frame per 1000/60 ms
  int loopCount = 0;        // passes; 0 = for ever
};

enum class SpritePhase { Began, Loop, Ended };

class Sprite : public DisplayObject {
 public:
  // Starts on the first sequence, frame 1, not playing.
  Sprite(ImageSheetRef sheet, std::vector<SpriteSequence> sequences);

  void play();  // from where it is; after the sequence ended, from its start
  void pause();
  // Switches to the named sequence at its frame 1, not playing. Unknown names are ignored.
  void setSequence(const std::string& name);
  // Jumps to frame n (1-based) of the current sequence; the playing state stays.
  void setFrame(int n);
  // Moves time on by `ms` (virtual): frames advance while playing.
  void advance(double ms);

  bool isPlaying() const { return playing_; }
  int frame() const { return frameIndex_ + 1; }  // 1-based, within the sequence
  int sheetFrame() const;                        // 1-based frame number in the sheet
  const std::string& sequence() const;
  int numFrames() const;  // of the current sequence

  // Called on the sprite's own events (began playing, a pass ended and another starts, the
  // last pass ended). May change the sprite; may not destroy it.
  std::function<void(SpritePhase)> listener;

  // When set, a touch hits the sprite only where its current frame is drawn (alpha of at
  // least kAlphaHitMin), not on the clear part of the frame. A missing picture is hit on its
  // whole placeholder.
  bool alphaHitTest = false;
  static constexpr int kAlphaHitMin = 16;  // of 255
  bool containsLocal(Vec2 localPoint) const override;

  float naturalWidth() const override;
  float naturalHeight() const override;
  const char* typeName() const override { return "sprite"; }
  const std::string* imagePath() const override;
  void draw(RenderContext& ctx, const Affine& parentToCanvas, float parentAlpha) override;

 protected:
  // A removed sprite is never drawn again: its sheet's picture goes back to the asset cache
  // even while a scene's member still holds the sprite.
  void onRemoved() override { sheet_.reset(); }

 private:
  const SpriteSequence& current() const;
  double frameMs() const;

  ImageSheetRef sheet_;
  std::vector<SpriteSequence> sequences_;
  int sequence_ = 0;
  int frameIndex_ = 0;
  double elapsed_ = 0;  // ms into the current sequence since its start
  bool playing_ = false;
  bool ended_ = false;
};

using SpriteRef = std::shared_ptr<Sprite>;

}  // namespace pk
