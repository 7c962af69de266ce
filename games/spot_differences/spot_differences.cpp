// Spot the differences: the level set-up with its random split of the twenty objects, the
// touch rules (either copy counts, the invisible one too), the wrong-tap pulse, the hints and
// the win. Hearts, sparkles, music, the home button and the win flow come from the frame.
#include "games/spot_differences/spot_differences.hpp"

#include <algorithm>
#include <stdexcept>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/timer/timer_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "frame/side_frames.hpp"
#include "games/spot_differences/differences_layout.hpp"

namespace pimka {
namespace {

constexpr const char* kBackground = "menus/fondo2.png";
constexpr const char* kPista = "mp3/pista2.mp3";
constexpr const char* kEstrellas = "mp3/estrellas2.mp3";
constexpr const char* kWin = "mp3/win6.mp3";
constexpr const char* kAplausos = "mp3/aplausos1.mp3";
constexpr const char* kWrong[] = {"mp3/wrong5.mp3", "mp3/wrong6.mp3", "mp3/wrong7.mp3"};

constexpr float kOutline = 6;  // white border round each picture
constexpr pk::Color kBadgeRim{240 / 255.f, 170 / 255.f, 190 / 255.f, 1};

std::string levelFolder(int level) {
  return "difs/difs" + std::to_string(level);
}

}  // namespace

void SpotDifferences::create(pk::Group& view) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  background_ = addBackground(view, kBackground, BackgroundStretch::Wide1280);
  background_->touchListener = [this](pk::TouchEvent& e) { return wrongTap(e); };
  if (gl.LEFT < -60) addSideFrames(d, view, gl);

  home_ = addHomeButton(view, homeOptions());

  badge_ = d.newGroup(view);
  badge_->name = "badge";
  // Top right, and whole: the disc with its rim (radius 41 at scale 1) is moved in the least
  // that keeps it inside the visible area.
  const double badgeScale = 0.7 - gl.LEFT / 1000;
  const double reach = (38 + 3) * badgeScale;
  badge_->x = static_cast<float>(std::min(gl.RIGHT - 20 + gl.LEFT / 10, gl.RIGHT - reach));
  badge_->y = static_cast<float>(std::max(28.0, gl.TOP + reach));
  badge_->xScale = badge_->yScale = static_cast<float>(badgeScale);
  auto disc = d.newCircle(badge_, 0, 0, 38);
  disc->setFillColor(1, 1, 1, 0.8f);
  disc->strokeWidth = 6;
  disc->strokeColor = kBadgeRim;
  badgeText_ = d.newEmbossedText(badge_, std::to_string(kDifferences), 0, 2, gl.mfont, 58);
  badgeText_->setColor(gl.CROSA);
}

HomeButton SpotDifferences::homeOptions() {
  const Globals& gl = g();
  HomeButton home;
  home.image = "bhomex.png";
  home.pressedImage = "bhomep.png";
  home.x = gl.LEFT + 42;
  home.y = gl.ALTO - 42;
  home.scale = 0.8;
  home.alpha = 0.95;
  home.pendingTimer = &winTimer_;
  return home;
}

SpotDifferences::PicturePlaces SpotDifferences::placePictures(const Area& safe, const Area& keepOut,
                                                              double centreX) {
  // Both pictures side by side with a gap, as large as the safe area allows (never above
  // the pictures' own scale), right of the home button's corner, the pair centred on the
  // canvas when that leaves the corner clear and moved right the least otherwise.
  const double w = difs::kPictureWidth + 2 * kOutline, h = difs::kPictureHeight + 2 * kOutline;
  const Area room{std::max(safe.left, keepOut.right), safe.top, safe.right, safe.bottom};
  const double s = fitScale(2 * w + kPictureGap, h, room, kPictureScale);
  const double pair = 2 * w * s + kPictureGap;
  const double left = std::clamp(centreX - pair / 2, room.left, room.right - pair);
  PicturePlaces p;
  p.scale = s;
  p.leftX = left + w * s / 2;
  p.rightX = left + pair - w * s / 2;
  p.middle = left + pair / 2;
  p.y = room.centreY();
  return p;
}

void SpotDifferences::show(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Did) return;
  nuevaPartida();
  loadSoundEffects({kPista, kEstrellas, kWin, kWrong[0], kWrong[1], kWrong[2], kAplausos});
}

