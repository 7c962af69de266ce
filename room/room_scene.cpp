// The room scene: building, the rebuild "actualiza", the character and its per-frame step,
// dragging objects, the buttons.
#include "room/room_scene.hpp"

#include <algorithm>
#include <cmath>

#include "app/app.hpp"
#include "app/records.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/display/image.hpp"
#include "engine/display/image_button.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/render/assets.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "engine/skeleton/skeleton.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "engine/tween/tween_manager.hpp"
#include "room/room_layout.hpp"
#include "room/worn_items.hpp"

namespace pimka {
namespace {

namespace layout = room_layout;
using pk::easing::linear;
using pk::easing::outBounce;
using pk::easing::outElastic;
using pk::easing::outExpo;

// Runs a sideways scrolling room with draggable objects and an animated character. Create builds
// the fixed parts; showing the scene calls actualiza, which rebuilds the objects from the stored
// records and starts a timer that builds the character. From then on a frame listener advances her
// animation, moves her with the scroll position and keeps the scrolling in range. The shops reach
// actualiza by its name, and the objects shop leaves a newly chosen object in the global nObjeto.
// Hiding cancels the timer and the listener, so neither outlives the visible scene.
constexpr const char* kSkeletonFile = "zp/zp.json";
constexpr const char* kButtonSound = "mp3/boton1.mp3";
constexpr const char* kGrabSound = "mp3/click3.mp3";
constexpr const char* kDropSound = "mp3/click8.mp3";
constexpr const char* kPopSound = "mp3/pop3.mp3";

std::string objectPath(int i) {
  return "roomobjs/objeto" + std::to_string(i) + ".png";
}

}  // namespace

RoomScene::RoomScene(App& app) : AppScene(app) {
  defineOperation("actualiza", [this] { actualiza(); });
}

// Defined here because the header only forward-declares the skeleton types, and unique_ptr needs
// them complete to delete them.
RoomScene::~RoomScene() = default;

// With LEFT 0 the limit is -1090; with LEFT -100 it is -890, as a wider view reaches the picture's
// right end sooner.
float RoomScene::scrollLimit() const {
  return static_cast<float>(-1090 - 2 * g().LEFT);
}

pk::Image* RoomScene::object(int i) const {
  if (i < 1 || static_cast<size_t>(i) >= objectImages_.size()) return nullptr;
  return objectImages_[static_cast<size_t>(i)].get();
}

void RoomScene::play(const pk::SoundHandle& s) const {
  engine().audio().play(s);
}

void RoomScene::create(pk::Group& view) {
  pk::Display& d = engine().display();
  Globals& gl = g();
  Records& rec = app().records();
  const float cx = static_cast<float>(gl.ANCHO / 2), cy = static_cast<float>(gl.ALTO / 2);

  // The pink backdrop behind everything.
  auto back =
      d.newRect(view, cx, cy, static_cast<float>(gl.ANCHOt * 1.1), static_cast<float>(gl.ALTO));
  back->setFillColor(0.9764705882352941f, 0.5176470588235295f, 0.7568627450980392f);

  // Item 1 of bags, dresses, bows, hats and glasses is always free; worn number 1 of bags,
  // hats, glasses and the other items means none, stored as 0.
  for (const char* list : {"Vestidos", "Lazos", "Bolsos", "Sombreros", "Gafas"})
    rec.setComprasListEntry(gl.TablaCompras, list, 1, 0);
  for (const char* worn : {"Bolso", "Sombrero", "Gafa", "Otro"})
    if (rec.comprasInt(gl.TablaCompras, worn) == 1) rec.setComprasField(gl.TablaCompras, worn, 0);
  app().SalvaCompras();

  // The room scrolls sideways only; its content is the picture, the objects and her.
  scroll_ = d.newScrollView(view, 0, 0, static_cast<float>(gl.ANCHOt), static_cast<float>(gl.ALTO));
  scroll_->name = "room";
  scroll_->anchorX = scroll_->anchorY = 0;
  scroll_->x = static_cast<float>(gl.LEFT);
  scroll_->y = 0;
  scroll_->verticalScroll = false;
  scroll_->setScrollWidth(static_cast<float>(layout::kRoomWidth));
  scroll_->setScrollHeight(static_cast<float>(gl.ALTO));
  auto room = d.newImage(scroll_, "room/room.png");
  room->anchorX = room->anchorY = 0;
  objectsHolder_ = d.newGroup(scroll_);
  objects_ = d.newGroup(objectsHolder_);
  objects_->name = "objects";
  objectImages_.assign(layout::kObjectCount + 1, nullptr);

  // Buttons.
  home_ = d.newImageButton(view, "bhome.png", "bhomep.png");
  home_->name = "home";
  // Whole on the screen: 56 in from the corner left 8 units of the 128-unit button outside.
  const double homeHalf = home_->normalImage().naturalWidth() / 2.0;
  home_->x = static_cast<float>(gl.LEFT + std::max(56.0, homeHalf));
  home_->y = static_cast<float>(gl.BOTTOM - std::max(56.0, homeHalf));
  home_->onRelease = [this](pk::TouchEvent&) {
    play(button_);
    home_->visible = false;
    scenes().gotoScene("intro", pk::SceneEffect::Fade, kFadeMs);
  };
  clothes_ = d.newImageButton(view, "room/botvest-off.png", "room/botvest-on.png");
  clothes_->name = "tiendavest";
  clothes_->x = static_cast<float>(gl.RIGHT - 60);
  clothes_->y = static_cast<float>(gl.ALTO - 60);
  clothes_->xScale = clothes_->yScale = 0.9f;
  clothes_->onRelease = [this](pk::TouchEvent&) { openShop("tiendavest"); };
  shop_ = d.newImageButton(view, "room/botobjetos-off.png", "room/botobjetos-on.png");
  shop_->name = "tiendaobjs";
  shop_->x = static_cast<float>(gl.RIGHT - 180);
  shop_->y = static_cast<float>(gl.ALTO - 60);
  shop_->xScale = shop_->yScale = 0.9f;
  shop_->onRelease = [this](pk::TouchEvent&) { openShop("tiendaobjs"); };

  // The left end of the room.
  scroll_->scrollToPosition(0.0f, std::nullopt);

  // The home button covers the room's bottom-left corner whenever the room is at its left end
  // (it cannot scroll further), the shop buttons its bottom-right corner at the right end.
  cornerBoxes_.clear();
  const float atLeftEnd = -static_cast<float>(gl.LEFT);
  const float atRightEnd = -static_cast<float>(gl.LEFT) - scrollLimit();
  // Each box reaches on to the room's side and bottom edges: the strip a button leaves there
  // is too thin for a finger.
  auto inRoom = [](const pk::ImageButton& b, float dx, bool leftEnd) {
    pk::Bounds box = b.contentBounds();
    box.xMin += dx;
    box.xMax += dx;
    if (leftEnd) box.xMin = std::min(box.xMin, 0.0f);
    if (!leftEnd) box.xMax = std::max(box.xMax, static_cast<float>(layout::kRoomWidth));
    box.yMax = std::max(box.yMax, static_cast<float>(layout::kRoomHeight));
    return box;
  };
  cornerBoxes_.push_back(inRoom(*home_, atLeftEnd, true));
  cornerBoxes_.push_back(inRoom(*clothes_, atRightEnd, false));
  cornerBoxes_.push_back(inRoom(*shop_, atRightEnd, false));

  // Sounds, when sound is on now.
  pk::Audio& au = engine().audio();
  if (gl.SoundOn) {
    button_ = au.loadSound(kButtonSound);
    grab_ = au.loadSound(kGrabSound);
    drop_ = au.loadSound(kDropSound);
    pop_ = au.loadSound(kPopSound);
    arrival_ = au.loadSound("mp3/toys" + std::to_string(engine().random().between(1, 3)) + ".mp3");
  } else {
    button_ = grab_ = drop_ = pop_ = arrival_ = pk::SoundHandle();
  }
  skeleton_.reset();
  state_.reset();
  buildTimer_ = {};
  frame_ = {};
}

void RoomScene::show(pk::ScenePhase phase) {
  if (phase == pk::ScenePhase::Will) {
    actualiza();
    return;
  }
  engine().console().print("intro");
  // At -430 characterX gives 700 + 930 * 0.4 = 1072, which is where she stands once this scroll
  // has ended.
  scroll_->scrollToPosition(-430.0f, std::nullopt, 700);
}

void RoomScene::hide(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Will) return;
  stopEverything();
  // A build still waiting would otherwise add a character and a frame listener to a scene that is
  // leaving.
  if (buildTimer_) cancelTimer(buildTimer_);
  buildTimer_ = {};
  if (frame_) removeFrameListener(frame_);
  frame_ = {};
}

