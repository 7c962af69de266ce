// The sticker picture puzzle: the model with its stickers coming in one after the other, the
// pairs offered on the two discs, the drag that places a sticker the moment it comes near its
// place (a variant is never placed and flies home), the hint and the win. Dragging comes from
// the frame's drag-and-snap; hearts, sparkles, music, the home button and the win flow too.
#include "games/sticker_puzzle/sticker_puzzle.hpp"

#include <algorithm>
#include <any>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/timer/timer_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/tween_sequence.hpp"
#include "frame/side_frames.hpp"
#include "games/sticker_puzzle/sticker_layout.hpp"

namespace pimka {
namespace {

namespace S = sticker_puzzle;

constexpr const char* kBackground = "images/fondo5.png";
constexpr const char* kPista = "mp3/pista2.mp3";
constexpr const char* kConfirm = "mp3/confirm2.mp3";
constexpr const char* kPop = "mp3/pop3.mp3";
constexpr const char* kColoca = "mp3/coloca1.mp3";
constexpr const char* kWrong = "mp3/wrong7.mp3";
constexpr const char* kPick = "mp3/positive7.mp3";
constexpr const char* kEstrellas = "mp3/estrellas2.mp3";
constexpr const char* kWin = "mp3/win5.mp3";
constexpr const char* kAplausos = "mp3/aplausos1.mp3";

constexpr float kOutline = 6;  // white border round each picture
constexpr double kDiscStroke = 6;
constexpr float kHomeScale = 0.85f;
const pk::Vec2 kFarAway{-1000, -1000};  // a variant's target: no drag reaches it

std::string levelFolder(int level) {
  return "sticks/stick" + std::to_string(level);
}

}  // namespace

double StickerPuzzle::spreadLeft() const {
  // The two pictures move apart with the screen's width up to a 16:9 screen's; wider, they
  // stay together in the middle and the backdrop fills the sides.
  return std::max(g().LEFT, kWidestLeft);
}

void StickerPuzzle::create(pk::Group& view) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  addBackground(view, kBackground, BackgroundStretch::Wide1280);
  if (gl.LEFT < -60) addSideFrames(d, view, gl);

  HomeButton home;
  home.image = "bhome.png";
  home.pressedImage = "bhomep.png";
  home.scale = kHomeScale;
  home.pendingTimer = &menuTimer_;
  home_ = addHomeButton(view, home);

  // The two discs below the model. On a narrow screen the pair moves right just enough that
  // the home button never covers the left disc.
  const double buttonRight = home_->x + home_->naturalWidth() * kHomeScale / 2;
  const double leftDiscX = gl.ANCHO / 4.0 - 100 + spreadLeft() / 2.0;
  const double shift = std::max(0.0, buttonRight + kButtonGap - (leftDiscX - kDiscRadius));
  for (int k = 0; k < 2; ++k) {
    discCentres_[static_cast<size_t>(k)] = {static_cast<float>(leftDiscX + 200 * k + shift),
                                            static_cast<float>(gl.ALTO - 96)};
    auto disc =
        d.newCircle(view, discCentres_[static_cast<size_t>(k)].x,
                    discCentres_[static_cast<size_t>(k)].y, static_cast<float>(kDiscRadius));
    disc->setFillColor(1, 1, 1, 0.7f);
    disc->strokeWidth = static_cast<float>(kDiscStroke);
    disc->setStrokeColor(1, 1, 1, 1);
    // The discs come in with a new level; a rebuilt one has them there already.
    if (!rebuilding()) engine().tweens().from(disc, {.alpha = 0.0f}, {.time = 6000});
    discs_[static_cast<size_t>(k)] = disc;
  }
  model_.reset();
  play_.reset();
  drag_.reset();
}

void StickerPuzzle::show(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Did) return;
  loadSoundEffects({kPista, kConfirm, kPop, kColoca, kWrong, kPick, kEstrellas, kWin, kAplausos});
  // A rebuild keeps the level in play (restoreProgress): its music again, no new level.
  if (rebuilding()) {
    if (musicTrack_ != 0) playLevelMusic(musicTrack_);
    return;
  }
  nuevaPartida();
}

void StickerPuzzle::hide(pk::ScenePhase phase) {
  GameScene::hide(phase);
  if (phase == pk::ScenePhase::Did) drag_.reset();
}