void SpotDifferences::nuevaPartida() {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  cancelTimer(hintTimer_);
  cancelTimer(winTimer_);
  // From here a rebuild for a new screen shape draws what the level's start drew: the same
  // music and the same split.
  levelBegins();

  // Music.
  playLevelMusic(randomMusic());

  // Both pictures, each with its border and the level's objects, every copy transparent.
  for (auto& p : pictures_) {
    if (p) p->removeSelf();
  }
  rings_.clear();
  foundIds_.clear();
  for (auto& p : pictures_) {
    p = d.newGroup(&view());
    auto framed = d.newGroup(p);
    auto border = d.newRect(framed, 0, 0, difs::kPictureWidth + 2 * kOutline,
                            difs::kPictureHeight + 2 * kOutline);
    border->setFillColor(1, 1, 1);
    d.newImage(framed, levelFolder(gl.nEscena) + "/fondo.png");
    cargaObjetos(*p);
    for (int id = kFirstId; id <= kLastId; ++id) {
      pk::DisplayObject* object = p->child(id - 1);
      object->x -= difs::kPictureWidth / 2.0f;
      object->y -= difs::kPictureHeight / 2.0f;
      object->alpha = 0;
    }
  }

  // A new split every time the level starts.
  order_.clear();
  for (int id = kFirstId; id <= kLastId; ++id) order_.push_back(id);
  shuffleTable(order_);

  // The first ten show on the left, the last ten on the right; the other copy stays
  // touchable at 0.01, so a difference may be tapped on either picture.
  for (size_t k = 0; k < order_.size(); ++k) {
    const int id = order_[k];
    const bool onLeft = k < order_.size() / 2;
    copy(Left, id)->alpha = onLeft ? 1.0f : kHiddenAlpha;
    copy(Right, id)->alpha = onLeft ? kHiddenAlpha : 1.0f;
    tocada_[static_cast<size_t>(id - kFirstId)] = false;
    for (Side side : {Left, Right}) {
      copy(side, id)->touchListener = [this, side, id](pk::TouchEvent& e) {
        differenceTouched(side, id, e);
        return true;  // consumed in every case
      };
    }
  }

  // Places, scale, and the level under way.
  const PicturePlaces at = placePictures(safeArea(gl), homeKeepOut(homeOptions()), gl.ANCHO / 2);
  pictureScale_ = at.scale;
  middle_ = at.middle;
  pictures_[Left]->x = static_cast<float>(at.leftX);
  pictures_[Right]->x = static_cast<float>(at.rightX);
  for (auto& p : pictures_) {
    p->name = "field";
    p->y = static_cast<float>(at.y);
    p->xScale = p->yScale = static_cast<float>(pictureScale_);
  }
  playing_ = true;
  found_ = 0;
  badge_->visible = true;
  showRemaining();
  badge_->toFront();
  home_->toFront();
  howToPlay([this]() -> std::optional<DemoMove> {
    // A tap on a difference still to find, in the right-hand picture.
    const int id = hintChoice();
    if (!playing_ || id == 0) return std::nullopt;
    return DemoMove::tap(copy(Right, id)->localToContent({0, 0}));
  });
}

void SpotDifferences::cargaObjetos(pk::Group& group) {
  const int level = g().nEscena;
  if (level < 1 || level > difs::kLevels) {
    throw std::out_of_range("diferencias: no level " + std::to_string(level));
  }
  pk::Display& d = engine().display();
  const std::string folder = levelFolder(level);
  for (const difs::DifsObject& row : difs::kDifsLayout[static_cast<size_t>(level - 1)]) {
    auto object = d.newImage(&group, folder + row.name);
    object->x = static_cast<float>(row.x);
    object->y = static_cast<float>(row.y);
  }
}

void SpotDifferences::differenceTouched(Side side, int id, pk::TouchEvent& event) {
  if (event.phase != pk::TouchPhase::Began || !playing_ || tocada(id)) return;
  // A difference found: the hint waits again, this copy takes no second touch, the count goes down.
  cancelTimer(hintTimer_);
  rightMove();
  markFound(side, id);
  // Hearts, stars and a ring on both copies.
  heartAward(kHeartsPerFind, badge_->x - 10, badge_->y + 10);
  playEffect(kEstrellas);
  for (Side s : {Left, Right}) {
    const pk::Vec2 at = view().contentToLocal(copy(s, id)->localToContent({0, 0}));
    CirculoEstrellas(at.x, at.y);
  }
  ring(id, true);
  // Every difference found: the win after a pause.
  if (found_ == kDifferences) {
    playing_ = false;
    badge_->visible = false;
    winTimer_ = performWithDelay(kWinAfterMs, [this] { victoria(); });
  } else {
    startHintTimer();
  }
}

bool SpotDifferences::wrongTap(pk::TouchEvent& event) {
  if (event.phase != pk::TouchPhase::Began || !playing_) return true;
  const auto k = engine().random().between(0, 2);
  playWrongEffect(kWrong[k]);
  pulse(event.x < middle_ ? Left : Right);
  wrongMove(nullptr, {event.x, event.y});  // the picture's own pulse is its shake
  return true;
}

