// The memory game: the memorise screen, the rounds with their grid and dealing, the card
// touch and the win. Hearts, sparkles, music, the home button and the celebration come from
// the frame.
#include "games/memory/memory_game.hpp"

#include <algorithm>
#include <array>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/timer/timer_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "frame/side_frames.hpp"
#include "games/memory/memory_grid.hpp"

namespace pimka {
namespace {

using namespace torbellino;
namespace ez = pk::easing;

constexpr const char* kPop2 = "mp3/pop2.mp3";  // soundNuevo
constexpr const char* kPositive1 = "mp3/positive1.mp3";
constexpr const char* kPositive3 = "mp3/positive3.mp3";
constexpr const char* kPositive4 = "mp3/positive4.mp3";
constexpr const char* kAplausos = "mp3/aplausos1.mp3";

// The home button's centre in from the bottom-left corner (its 128-unit picture whole on the
// screen), and half that picture with a little air.
constexpr double kHomeInset = 64;
constexpr double kHomeReach = 66;
// The widest the cards spread: a 16:9 screen's visible left edge (and its mirror).
constexpr double kWidestLeft = -160;

float f(double v) {
  return static_cast<float>(v);
}
std::string figurePath(int n) {
  return "figuras/fig" + std::to_string(n) + ".png";
}

// Where the game stands, kept across a rebuild for a new screen shape.
struct Progress {
  enum class Step { Memorising, Playing, Won } step = Step::Playing;
  std::vector<bool> answered;  // the round's cards, in order
  double leftMs = 0;           // of the look (memorising) or of the wait for the next round
};

}  // namespace

const std::string& MemoryGame::instruction(int idioma) {
  static const std::array<std::string, 7> kTexts = {
      "Memoriza y encuentra el objeto nuevo",
      "Memorize and find the new object",
      "Mémorise et trouve le nouvel objet",
      "Memorizza e trova il nuovo oggetto",
      "Memorize e encontre o novo objeto",
      "Запомни и найди новый предмет",
      "Merk dir alles und finde den neuen Gegenstand"};
  return kTexts[static_cast<size_t>(std::clamp(idioma, 1, 7) - 1)];
}

void MemoryGame::create(pk::Group& view) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  addBackground(view, "images/fondo6.png", BackgroundStretch::Wide1280);
  if (gl.LEFT < -60) addSideFrames(d, view, gl);
  cardLayer_ = d.newGroup(view);
  cardLayer_->name = "field";
  particleGroup_ = d.newGroup(view);
  shown_.clear();
  memorise_.reset();
  HomeButton home;
  home.image = "bhome.png";
  home.pressedImage = "bhomep.png";
  home.x = gl.LEFT + kHomeInset;
  home.y = gl.ALTO - kHomeInset;
  home.pendingTimer = &roundTimer_;
  home_ = addHomeButton(view, home);

  // A rebuild for a new screen shape keeps the round in play (restoreProgress).
  if (rebuilding()) return;
  cards_.clear();
  // The figure list, freshly shuffled on every visit.
  figures_.clear();
  for (int n = 1; n <= kPool; ++n) figures_.push_back(n);
  shuffleTable(figures_);
  if (!opened_) {
    opened_ = true;
    // Little ones start from two objects (three cards in the first round) whatever the level.
    count_ = app().littleOnes() ? kLittleOnesFirst : std::min(kMaxObjects, 2 * gl.nivel);
    wins_ = 1;
  }
}

void MemoryGame::show(pk::ScenePhase phase) {
  if (phase == pk::ScenePhase::Will) {
    playLevelMusic(randomMusic());
    return;
  }
  // Every effect the game plays is loaded here, the wrong and win variants included.
  std::vector<std::string> sounds = {kPop2, kPositive3, kPositive4, kPositive1, kAplausos};
  for (int k = 3; k <= 7; ++k) sounds.push_back("mp3/wrong" + std::to_string(k) + ".mp3");
  for (int k = 1; k <= 6; ++k) sounds.push_back("mp3/win" + std::to_string(k) + ".mp3");
  loadSoundEffects(sounds);
  if (rebuilding()) return;
  startTimer_ = performWithDelay(kMemoriseAfterMs, [this] { comienzaJuego(); });
}

