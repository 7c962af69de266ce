// The factory the games build their screens with. Every new object is inserted into the given
// parent group (at the end, on top) when there is one, and returned as a shared_ptr of its
// concrete type. Positions are in the parent's coordinates, sizes in canvas units.
// Display also keeps the live sprites and scroll views, which advance() moves once a frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/circle.hpp"
#include "engine/display/embossed_text.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "engine/display/image_button.hpp"
#include "engine/display/image_sheet.hpp"
#include "engine/display/line.hpp"
#include "engine/display/mask.hpp"
#include "engine/display/rect.hpp"
#include "engine/display/scroll_view.hpp"
#include "engine/display/sprite.hpp"
#include "engine/display/text.hpp"

namespace pk {

class Assets;

// A parent argument: a group pointer, any shared_ptr to a group type, or nullptr.
struct Parent {
  Group* group = nullptr;
  Parent(std::nullptr_t) {}
  Parent(Group* g) : group(g) {}
  Parent(Group& g) : group(&g) {}
  template <class T>
  Parent(const std::shared_ptr<T>& g) : group(g.get()) {}
};

// Options of an image button's label.
struct ButtonLabel {
  std::string text;
  std::string font = "frankfurter";
  float size = 32;
  Color color{1, 1, 1, 1};
  Color pressedColor{0, 0, 0, 0.5f};
};

class Display {
 public:
  explicit Display(Assets& assets);
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  Assets& assets() const { return assets_; }

  std::shared_ptr<Group> newGroup(Parent parent);
  // The picture at its natural size (its pixel size).
  std::shared_ptr<Image> newImage(Parent parent, const std::string& path);
  // The picture stretched to width x height.
  std::shared_ptr<Image> newImageRect(Parent parent, const std::string& path, float width,
                                      float height);
  // One frame of a sheet as a still image.
  std::shared_ptr<Image> newImage(Parent parent, const ImageSheetRef& sheet, int frame);

  // Text centred on (x, y) by default (anchor 0.5); white unless its fill is set.
  // `wrapWidth` > 0 breaks lines to that width.
  std::shared_ptr<Text> newText(Parent parent, const std::string& text, float x, float y,
                                const std::string& font, float size, float wrapWidth = 0,
                                TextAlign align = TextAlign::Left);
  std::shared_ptr<EmbossedText> newEmbossedText(Parent parent, const std::string& text, float x,
                                                float y, const std::string& font, float size,
                                                float wrapWidth = 0,
                                                TextAlign align = TextAlign::Left);

  // Shapes centred on (x, y) by default.
  std::shared_ptr<Rect> newRect(Parent parent, float x, float y, float width, float height);
  std::shared_ptr<Rect> newRoundedRect(Parent parent, float x, float y, float width, float height,
                                       float radius);
  std::shared_ptr<Circle> newCircle(Parent parent, float x, float y, float radius);
  // A line from (x1, y1) to (x2, y2), 1 unit wide, white; set strokeWidth and strokeColor.
  std::shared_ptr<Line> newLine(Parent parent, float x1, float y1, float x2, float y2);

  // Sheets and sprites.
  ImageSheetRef newImageSheet(const std::string& path, float frameWidth, float frameHeight,
                              int count = 0);
  ImageSheetRef newImageSheet(const std::string& path, std::vector<FrameRect> frames);
  std::shared_ptr<Sprite> newSprite(Parent parent, const ImageSheetRef& sheet,
                                    std::vector<SpriteSequence> sequences);

  // A button from two pictures (pressed may equal normal), optionally labelled.
  std::shared_ptr<ImageButton> newImageButton(Parent parent, const std::string& normalPath,
                                              const std::string& pressedPath,
                                              const ButtonLabel* label = nullptr);

  // A scroll view of width x height, centred on (x, y) by default.
  std::shared_ptr<ScrollView> newScrollView(Parent parent, float x, float y, float width,
                                            float height);

  // A mask from a picture, shared by every object that uses it.
  MaskRef newMask(const std::string& path);

  // Moves every live sprite and scroll view on by `ms` of virtual time; drops the removed
  // ones and those nobody holds any more. The engine calls it once a frame, after the
  // transitions.
  void advance(double ms);
  int liveSprites() const;
  int liveScrollViews() const;

 private:
  Assets& assets_;
  std::vector<std::weak_ptr<Sprite>> sprites_;
  std::vector<std::weak_ptr<ScrollView>> scrollViews_;
  std::vector<std::shared_ptr<Sprite>> scratchSprites_;
  std::vector<std::shared_ptr<ScrollView>> scratchViews_;
};

}  // namespace pk
