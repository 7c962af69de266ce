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

RoomScene::~RoomScene() = default;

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

  // 1. The pink backdrop behind everything.
  auto back =
      d.newRect(view, cx, cy, static_cast<float>(gl.ANCHOt * 1.1), static_cast<float>(gl.ALTO));
  back->setFillColor(0.9764705882352941f, 0.5176470588235295f, 0.7568627450980392f);

  // 2. Item 1 of bags, dresses, bows, hats and glasses is always free; worn number 1 of bags,
  // hats, glasses and the other items means none, stored as 0.
  for (const char* list : {"Vestidos", "Lazos", "Bolsos", "Sombreros", "Gafas"})
    rec.setComprasListEntry(gl.TablaCompras, list, 1, 0);
  for (const char* worn : {"Bolso", "Sombrero", "Gafa", "Otro"})
    if (rec.comprasInt(gl.TablaCompras, worn) == 1) rec.setComprasField(gl.TablaCompras, worn, 0);
  app().SalvaCompras();

  // 3. The room scrolls sideways only; its content is the picture, the objects and her.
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

  // 4. Buttons.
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

  // 5. The left end of the room.
  scroll_->scrollToPosition(0.0f, std::nullopt);

  // 6. Sounds, when sound is on now.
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
  scroll_->scrollToPosition(-430.0f, std::nullopt, 700);
}

void RoomScene::hide(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Will) return;
  stopEverything();
  if (buildTimer_) cancelTimer(buildTimer_);
  buildTimer_ = {};
  if (frame_) removeFrameListener(frame_);
  frame_ = {};
}

void RoomScene::openShop(const std::string& name) {
  play(button_);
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

  // 1. A fresh objects layer.
  objects_->removeSelf();
  objects_ = d.newGroup(objectsHolder_);
  objects_->name = "objects";
  objectImages_.assign(layout::kObjectCount + 1, nullptr);
  // The object just chosen in the objects shop flies in once; later rebuilds show it where
  // it is stored.
  const int chosen = gl.nObjeto;
  gl.nObjeto = 0;
  const float p = characterX(scroll_->contentPosition().x);

  // 2. Every owned object that has a picture.
  for (int i = 1; i <= layout::kObjectCount; ++i) {
    if (rec.comprasListInt(gl.TablaCompras, "Objetos", i) != 0) continue;
    auto img = d.newImage(objects_, objectPath(i));
    img->name = "objeto" + std::to_string(i);
    img->x = static_cast<float>(rec.comprasListNumber(gl.TablaCompras, "ObjetosX", i));
    img->y = static_cast<float>(rec.comprasListNumber(gl.TablaCompras, "ObjetosY", i));
    img->touchListener = [this, i, raw = img.get()](pk::TouchEvent& e) {
      return dragObject(i, *raw, e);
    };
    objectImages_[static_cast<size_t>(i)] = img;
    if (i == chosen) {
      img->x = p < 1070 ? p - 450 : p + 150;
      play(arrival_);
      tw.from(img, {.y = -100}, {.time = 1500, .easing = outBounce});
      tw.from(img, {.x = static_cast<float>(gl.ANCHO / 2), .xScale = 2, .yScale = 2},
              {.time = 1500, .easing = linear});
    } else {
      tw.from(img, {.xScale = 1.2f, .yScale = 1.2f},
              {.delay = 30.0 * i, .time = 2000, .easing = outElastic});
    }
  }
  // 3.
  play(pop_);
  // 4. The old character goes, and so does a build still waiting (never two of her).
  removeCharacter();
  if (buildTimer_) cancelTimer(buildTimer_);
  // 5.
  buildTimer_ = performWithDelay(kCharacterDelayMs, [this] {
    buildTimer_ = {};
    buildCharacter();
  });
}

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
  // 1.
  speed_ = kStartSpeed;
  const WornItems worn = WornItems::of(app().records(), gl.TablaCompras);
  console.print("Vestido " + std::to_string(worn.Vestido));
  console.print("Lazo " + std::to_string(worn.Lazo));
  console.print("Bolso " + std::to_string(worn.Bolso));
  console.print("Gafa " + std::to_string(worn.Gafa));
  console.print("Zapato " + std::to_string(worn.Zapato));
  console.print("Sombrero " + std::to_string(worn.Sombrero));

  // 2. The skeleton file is read once per run; a damaged one gives an empty character.
  if (!dataLoaded_) {
    data_ = pk::skeleton::SkeletonData::load(engine().assets().root(), kSkeletonFile,
                                             kSkeletonScale, console);
    dataLoaded_ = true;
  }
  pk::Display& d = engine().display();
  skeleton_ = std::make_unique<pk::skeleton::Skeleton>(
      data_, [&d, &console, worn](const pk::skeleton::RegionAttachment& a) {
        console.print(">>>> " + a.name);
        return d.newImage(nullptr, worn.imagePath(a.name));
      });

  // 3.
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

  // 4. The idle loop, already a second in.
  state_ = std::make_unique<pk::skeleton::AnimationState>(data_);
  state_->addAnimation(0, "zp4", true);
  state_->update(1);
  state_->apply(*skeleton_);
  skeleton_->updateWorldTransform();

  // 5. She rises into the room, then does something joyful.
  engine().tweens().from(group, {.y = 1000},
                         {.time = 1000, .easing = outExpo, .onComplete = [this] {
                            if (!state_) return;
                            static const char* kJoy[] = {"zp2", "zp3", "zp5"};
                            state_->setAnimation(0, kJoy[engine().random().between(0, 2)], false);
                            state_->addAnimation(0, "zp4", true);
                          }});

  // 6. The first step after a build has no time behind it.
  lastFrame_ = -1;
  frame_ = addFrameListener([this](const pk::FrameEvent& e) { frameStep(e.time); });
}

void RoomScene::frameStep(double now) {
  if (!skeleton_ || !state_) return;
  // 1.
  const double dt = lastFrame_ < 0 ? 0 : (now - lastFrame_) / 1000.0;
  lastFrame_ = now;
  // 2.
  state_->update(static_cast<float>(dt) * speed_);
  state_->apply(*skeleton_);
  skeleton_->updateWorldTransform();
  // 3.
  if (speed_ > kRestSpeed) speed_ *= kSlowDown;
  // 4. She drifts through the room at 0.4 of the scrolling.
  const float s = scroll_->contentPosition().x;
  skeleton_->group()->x = characterX(s);
  // 5. The room never scrolls past its ends.
  if (s > 0)
    scroll_->scrollToPosition(0.0f, std::nullopt);
  else if (s < scrollLimit())
    scroll_->scrollToPosition(scrollLimit(), std::nullopt);
}

void RoomScene::touchCharacter() {
  if (!skeleton_ || !state_) return;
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
      Records& rec = app().records();
      rec.setComprasListEntry(g().TablaCompras, "ObjetosX", i, std::round(img.x * 100) / 100);
      rec.setComprasListEntry(g().TablaCompras, "ObjetosY", i, std::round(img.y * 100) / 100);
      app().SalvaCompras();
      e.setFocus(nullptr);
      play(drop_);
      return true;
    }
  }
  return true;
}

}  // namespace pimka