void StickerPuzzle::nuevaPartida() {
  cancelTimer(nextTimer_);
  cancelTimer(hintTimer_);
  cancelTimer(menuTimer_);

  // Music.
  musicTrack_ = randomMusic();
  playLevelMusic(musicTrack_);

  // Both pictures, each with its border, the scene and the level's twenty pieces.
  drag_.reset();
  buildPictures();

  // The model: the stickers coming in one after the other.
  for (int c = kFirstSticker; c <= kLastSticker; ++c) {
    engine().tweens().from(
        modelPiece(c)->shared_from_this(), {.xScale = 1.2f, .yScale = 1.2f, .alpha = 0.0f},
        {.delay = 100.0 * c, .time = 600, .easing = pk::easing::outElastic, .onStart = [this] {
           playEffect(kPop);
         }});
  }
  armNext(kFirstPairMs);

  // A new order every time the level starts.
  order_.clear();
  for (int c = kFirstSticker; c <= kLastSticker; ++c) order_.push_back(c);
  shuffleTable(order_);

  // The pair count; the hint timer the first pair cancels.
  pair_ = 0;
  placed_ = 0;
  home_->toFront();
  armHint(hintDelay(kHintAfterMs));
  makeDrag();
}

void StickerPuzzle::buildPictures() {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  for (auto* p : {&model_, &play_}) {
    if (*p) (*p)->removeSelf();
    *p = d.newGroup(&view());
    (*p)->name = "field";
    auto framed = d.newGroup(*p);
    auto border =
        d.newRect(framed, 0, 0, S::kPictureWidth + 2 * kOutline, S::kPictureHeight + 2 * kOutline);
    border->setFillColor(1, 1, 1);
    cargaObjetos(**p);  // sets level_
    d.newImage(framed, levelFolder(level_) + "/fondo.png");
    for (int c = kFirstSticker; c <= kLastSticker + kVariantOffset; ++c) {
      pk::DisplayObject* o = (*p)->child(c - 1);
      o->x -= S::kPictureWidth / 2.0f;
      o->y -= S::kPictureHeight / 2.0f;
    }
  }
  // The model's variants hidden; the play picture's every piece hidden until its pair is
  // offered.
  for (int c = kFirstSticker; c <= kLastSticker; ++c)
    modelPiece(c + kVariantOffset)->visible = false;
  for (int c = kFirstSticker; c <= kLastSticker + kVariantOffset; ++c) piece(c)->visible = false;

  // Places and scales.
  model_->x = static_cast<float>(gl.ANCHO / 4 + spreadLeft() / 2);
  // The model between the safe area's top and the discs below it: at 0.75 and ALTO / 2 - 85
  // its border ran into the top edge.
  const double modelH = S::kPictureHeight + 2 * kOutline;
  const double discTop = discCentres_[0].y - kDiscRadius - kDiscStroke;
  const double room = discTop - kButtonGap - safeArea(gl).top;
  const double modelScale = std::min(kModelScale, room / modelH);
  model_->y = static_cast<float>(safeArea(gl).top + modelH * modelScale / 2);
  model_->xScale = model_->yScale = static_cast<float>(modelScale);
  play_->x = static_cast<float>(3 * gl.ANCHO / 4 - spreadLeft() / 2);
  play_->y = static_cast<float>(gl.ALTO / 2);
  play_->xScale = play_->yScale = static_cast<float>(kPlayScale);
}

void StickerPuzzle::makeDrag() {
  DragSnapOptions o;
  o.snapRadius = kSnapDistance;
  o.snapWhen = SnapWhen::Moving;
  o.snapMs = 0;
  o.returnMs = 500;
  o.returnEasing = pk::easing::outElastic;
  drag_ = std::make_unique<DragSnap>(engine().tweens(), o);
  drag_->onPick = [this](int c) {
    playEffect(kPick);
    engine().tweens().cancel(piece(c));
    piece(c)->xScale = piece(c)->yScale = 1;
  };
  drag_->onSnap = [this](int c, int) {
    rightMove();
    placed(c);
  };
  drag_->onReturn = [this](int c) {
    playWrongEffect(kWrong);
    wrongMove(piece(c), piece(c)->localToContent({0, 0}));
  };
}

void StickerPuzzle::armNext(double delayMs) {
  nextDueAt_ = engine().clock().now() + delayMs;
  nextTimer_ = performWithDelay(delayMs, [this] { nuevacosa(); });
}