std::shared_ptr<pk::Group> MemoryGame::makeCard(pk::Group& parent, int figure, int back,
                                                double turn) {
  pk::Display& d = engine().display();
  auto card = d.newGroup(parent);
  auto backImage = d.newImage(card, "images/carta" + std::to_string(back) + ".png");
  backImage->xScale = backImage->yScale = 1.6f;
  backImage->rotation = f(turn);
  d.newImage(card, figurePath(figure));
  return card;
}

void MemoryGame::comienzaJuego() {
  input_ = false;
  memoriseBacks_.clear();
  for (int i = 0; i < count_; ++i)
    memoriseBacks_.push_back(static_cast<int>(engine().random().between(1, 9)));
  showMemorise(kMemoriseMs);
}

void MemoryGame::showMemorise(double leftMs) {
  pk::Display& d = engine().display();
  Globals& gl = g();
  memorise_ = d.newGroup(&view());
  addBackground(*memorise_, "images/fondo7.png", BackgroundStretch::Wide1280);
  auto text =
      d.newEmbossedText(memorise_, instruction(gl.IDIOMA), f(gl.ANCHO / 2), 100, gl.mfont, 50);
  // The house's pink with a white light and a deep pink edge: white letters melt into the
  // pale pink backdrop.
  text->setColor(gl.CROSA);
  text->setEmbossColor({1, 1, 1, 0.8f}, {0.55f, 0.16f, 0.36f, 0.9f});
  // A long translation is narrowed to the visible width rather than cut at the edges.
  const double room = gl.ANCHOt - 60;
  if (text->naturalWidth() > room) text->xScale = text->yScale = f(room / text->naturalWidth());
  shown_.clear();
  const double spanLeft = std::max(gl.LEFT, kWidestLeft), span = gl.ANCHO - 2 * spanLeft;
  const Row row = memoriseRows(count_, span, 0.9 - 0.1 * gl.nivel);
  const double top = kMemoriseTop, height = kMemoriseBottom - kMemoriseTop;
  for (int i = 0; i < count_; ++i) {
    const int r = i / row.perRow, k = i % row.perRow;
    const int inRow = std::min(row.perRow, count_ - r * row.perRow);
    auto card = makeCard(*memorise_, figures_[static_cast<size_t>(i)],
                         memoriseBacks_[static_cast<size_t>(i)], 0);
    // A row of a few cards stands together in the middle, a card's width and a half apart.
    const double pitch = std::min(span / inRow, kCardSide * row.scale * 1.5);
    card->x = f(gl.ANCHO / 2 + (k - (inRow - 1) / 2.0) * pitch);
    card->y = row.rows == 1 ? f(gl.ALTO / 2) : f(top + (r + 0.5) * height / row.rows);
    card->xScale = card->yScale = f(row.scale);
    shown_.push_back(card);
  }
  addCountdown(*memorise_, leftMs);
  home_->toFront();
  memoriseEndsAt_ = engine().clock().now() + leftMs;
  startTimer_ = performWithDelay(leftMs, [this] {
    std::weak_ptr<pk::Group> weak = memorise_;
    engine().tweens().to(memorise_, {.alpha = 0}, {.time = 300, .onComplete = [this, weak] {
                                                     if (auto m = weak.lock()) m->removeSelf();
                                                     shown_.clear();
                                                     comienzapuzzle();
                                                   }});
  });
}

void MemoryGame::addCountdown(pk::Group& parent, double leftMs) {
  // How long is left to look, for a child who cannot read the line: a bar that drains over
  // the memorise time, under the cards.
  pk::Display& d = engine().display();
  const Globals& gl = g();
  auto bar = d.newGroup(parent);
  bar->name = "countdown";
  bar->x = f(gl.ANCHO / 2);
  bar->y = f(gl.ALTO - 46);
  const float width = f(std::min(560.0, gl.ANCHOt - 320));
  auto track = d.newRoundedRect(bar, 0, 0, width + 12, 34, 17);
  track->setFillColor(1, 1, 1, 0.9f);
  track->strokeWidth = 4;
  track->setStrokeColor(0.55f, 0.16f, 0.36f, 0.9f);
  auto fill = d.newRoundedRect(bar, -width / 2, 0, width, 22, 11);
  fill->anchorX = 0;
  fill->fill = gl.CROSA;
  // Full at the start, drained in step with the time left.
  constexpr float kDrained = 0.02f;
  fill->xScale = kDrained + (1 - kDrained) * f(leftMs / kMemoriseMs);
  engine().tweens().to(fill, {.xScale = kDrained}, {.time = leftMs});
}