void RoomScene::openShop(const std::string& name) {
  play(button_);
  // Cleared first, so a number found after the shop closes can only be one chosen there.
  g().nObjeto = 0;
  pk::OverlayOptions o;
  o.effect = pk::SceneEffect::Fade;
  o.time = kFadeMs;
  o.isModal = true;
  scenes().showOverlay(name, o);
}

void RoomScene::actualiza() {
  if (!hasView()) return;
  pk::Display& d = engine().display();
  pk::TweenManager& tw = engine().tweens();
  Globals& gl = g();
  Records& rec = app().records();

  // A fresh objects layer.
  objects_->removeSelf();
  objects_ = d.newGroup(objectsHolder_);
  objects_->name = "objects";
  objectImages_.assign(layout::kObjectCount + 1, nullptr);
  // The object just chosen in the objects shop flies in once; later rebuilds show it where
  // it is stored.
  const int chosen = gl.nObjeto;
  const int bought = bought_;
  gl.nObjeto = 0;
  bought_ = 0;
  const float p = characterX(scroll_->contentPosition().x);

  // Every owned object that has a picture.
  for (int i = 1; i <= layout::kObjectCount; ++i) {
    if (rec.comprasListInt(gl.TablaCompras, "Objetos", i) != 0) continue;
    auto img = d.newImage(objects_, objectPath(i));
    img->name = "objeto" + std::to_string(i);
    // A place stored out of reach (an older version kept any drop) is shown within reach.
    const pk::Vec2 place =
        reachable({static_cast<float>(rec.comprasListNumber(gl.TablaCompras, "ObjetosX", i)),
                   static_cast<float>(rec.comprasListNumber(gl.TablaCompras, "ObjetosY", i))});
    img->x = place.x;
    img->y = place.y;
    img->touchListener = [this, i, raw = img.get()](pk::TouchEvent& e) {
      return dragObject(i, *raw, e);
    };
    objectImages_[static_cast<size_t>(i)] = img;
    if (i != chosen) {
      tw.from(img, {.xScale = 1.2f, .yScale = 1.2f},
              {.delay = 30.0 * i, .time = 2000, .easing = outElastic});
    }
  }
  // The object just chosen comes to her, once every other object lies where it lies.
  if (pk::Image* img = object(chosen)) {
    img->x = p < 1070 ? p - 450 : p + 150;
    if (chosen == bought) {
      // Bought objects once all fell on the one creation place, in a pile; each now lands
      // where nothing lies, near her, and stays there.
      const pk::Vec2 free = freePlaceNear(chosen, reachable({img->x, img->y}));
      img->x = free.x;
      img->y = free.y;
      rec.setComprasListEntry(gl.TablaCompras, "ObjetosX", chosen, std::round(free.x * 100) / 100);
      rec.setComprasListEntry(gl.TablaCompras, "ObjetosY", chosen, std::round(free.y * 100) / 100);
      app().SalvaCompras();
    }
    play(arrival_);
    auto ref = objectImages_[static_cast<size_t>(chosen)];
    tw.from(ref, {.y = -100}, {.time = 1500, .easing = outBounce});
    tw.from(ref, {.x = static_cast<float>(gl.ANCHO / 2), .xScale = 2, .yScale = 2},
            {.time = 1500, .easing = linear});
  }
  // A pop.
  play(pop_);
  // The old character goes, and so does a build still waiting (never two of her).
  removeCharacter();
  if (buildTimer_) cancelTimer(buildTimer_);
  // She comes back after a short wait.
  buildTimer_ = performWithDelay(kCharacterDelayMs, [this] {
    buildTimer_ = {};
    buildCharacter();
  });
}

