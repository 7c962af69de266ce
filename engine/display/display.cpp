// The display factory and the per-frame advance of sprites and scroll views.
#include "engine/display/display.hpp"

#include <algorithm>

#include "engine/render/assets.hpp"
#include "engine/render/image_data.hpp"

namespace pk {

namespace {
// Creates display objects, inserts them into an optional parent group and drives the ones that
// change with time. Each factory method builds its object, sets its position where it takes one,
// and hands it to this helper, which returns it to the caller. Sprites and scroll views are also
// noted in weak lists, so being listed does not keep them alive. advance() walks those lists once
// per call, pruning dead entries and passing on the elapsed milliseconds.
template <class T>
std::shared_ptr<T> place(Parent parent, std::shared_ptr<T> obj) {
  // With no group the object is only returned, and the caller holds the sole strong reference.
  if (parent.group) parent.group->insert(obj);
  return obj;
}
}  // namespace

Display::Display(Assets& assets) : assets_(assets) {}

std::shared_ptr<Group> Display::newGroup(Parent parent) {
  return place(parent, std::make_shared<Group>());
}

std::shared_ptr<Image> Display::newImage(Parent parent, const std::string& path) {
  return place(parent, std::make_shared<Image>(assets_.image(path)));
}

std::shared_ptr<Image> Display::newImageRect(Parent parent, const std::string& path, float w,
                                             float h) {
  return place(parent, std::make_shared<Image>(assets_.image(path), w, h));
}

std::shared_ptr<Image> Display::newImage(Parent parent, const ImageSheetRef& sheet, int frame) {
  // The sheet is used unchecked, so it must not be null. The image takes the frame's own size as
  // its width and height.
  Vec2 size = sheet->frameSize(frame);
  return place(parent, std::make_shared<Image>(sheet->data(), sheet->frame(frame), size.x, size.y));
}

std::shared_ptr<Text> Display::newText(Parent parent, const std::string& text, float x, float y,
                                       const std::string& font, float size, float wrapWidth,
                                       TextAlign align) {
  auto t = std::make_shared<Text>(assets_, text, font, size, wrapWidth, align);
  // The position is set before insertion, so the object enters its group already in place.
  t->x = x;
  t->y = y;
  return place(parent, t);
}

std::shared_ptr<EmbossedText> Display::newEmbossedText(Parent parent, const std::string& text,
                                                       float x, float y, const std::string& font,
                                                       float size, float wrapWidth,
                                                       TextAlign align) {
  auto t = std::make_shared<EmbossedText>(assets_, text, font, size, wrapWidth, align);
  t->x = x;
  t->y = y;
  return place(parent, t);
}

std::shared_ptr<Rect> Display::newRect(Parent parent, float x, float y, float w, float h) {
  auto r = std::make_shared<Rect>(w, h);
  r->x = x;
  r->y = y;
  return place(parent, r);
}

std::shared_ptr<Rect> Display::newRoundedRect(Parent parent, float x, float y, float w, float h,
                                              float radius) {
  auto r = std::make_shared<Rect>(w, h, radius);
  r->x = x;
  r->y = y;
  return place(parent, r);
}

std::shared_ptr<Circle> Display::newCircle(Parent parent, float x, float y, float radius) {
  auto c = std::make_shared<Circle>(radius);
  c->x = x;
  c->y = y;
  return place(parent, c);
}

std::shared_ptr<Line> Display::newLine(Parent parent, float x1, float y1, float x2, float y2) {
  return place(parent, std::make_shared<Line>(Vec2{x1, y1}, Vec2{x2, y2}));
}

ImageSheetRef Display::newImageSheet(const std::string& path, float fw, float fh, int count) {
  return std::make_shared<ImageSheet>(assets_.image(path), fw, fh, count);
}

ImageSheetRef Display::newImageSheet(const std::string& path, std::vector<FrameRect> frames) {
  return std::make_shared<ImageSheet>(assets_.image(path), std::move(frames));
}

std::shared_ptr<Sprite> Display::newSprite(Parent parent, const ImageSheetRef& sheet,
                                           std::vector<SpriteSequence> sequences) {
  auto s = std::make_shared<Sprite>(sheet, std::move(sequences));
  // Registered whether or not there is a parent, so a sprite without a group is advanced too while
  // someone holds it.
  sprites_.push_back(s);
  return place(parent, s);
}

std::shared_ptr<ImageButton> Display::newImageButton(Parent parent, const std::string& normalPath,
                                                     const std::string& pressedPath,
                                                     const ButtonLabel* label) {
  auto normal = std::make_shared<Image>(assets_.image(normalPath));
  // Equal paths share one Image object for both states, so a change to one state's image shows in
  // the other.
  auto pressed =
      pressedPath == normalPath ? normal : std::make_shared<Image>(assets_.image(pressedPath));
  auto b = std::make_shared<ImageButton>(normal, pressed);
  if (label) {
    // The label is not placed in the parent; it is handed to the button instead.
    auto t = std::make_shared<Text>(assets_, label->text, label->font, label->size);
    t->fill = label->color;
    b->setLabel(t, label->pressedColor);
  }
  return place(parent, b);
}

std::shared_ptr<ScrollView> Display::newScrollView(Parent parent, float x, float y, float w,
                                                   float h) {
  auto v = std::make_shared<ScrollView>(w, h);
  v->x = x;
  v->y = y;
  // Without this entry advance() would never reach the view, so scroll views must be made here
  // rather than directly.
  scrollViews_.push_back(v);
  return place(parent, v);
}

MaskRef Display::newMask(const std::string& path) {
  return std::make_shared<Mask>(assets_.image(path));
}

// Sprites run first and scroll views are collected only afterwards. A scroll view created by a
// sprite listener is therefore advanced in the same call, while a sprite created during either
// pass waits for the next one.
void Display::advance(double ms) {
  // Work on strong copies: a sprite listener may create or remove sprites meanwhile.
  scratchSprites_.clear();
  size_t keep = 0;
  for (size_t i = 0; i < sprites_.size(); ++i) {
    auto p = sprites_[i].lock();
    // An entry is dropped when its object has died or was removed, even if someone still holds it.
    // An object put back after such a pass is not listed again by insertion alone.
    if (!p || p->removed()) continue;
    // Compacts in place and keeps the order: keep never passes i, so no unread entry is
    // overwritten. If the second of three sprites is dead, the third moves to slot 1 and the list
    // shrinks to 2.
    sprites_[keep++] = sprites_[i];
    scratchSprites_.push_back(std::move(p));
  }
  // The list must be trimmed before the listeners run, because newSprite() appends to it; trimming
  // later would cut off the new entries.
  sprites_.resize(keep);
  for (auto& s : scratchSprites_) s->advance(ms);
  // Releases the strong references, so a sprite dropped by its owners during the pass can be freed
  // now. The vector keeps its capacity for the next frame.
  scratchSprites_.clear();

  scratchViews_.clear();
  keep = 0;
  for (size_t i = 0; i < scrollViews_.size(); ++i) {
    auto p = scrollViews_[i].lock();
    if (!p || p->removed()) continue;
    scrollViews_[keep++] = scrollViews_[i];
    scratchViews_.push_back(std::move(p));
  }
  // Trimmed before the views advance for the same reason as the sprites above.
  scrollViews_.resize(keep);
  for (auto& v : scratchViews_) v->advance(ms);
  scratchViews_.clear();
}

int Display::liveSprites() const {
  return static_cast<int>(std::count_if(sprites_.begin(), sprites_.end(), [](const auto& w) {
    auto p = w.lock();
    // Uses the same test as advance() without pruning, so the count is right even between frames
    // while stale entries remain in the list.
    return p && !p->removed();
  }));
}

int Display::liveScrollViews() const {
  return static_cast<int>(
      std::count_if(scrollViews_.begin(), scrollViews_.end(), [](const auto& w) {
        auto p = w.lock();
        return p && !p->removed();
      }));
}

}  // namespace pk