void MemoryGame::comienzapuzzle() {
  // One more object, up to the most a screen can show; there every round still brings a
  // never-seen object in, and one object seen before leaves.
  input_ = false;
  if (easeBack_) {
    // Two misses in a row: one card fewer. The objects in play move on by two, so the round
    // still holds exactly one never-seen object, at the end, among ones seen before.
    easeBack_ = false;
    if (count_ > kLittleOnesFirst + 1) {
      std::rotate(figures_.begin(), figures_.begin() + 2, figures_.end());
      --count_;
    } else {
      std::rotate(figures_.begin(), figures_.begin() + 1, figures_.end());
    }
  } else if (count_ < kMaxObjects) {
    ++count_;
  } else {
    std::rotate(figures_.begin(), figures_.begin() + 1, figures_.end());
  }
  missesInRow_ = 0;
  // The grid for this many cards.
  const Grid grid = gridFor(count_, std::max(g().LEFT, kWidestLeft));
  rows_ = grid.rows;
  cols_ = grid.cols;
  scale_ = grid.scale;
  // A happy sound as the round starts.
  playEffect(engine().random().between(1, 3) == 1 ? kPositive3 : kPositive4);
  // The cards' places, then the cards on them; the hand shows how to play.
  fijacoordenadas();
  colocafiguras();
  showTheWay();
}

void MemoryGame::fijacoordenadas() {
  layCells();
  assignment_.clear();
  for (int i = 1; i <= count_; ++i) assignment_.push_back(i);
  shuffleTable(assignment_);
  newFigure_ = figures_[static_cast<size_t>(count_ - 1)];
  std::vector<int> inPlay(figures_.begin(), figures_.begin() + count_);
  shuffleTable(inPlay);
  std::copy(inPlay.begin(), inPlay.end(), figures_.begin());
}

void MemoryGame::layCells() {
  const Globals& gl = g();
  // The cells over the visible width; if the bottom-left card would lie under the home
  // button, the columns are laid over the width that leaves the button's corner free.
  // On a screen wider than 16:9 the cells keep a 16:9 screen's width, centred: spread over
  // the whole of a 21:9 screen the cards stood small and far apart.
  const double spanLeft = std::max(gl.LEFT, kWidestLeft), span = gl.ANCHO - 2 * spanLeft;
  const double half = kCardSide * scale_ / 2;
  const double bottomY = (rows_ - 0.5) * gl.ALTO / rows_;
  double strip = 0;
  const double firstX = spanLeft + 0.5 * span / cols_;
  const double homeReach = gl.LEFT + kHomeInset + kHomeReach;
  if (bottomY + half > gl.ALTO - kHomeInset - kHomeReach && firstX - half < homeReach) {
    strip = std::max(0.0, (homeReach + half - firstX) / (1 - 0.5 / cols_));
  }
  cells_.clear();
  for (int r = 1; r <= rows_; ++r)
    for (int k = 1; k <= cols_; ++k)
      cells_.push_back(
          {spanLeft + strip + (k - 0.5) * (span - strip) / cols_, (r - 0.5) * gl.ALTO / rows_});
}

void MemoryGame::colocafiguras() {
  for (auto& c : cards_) c.group->removeSelf();
  cards_.clear();
  for (int i = 1; i <= count_; ++i) {
    const int figure = figures_[static_cast<size_t>(i - 1)];
    Card card;
    card.figure = figure;
    card.id = figure == newFigure_ ? 1 : 0;
    card.cell = assignment_[static_cast<size_t>(i - 1)];
    card.back = static_cast<int>(engine().random().between(1, 9));
    card.turn = 90.0 * static_cast<double>(engine().random().between(1, 4));
    cards_.push_back(std::move(card));
  }
  placeCards(true);
}