pk::Vec2 RoomScene::reachable(pk::Vec2 at) const {
  pk::Vec2 out{std::clamp(at.x, 0.0f, static_cast<float>(layout::kRoomWidth)),
               std::clamp(at.y, 0.0f, static_cast<float>(layout::kRoomHeight))};
  // NaN (never stored, but a record may be edited by hand) reads as the creation place.
  if (!(out.x == out.x)) out.x = 800;
  if (!(out.y == out.y)) out.y = 600;
  for (const pk::Bounds& box : cornerBoxes_) {
    if (box.contains(out)) out.y = box.yMin - 1;
  }
  return out;
}

pk::Vec2 RoomScene::freePlaceNear(int i, pk::Vec2 start) const {
  const pk::Image* me = object(i);
  if (!me) return start;
  const float w = me->naturalWidth(), h = me->naturalHeight();
  const float s = scroll_->contentPosition().x;
  const float shownFrom = -s, shownTo = -s + static_cast<float>(g().ANCHOt);
  auto overlaps = [&](pk::Vec2 c) {
    for (size_t k = 1; k < objectImages_.size(); ++k) {
      const auto& other = objectImages_[k];
      if (!other || static_cast<int>(k) == i) continue;
      if (std::fabs(other->x - c.x) < (w + other->naturalWidth()) / 2 &&
          std::fabs(other->y - c.y) < (h + other->naturalHeight()) / 2)
        return true;
    }
    return false;
  };
  // Rings of places round the landing spot, nearest first; each must be within reach, whole
  // on the screen as it is scrolled now, and clear of every other object.
  const float step = std::max(40.0f, std::min(w, h) / 2);
  constexpr int kRings = 12;
  for (int ring = 0; ring <= kRings; ++ring) {
    for (int dy = -ring; dy <= ring; ++dy) {
      for (int dx = -ring; dx <= ring; ++dx) {
        if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
        const pk::Vec2 c{start.x + dx * step, start.y + dy * step};
        if (c.x - w / 2 < shownFrom || c.x + w / 2 > shownTo) continue;
        if (c.y - h / 2 < 0 || c.y + h / 2 > static_cast<float>(layout::kRoomHeight)) continue;
        const pk::Vec2 r = reachable(c);
        if (r.x != c.x || r.y != c.y) continue;
        if (!overlaps(c)) return c;
      }
    }
  }
  return start;
}