void StickerPuzzle::armHint(double delayMs) {
  hintDueAt_ = engine().clock().now() + delayMs;
  hintTimer_ = performWithDelay(delayMs, [this] { hint(); });
}

namespace {

// What a rebuild carries over besides the level's own state (its order, pair and placed
// count): how far off the next pair and the hint were, -1 for none.
struct StickerProgress {
  double nextInMs = -1, hintInMs = -1;
};

}  // namespace

bool StickerPuzzle::keepsLevel() const {
  return play_ && model_ && drag_ && pair_ <= kStickers;
}

std::any StickerPuzzle::keepProgress() {
  const double now = engine().clock().now();
  StickerProgress p;
  if (nextPending()) p.nextInMs = std::max(0.0, nextDueAt_ - now);
  if (hintPending()) p.hintInMs = std::max(0.0, hintDueAt_ - now);
  return p;
}

void StickerPuzzle::restoreProgress(const std::any& progress) {
  const auto* p = std::any_cast<StickerProgress>(&progress);
  if (!p) return;
  buildPictures();
  makeDrag();
  // The stickers placed so far lie on their places (a variant's fade has ended).
  for (int k = 0; k < placed_; ++k) {
    pk::Image* s = piece(order_.at(static_cast<size_t>(k)));
    s->x = target(order_.at(static_cast<size_t>(k))).x;
    s->y = target(order_.at(static_cast<size_t>(k))).y;
    s->visible = true;
  }
  // The pair still on offer, back on its discs.
  if (pair_ > placed_) offerPair(false);
  if (p->nextInMs >= 0) armNext(p->nextInMs);
  if (p->hintInMs >= 0) armHint(p->hintInMs);
  home_->toFront();
}

void StickerPuzzle::cargaObjetos(pk::Group& group) {
  int level = g().nEscena;
  if (level < 1 || level > S::kLevels) {
    engine().console().print("sticks: there is no level " + std::to_string(level) +
                             "; playing level 1");
    level = 1;
  }
  level_ = level;
  pk::Display& d = engine().display();
  const std::string folder = levelFolder(level);
  for (const S::StickRow& row : S::kStickerPuzzleLayout[static_cast<size_t>(level - 1)]) {
    auto image = d.newImage(&group, folder + row.name);
    image->x = static_cast<float>(row.x);
    image->y = static_cast<float>(row.y);
  }
}

void StickerPuzzle::nuevacosa() {
  cancelTimer(hintTimer_);
  ++pair_;
  if (pair_ > kStickers) {
    nextTimer_ = performWithDelay(kWinAfterMs, [this] { victoria(); });
    return;
  }
  stickerLeft_ = engine().random().between(0, 1) == 0;
  playEffect(kConfirm);
  offerPair(true);
  armHint(hintDelay(kHintAfterMs));
}

void StickerPuzzle::offerPair(bool growIn) {
  const int sticker = currentSticker();
  const int variant = sticker + kVariantOffset;
  for (int c : {sticker, variant}) {
    const pk::Vec2 at = home((c == sticker) == stickerLeft_ ? 0 : 1);
    pk::Image* p = piece(c);
    p->x = at.x;
    p->y = at.y;
    p->visible = true;
    p->alpha = 1;
    p->xScale = p->yScale = 1;
    if (growIn) {
      std::weak_ptr<pk::DisplayObject> weak = p->shared_from_this();
      engine().tweens().from(
          p->shared_from_this(), {.xScale = 1.9f, .yScale = 1.85f},
          {.time = 2000, .easing = pk::easing::outElastic, .onComplete = [this, weak] {
             if (auto obj = weak.lock()) breathe(static_cast<pk::Image*>(obj.get()));
           }});
    } else {
      breathe(p);
    }
    std::vector<SnapTarget> targets;
    if (c == sticker) targets.push_back({c, target(c)});
    drag_->addPiece(c, p->shared_from_this(), at, std::move(targets));
  }
  howToPlay([this]() -> std::optional<DemoMove> {
    // The sticker (not its variant) carried onto its place in the picture.
    const int c = currentSticker();
    if (c == 0 || !play_ || !drag_ || drag_->heldPiece() >= 0 || drag_->isPlaced(c))
      return std::nullopt;
    return DemoMove::drag(piece(c)->localToContent({0, 0}), play_->localToContent(target(c)));
  });
}