void MemoryGame::placeCards(bool deal) {
  pk::TweenManager& tweens = engine().tweens();
  for (size_t index = 0; index < cards_.size(); ++index) {
    Card& card = cards_[index];
    card.group = makeCard(*cardLayer_, card.figure, card.back, card.turn);
    const auto& at = cells_[static_cast<size_t>(card.cell - 1)];
    card.group->x = f(at.first);
    card.group->y = f(at.second);
    card.group->xScale = card.group->yScale = f(scale_);
    if (deal) {
      const bool last = index + 1 == cards_.size();
      tweens.from(card.group, {.xScale = 0.1f, .yScale = 0.1f, .alpha = 0},
                  {.delay = 80.0 * static_cast<double>(index + 1),
                   .time = 300,
                   .easing = ez::outElastic,
                   .onStart = [this] { playEffect(kPop2); },
                   .onComplete =
                       [this, last] {
                         if (last) input_ = true;
                       }});
    }
    card.group->touchListener = [this, index](pk::TouchEvent& e) {
      if (e.phase == pk::TouchPhase::Began) cardTouched(index, {e.x, e.y});
      return true;
    };
  }
  home_->toFront();
}

void MemoryGame::showTheWay() {
  howToPlay([this]() -> std::optional<DemoMove> {
    if (!input_) return std::nullopt;
    for (const Card& c : cards_)
      if (c.id == 1 && !c.answered) return DemoMove::tap(c.group->localToContent({0, 0}));
    return std::nullopt;
  });
}

bool MemoryGame::keepsLevel() const {
  const pk::TimerManager& timers = engine().timers();
  // The memorise screen while the child looks (its 300 ms fade ends in the first deal, in the
  // fade's end, which a rebuild would drop).
  if (memorise_ && timers.pending(startTimer_)) return true;
  // A won round waiting for the next.
  if (timers.pending(roundTimer_)) return true;
  // A round on the table, its new object not found yet: a found one's tick is springing in
  // and the win comes in its end, which a rebuild would drop. Nor before the first look.
  if (cards_.empty()) return false;
  return std::none_of(cards_.begin(), cards_.end(),
                      [](const Card& c) { return c.id == 1 && c.answered; });
}

std::any MemoryGame::keepProgress() {
  // The round itself is member state (objects, cells, backs); what the child did is which
  // cards were answered, and a timed step keeps the time it has left.
  Progress p;
  const double now = engine().clock().now();
  const pk::TimerManager& timers = engine().timers();
  if (memorise_ && timers.pending(startTimer_)) {
    p.step = Progress::Step::Memorising;
    p.leftMs = std::max(0.0, memoriseEndsAt_ - now);
    return p;
  }
  if (timers.pending(roundTimer_)) {
    p.step = Progress::Step::Won;
    p.leftMs = std::max(0.0, nextRoundAt_ - now);
  }
  for (const Card& c : cards_) p.answered.push_back(c.answered);
  return p;
}

void MemoryGame::restoreProgress(const std::any& progress) {
  const auto* p = std::any_cast<Progress>(&progress);
  if (!p) return;
  if (p->step == Progress::Step::Memorising) {
    showMemorise(p->leftMs);
    return;
  }
  const std::vector<bool>* answered = &p->answered;
  if (answered->size() != cards_.size()) return;
  const Grid grid = gridFor(count_, std::max(g().LEFT, kWidestLeft));
  rows_ = grid.rows;
  cols_ = grid.cols;
  scale_ = grid.scale;
  layCells();
  // A deal in flight is finished: every card lies on its cell, taps count at once.
  placeCards(false);
  for (size_t i = 0; i < cards_.size(); ++i) {
    cards_[i].answered = (*answered)[i];
    if (cards_[i].answered) markAnswer(cards_[i], false);
  }
  if (p->step == Progress::Step::Won) {
    // The won round stays on show, its tick on, until the next round comes.
    input_ = false;
    nextRoundIn(p->leftMs, afterCelebration_);
    return;
  }
  input_ = true;
  showTheWay();
}