// The frame listener goes first, so no step runs on a half-removed character. The end of the rise
// tween checks state_, so an empty one keeps it from starting an animation.
void RoomScene::removeCharacter() {
  if (frame_) removeFrameListener(frame_);
  frame_ = {};
  if (skeleton_) skeleton_->group()->removeSelf();
  skeleton_.reset();
  state_.reset();
}

void RoomScene::buildCharacter() {
  if (!hasView()) return;
  Globals& gl = g();
  pk::Console& console = engine().console();
  // She starts quick and slows down; what she wears, for the console.
  speed_ = kStartSpeed;
  const WornItems worn = WornItems::of(app().records(), gl.TablaCompras);
  console.print("Vestido " + std::to_string(worn.Vestido));
  console.print("Lazo " + std::to_string(worn.Lazo));
  console.print("Bolso " + std::to_string(worn.Bolso));
  console.print("Gafa " + std::to_string(worn.Gafa));
  console.print("Zapato " + std::to_string(worn.Zapato));
  console.print("Sombrero " + std::to_string(worn.Sombrero));

  // The skeleton file is read once per run; a damaged one gives an empty character.
  if (!dataLoaded_) {
    data_ = pk::skeleton::SkeletonData::load(engine().assets().root(), kSkeletonFile,
                                             kSkeletonScale, console);
    // Set whatever load returned, so a failed read is not tried again by this scene object.
    dataLoaded_ = true;
  }
  pk::Display& d = engine().display();
  // The one skeleton gets its clothes through this callback: worn.imagePath chooses the picture
  // from the attachment's name. The callback holds its own copy of worn, so wardrobe changes show
  // only after another build.
  skeleton_ = std::make_unique<pk::skeleton::Skeleton>(
      data_, [&d, &console, worn](const pk::skeleton::RegionAttachment& a) {
        console.print(">>>> " + a.name);
        return d.newImage(nullptr, worn.imagePath(a.name));
      });

  // Her place in the room, from her setup pose.
  auto group = skeleton_->group();
  group->name = "pimka";
  group->x = 1024;
  group->y = static_cast<float>(gl.ALTO - 15);
  skeleton_->setToSetupPose();
  scroll_->insert(group);
  group->touchListener = [this](pk::TouchEvent& e) {
    if (e.phase == pk::TouchPhase::Began) touchCharacter();
    // A finger that slides on from her scrolls the room, as it would anywhere else.
    if (e.phase == pk::TouchPhase::Moved && std::fabs(e.x - e.xStart) > kSlideToScroll)
      scroll_->takeFocus(e);
    return true;
  };

  // The idle loop, already a second in.
  state_ = std::make_unique<pk::skeleton::AnimationState>(data_);
  state_->addAnimation(0, "zp4", true);
  // Update, apply and world transform run once here, in that order, so she is first drawn in an
  // animated pose and not in the setup pose.
  state_->update(1);
  state_->apply(*skeleton_);
  skeleton_->updateWorldTransform();

  // She rises into the room, then does something joyful.
  engine().tweens().from(group, {.y = 1000},
                         {.time = 1000, .easing = outExpo, .onComplete = [this] {
                            if (!state_) return;
                            static const char* kJoy[] = {"zp2", "zp3", "zp5"};
                            // The upper bound 2 is the last index of kJoy; change both together.
                            state_->setAnimation(0, kJoy[engine().random().between(0, 2)], false);
                            state_->addAnimation(0, "zp4", true);
                          }});

  // The first step after a build has no time behind it.
  lastFrame_ = -1;
  frame_ = addFrameListener([this](const pk::FrameEvent& e) { frameStep(e.time); });
}