void StickerPuzzle::breathe(pk::Image* p) {
  std::weak_ptr<pk::DisplayObject> weak = p->shared_from_this();
  pk::TweenSequence(engine().tweens())
      .to(p->shared_from_this(), {.xScale = 1.05f, .yScale = 1.05f}, {.time = 400})
      .to(p->shared_from_this(), {.xScale = 1.0f, .yScale = 1.0f}, {.time = 600})
      .call([this, weak] {
        if (auto o = weak.lock()) breathe(static_cast<pk::Image*>(o.get()));
      })
      .start();
}

void StickerPuzzle::placed(int sticker) {
  // The variant leaves, the sticker stays on its place for the rest of the level.
  cancelTimer(hintTimer_);
  const int variant = sticker + kVariantOffset;
  drag_->removePiece(variant);
  drag_->removePiece(sticker);
  engine().tweens().cancel(piece(variant));
  engine().tweens().to(piece(variant)->shared_from_this(),
                       {.xScale = 0.1f, .yScale = 0.1f, .alpha = 0.0f}, {.time = 500});
  pk::Image* s = piece(sticker);
  engine().tweens().cancel(s);
  s->x = target(sticker).x;
  s->y = target(sticker).y;
  s->xScale = s->yScale = 1;
  ++placed_;
  // Hearts and stars where the sticker sits.
  const pk::Vec2 at = view().contentToLocal(s->localToContent({0, 0}));
  heartAward(kHeartsPerSticker, at.x, at.y);
  CirculoEstrellas(at.x, at.y);
  playEffect(kColoca);
  playEffect(kEstrellas);
  armNext(kNextPairMs);
}

void StickerPuzzle::hint() {
  const int sticker = currentSticker();
  if (sticker == 0 || !play_) return;
  playEffect(kPista);
  const pk::Vec2 at = view().contentToLocal(play_->localToContent(target(sticker)));
  CirculoPistas(at.x, at.y);
  showHint(play_->localToContent(target(sticker)), 70);
}

void StickerPuzzle::victoria() {
  cancelTimer(hintTimer_);
  engine().audio().stopAll();
  playEffect(kAplausos);
  playEffect(kWin);
  markLevelDone(level_);
  menuTimer_ =
      winFlow(kMenuAfterMs, [this] { scenes().gotoScene("intro", pk::SceneEffect::Fade, 300); });
}

void StickerPuzzle::CirculoEstrellas(double x, double y) {
  sparkleBurst(x, y, SparkleBurst::stars());
}

void StickerPuzzle::CirculoPistas(double x, double y) {
  sparkleBurst(x, y, SparkleBurst::hints(40, 0.2));
}

pk::Image* StickerPuzzle::piece(int c) const {
  if (!play_ || c < kFirstSticker || c > kLastSticker + kVariantOffset) return nullptr;
  return dynamic_cast<pk::Image*>(play_->child(c - 1));
}

pk::Image* StickerPuzzle::modelPiece(int c) const {
  if (!model_ || c < kFirstSticker || c > kLastSticker + kVariantOffset) return nullptr;
  return dynamic_cast<pk::Image*>(model_->child(c - 1));
}

int StickerPuzzle::currentSticker() const {
  if (pair_ < 1 || pair_ > kStickers) return 0;
  return order_.at(static_cast<size_t>(pair_ - 1));
}

pk::Vec2 StickerPuzzle::target(int c) const {
  if (c > kLastSticker) return kFarAway;
  const S::StickRow& row = S::kStickerPuzzleLayout[static_cast<size_t>(level_ - 1)]
                                                  [static_cast<size_t>(c - kFirstSticker)];
  return {row.x - S::kPictureWidth / 2.0f, row.y - S::kPictureHeight / 2.0f};
}

pk::Vec2 StickerPuzzle::home(int k) const {
  return play_->contentToLocal(discCentres_.at(static_cast<size_t>(k)));
}

bool StickerPuzzle::hintPending() const {
  return engine().timers().pending(hintTimer_);
}
bool StickerPuzzle::nextPending() const {
  return engine().timers().pending(nextTimer_);
}
bool StickerPuzzle::menuPending() const {
  return engine().timers().pending(menuTimer_);
}

}  // namespace pimka