void MemoryGame::cardTouched(size_t index, pk::Vec2 at) {
  if (!input_ || index >= cards_.size()) return;
  Card& card = cards_[index];
  if (card.answered) return;
  // A card answers once, with a spring as it is touched.
  card.answered = true;
  pk::Display& d = engine().display();
  pk::TweenManager& tweens = engine().tweens();
  tweens.cancel(card.group.get());
  card.group->xScale = card.group->yScale = f(scale_);
  card.group->alpha = 1;
  tweens.from(card.group, {.xScale = f(1.1), .yScale = f(1.1)},
              {.time = 300, .easing = ez::outElastic});
  // The mark is a small badge on the card's top-right corner, clear of the figure, so the
  // child still sees which card it was.
  const float sign = kBadgeScale;
  if (card.id == 1) {
    // The right card: no more taps, a tick on it, then the win.
    input_ = false;
    rightMove();
    playEffect(kPositive1);
    auto tick = d.newImage(card.group, "images/ok2.png");
    tick->xScale = tick->yScale = sign;
    tick->x = tick->y = f(kBadgeAt);
    tick->y = -tick->y;
    tweens.from(tick, {.xScale = 0.1f, .yScale = 0.1f},
                {.time = 1300, .easing = ez::outElastic, .onComplete = [this] { victoria(); }});
    brillos(card.group->x, card.group->y);
    HeartAward style;
    style.particleLayer = particleGroup_.get();
    style.badgeLayer = particleGroup_.get();
    heartAward(kHeartsPerWin, card.group->x, card.group->y, style);
  } else {
    // A wrong card: two misses in a row ease the next round for the little ones.
    if (++missesInRow_ == 2 && app().littleOnes()) easeBack_ = true;
    playWrongEffect("mp3/wrong" + std::to_string(engine().random().between(3, 7)) + ".mp3");
    wrongMove(card.group.get(), at);
    markAnswer(card, true);
  }
}

void MemoryGame::markAnswer(Card& card, bool animate) {
  // A wrong card's cross; the right card's tick stands only on a won round's rebuilt table.
  auto mark =
      engine().display().newImage(card.group, card.id == 1 ? "images/ok2.png" : "images/ok1.png");
  mark->xScale = mark->yScale = f(kBadgeScale);
  mark->x = f(kBadgeAt);
  mark->y = f(-kBadgeAt);
  if (animate) {
    engine().tweens().from(mark, {.xScale = 0.1f, .yScale = 0.1f},
                           {.time = 300, .easing = ez::outElastic});
  }
}

void MemoryGame::victoria() {
  Globals& gl = g();
  input_ = false;
  playEffect("mp3/win" + std::to_string(engine().random().between(1, 6)) + ".mp3");
  playEffect(kAplausos);
  ++wins_;
  if (wins_ > 4) {
    roundTimer_ = winFlow(kNextRoundAfterCelebrationMs, [this] { comienzapuzzle(); });
    afterCelebration_ = true;
    nextRoundAt_ = engine().clock().now() + kNextRoundAfterCelebrationMs;
    if (gl.nivel < 3) {
      ++gl.nivel;
      wins_ = 1;
    }
  } else {
    nextRoundIn(kNextRoundMs, false);
  }
}

void MemoryGame::nextRoundIn(double delayMs, bool afterCelebration) {
  afterCelebration_ = afterCelebration;
  nextRoundAt_ = engine().clock().now() + delayMs;
  // As the win flow goes on after the celebration: the break instead when it is due.
  roundTimer_ = performWithDelay(delayMs, [this, afterCelebration] {
    if (afterCelebration && takeBreakIfDue()) return;
    comienzapuzzle();
  });
}

bool MemoryGame::roundPending() const {
  return engine().timers().pending(roundTimer_);
}

void MemoryGame::brillos(double x, double y) {
  sparkleBurst(x, y,
               {.radiusRange = 200,
                .randomRotation = false,
                .initScale = 0.4,
                .endScale = 0.8,
                .initAlpha = 1,
                .particleDuration = 1600,
                .count = 30,
                .layer = particleGroup_.get()});
}

}  // namespace pimka