// One step per frame: clock, pose, playback speed, position, scroll limits. The time is in
// milliseconds, so 1000 followed by 1016 gives dt 0.016 s, which at speed 1.4 advances the
// animation by 0.0224 s.
void RoomScene::frameStep(double now) {
  if (!skeleton_ || !state_) return;
  // The time since the last frame.
  const double dt = lastFrame_ < 0 ? 0 : (now - lastFrame_) / 1000.0;
  lastFrame_ = now;
  // The animation moves on at her speed.
  state_->update(static_cast<float>(dt) * speed_);
  state_->apply(*skeleton_);
  skeleton_->updateWorldTransform();
  // She slows towards her rest speed.
  if (speed_ > kRestSpeed) speed_ *= kSlowDown;
  // She drifts through the room at 0.4 of the scrolling.
  const float s = scroll_->contentPosition().x;
  skeleton_->group()->x = characterX(s);
  // The room never scrolls past its ends.
  if (s > 0)
    scroll_->scrollToPosition(0.0f, std::nullopt);
  else if (s < scrollLimit())
    scroll_->scrollToPosition(scrollLimit(), std::nullopt);
}

void RoomScene::touchCharacter() {
  if (!skeleton_ || !state_) return;
  // Back to the setup pose first, so bones the new animation does not move keep nothing from the
  // interrupted one.
  skeleton_->setToSetupPose();
  state_->setAnimation(0, "zp" + std::to_string(engine().random().between(1, 5)), false);
  state_->addAnimation(0, "zp4", true);
  speed_ = kStartSpeed;
}

bool RoomScene::dragObject(int i, pk::Image& img, pk::TouchEvent& e) {
  const pk::Vec2 at = objects_->contentToLocal({e.x, e.y});
  switch (e.phase) {
    case pk::TouchPhase::Began:
      // Where it lies now is where it stays: its pop or arrival stops here, at full size.
      engine().tweens().cancel(&img);
      img.xScale = img.yScale = 1;
      img.toFront();
      play(grab_);
      e.setFocus(&img);
      dragDX_ = img.x - at.x;
      dragDY_ = img.y - at.y;
      return true;
    case pk::TouchPhase::Moved:
      img.x = at.x + dragDX_;
      img.y = at.y + dragDY_;
      return true;
    case pk::TouchPhase::Ended:
    case pk::TouchPhase::Cancelled: {
      // A drop out of reach is kept within reach: it slides back in, and that is its place.
      const pk::Vec2 kept = reachable({img.x, img.y});
      Records& rec = app().records();
      rec.setComprasListEntry(g().TablaCompras, "ObjetosX", i, std::round(kept.x * 100) / 100);
      rec.setComprasListEntry(g().TablaCompras, "ObjetosY", i, std::round(kept.y * 100) / 100);
      if (kept.x != img.x || kept.y != img.y) {
        const float fromX = img.x, fromY = img.y;
        img.x = kept.x;
        img.y = kept.y;
        engine().tweens().from(objectImages_[static_cast<size_t>(i)], {.x = fromX, .y = fromY},
                               {.time = 300, .easing = pk::easing::outQuad});
      }
      app().SalvaCompras();
      e.setFocus(nullptr);
      play(drop_);
      return true;
    }
  }
  return true;
}

}  // namespace pimka