void SpotDifferences::pulse(Side side) {
  pk::TweenManager& tweens = engine().tweens();
  for (auto& p : pictures_) {
    tweens.cancel(p.get());
    p->xScale = p->yScale = static_cast<float>(pictureScale_);
  }
  // The jump is 1.05 / 0.99 of the pictures' scale, as on a screen that shows them whole.
  const auto jump = static_cast<float>(pictureScale_ * kPulseScale / kPictureScale);
  tweens.from(pictures_[side], {.xScale = jump, .yScale = jump},
              {.time = 120, .easing = pk::easing::outElastic});
}

void SpotDifferences::startHintTimer() {
  hintTimer_ = performWithDelay(
      hintDelay(kHintEveryMs), [this] { hint(); }, 0);
}

int SpotDifferences::hintChoice() const {
  int choice = 0;
  for (int id : order_) {
    if (!tocada(id)) choice = id;
  }
  return choice;
}

void SpotDifferences::hint() {
  const int id = hintChoice();
  if (id == 0) return;
  playEffect(kPista);
  {
    pk::Image* c = copy(Right, id);
    const pk::Bounds b = c->contentBounds();
    showHint(c->localToContent({0, 0}), std::max(40.0f, (b.xMax - b.xMin) * 0.6f));
  }
  for (Side side : {Left, Right}) {
    pk::Image* c = copy(side, id);
    const float formerAlpha = c->alpha;
    std::weak_ptr<pk::DisplayObject> weak = c->shared_from_this();  // onStart gets no object
    engine().tweens().to(
        c->shared_from_this(), {.rotation = 20, .alpha = 0.2f},
        {.time = 260,
         .iterations = 3,
         .onStart =
             [this, weak] {
               if (auto obj = weak.lock()) {
                 const pk::Vec2 at = view().contentToLocal(obj->localToContent({0, 0}));
                 CirculoPistas(at.x, at.y);
               }
             },
         .onComplete =
             [formerAlpha](const pk::DisplayRef& obj) {
               obj->alpha = formerAlpha;
               obj->rotation = 0;
             }});
  }
}

void SpotDifferences::markFound(Side side, int id) {
  tocada_[static_cast<size_t>(id - kFirstId)] = true;
  copy(side, id)->touchListener = nullptr;  // a second touch here is a wrong tap
  foundIds_.push_back({side, id});
  ++found_;
  showRemaining();
}

bool SpotDifferences::keepsLevel() const {
  // The level under way; past the last find it is on its way to the win.
  return playing_;
}

std::any SpotDifferences::keepProgress() {
  return foundIds_;
}

void SpotDifferences::restoreProgress(const std::any& progress) {
  // The level was set up again by the same draws (levelBegins); the finds come back in their
  // order, each with its ring, the count and the hint's wait going on from there.
  const auto* finds = std::any_cast<std::vector<std::pair<Side, int>>>(&progress);
  if (!finds) return;
  for (const auto& [side, id] : *finds) {
    markFound(side, id);
    ring(id, false);
  }
  if (found_ > 0) startHintTimer();
}

void SpotDifferences::ring(int id, bool animate) {
  // The ring picture is drawn smooth once; shown at the size that puts its band at half the
  // object's edge, it springs in from twice that.
  pk::Image* object = copy(Right, id);
  const float span =
      static_cast<float>(object->naturalWidth() * difs::kRingPicture / (2 * difs::kRingRadius));
  auto mark = engine().display().newImageRect(pictures_[Right], difs::kRingImage, span, span);
  mark->x = object->x;
  mark->y = object->y;
  rings_.push_back(mark);
  if (!animate) return;
  engine().tweens().from(mark, {.xScale = 2, .yScale = 2},
                         {.time = 1600, .easing = pk::easing::outElastic});
}

void SpotDifferences::victoria() {
  engine().audio().stopAll();
  cancelTimer(hintTimer_);
  playing_ = false;
  playEffect(kAplausos);
  playEffect(kWin);
  markLevelDone(g().nEscena);
  winTimer_ =
      winFlow(kMenuAfterMs, [this] { scenes().gotoScene("intro", pk::SceneEffect::Fade, 500); });
}

void SpotDifferences::CirculoEstrellas(double x, double y) {
  sparkleBurst(x, y, SparkleBurst::stars());
}

void SpotDifferences::CirculoPistas(double x, double y) {
  sparkleBurst(x, y, SparkleBurst::hints(50, 0.4));
}

pk::Image* SpotDifferences::copy(Side side, int id) const {
  if (!pictures_[side] || id < kFirstId || id > kLastId) return nullptr;
  return dynamic_cast<pk::Image*>(pictures_[side]->child(id - 1));
}

bool SpotDifferences::hintPending() const {
  return engine().timers().pending(hintTimer_);
}
bool SpotDifferences::winPending() const {
  return engine().timers().pending(winTimer_);
}

void SpotDifferences::showRemaining() {
  badgeText_->setText(std::to_string(kDifferences - found_));
}

}  // namespace pimka
