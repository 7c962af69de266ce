// The critter game's queue, column and bins: making a card, the bins springing in, the column
// filled from the queue at its back slot and gliding forward, the front card breathing.
#include "games/critter/card_column.hpp"

#include <algorithm>
#include <string>

#include "app/globals.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/tween/tween_manager.hpp"
#include "games/critter/critter_rules.hpp"

namespace pimka {
namespace {

using namespace critter;
namespace ez = pk::easing;

float f(double v) {
  return static_cast<float>(v);
}

}  // namespace

void CardColumn::create(pk::Group& view) {
  pk::Display& d = engine_.display();
  binsLayer_ = d.newGroup(view);
  cardsLayer_ = d.newGroup(view);
  // Handles from an earlier view are dropped, but the queue, its pointer and the kinds stay,
  // because layAgain() rebuilds the column from them.
  forget();
}

void CardColumn::forget() {
  cards_.clear();
  bins_.clear();
}

// The group carries slot position and scale while the body inside carries the breathing, so the
// two scale animations never write to the same object.
CardColumn::Card CardColumn::makeCard(int code, int kinds) const {
  pk::Display& d = engine_.display();
  Card c;
  c.fig = code;
  c.id = code >= kClock ? code : sideOf(code, kinds);
  c.group = d.newGroup(nullptr);
  c.body = d.newGroup(c.group);
  // Only critters get the drawn shadow and white plate; a clock or bomb consists of its two
  // pictures alone.
  if (code < kClock) {
    auto shadow = d.newRoundedRect(c.body, 7, 7, 192, 192, 38);
    shadow->setFillColor(0, 0, 0, 0.1f);
    auto white = d.newRoundedRect(c.body, 0, 0, 194, 194, 38);
    white->setFillColor(1, 1, 1, 1);
  }
  d.newImage(c.body, "critter/marco" + std::to_string(code) + ".png");
  d.newImage(c.body, "critter/fig" + std::to_string(code) + ".png");
  return c;
}

void CardColumn::layBins(int kinds, bool spring) {
  pk::TweenManager& tweens = engine_.tweens();
  // Stored for joinBack(), layAgain() and binScale(), so a new level must lay its bins before it
  // fills the column.
  kinds_ = kinds;
  for (auto& b : bins_) b->removeSelf();
  bins_.clear();
  for (int k = 1; k <= kinds_; ++k) {
    const BinPlace p = binPlace(k, kinds_, g_.ANCHO / 2, g_.LEFT);
    Card bin = makeCard(k, kinds_);
    binsLayer_->insert(bin.group);
    bin.group->name = "field";
    bin.group->x = f(p.x);
    bin.group->y = f(p.y);
    bin.group->xScale = bin.group->yScale = f(p.scale);
    // The tween runs from these values to the resting ones set just above, so place and scale must
    // be set first. Bin 1 starts after 100 ms, bin 4 after 400 ms.
    if (spring) {
      tweens.from(bin.group, {.xScale = 0.1f, .yScale = 0.1f, .alpha = 0},
                  {.delay = 100.0 * k, .time = 1000, .easing = ez::outElastic});
    }
    bins_.push_back(bin.group);
  }
}

void CardColumn::fill(std::vector<int> queue) {
  for (auto& c : cards_) c.group->removeSelf();
  cards_.clear();
  queue_ = std::move(queue);
  // Index of the next card not yet dealt. With twelve slots, a queue of 20 leaves it at 12; a
  // queue of 5 is dealt whole and leaves it at 5.
  queuePointer_ = 0;
  const int size = static_cast<int>(queue_.size());
  for (int i = 0; i < kColumnCards && queuePointer_ < size; ++i) joinBack();
}

void CardColumn::layAgain(int onShow) {
  for (auto& c : cards_) c.group->removeSelf();
  cards_.clear();
  // Cards leave only at the front and join only at the back, so the column is always an unbroken
  // run of the queue ending just before the pointer. With the pointer at 15 and 11 cards on show,
  // entries 4 to 14 go to slots 0 to 10. The pointer itself does not move, so joinBack() carries
  // on from there.
  const int first = std::clamp(queuePointer_ - onShow, 0, queuePointer_);
  for (int q = first; q < queuePointer_; ++q) {
    const int slot = q - first;
    Card c = makeCard(queue_[static_cast<size_t>(q)], kinds_);
    cardsLayer_->insert(0, c.group);  // each behind the ones before it, as they joined
    c.group->x = f(g_.ANCHO / 2);
    c.group->y = f(slotY(slot));
    c.group->xScale = c.group->yScale = f(slotScale(slot));
    c.group->alpha = f(slotAlpha(slot));
    cards_.push_back(std::move(c));
  }
  if (!cards_.empty()) breathe(cards_.front().body, true);
}

// Does nothing when the queue is used up or the column is full, so callers need not check. The
// card is placed in the last slot even if the column is shorter; the next advance() brings it to
// its real one.
void CardColumn::joinBack() {
  if (queuePointer_ >= static_cast<int>(queue_.size()) ||
      static_cast<int>(cards_.size()) >= kColumnCards)
    return;
  Card c = makeCard(queue_[static_cast<size_t>(queuePointer_++)], kinds_);
  cardsLayer_->insert(0, c.group);  // behind every card already there
  c.group->x = f(g_.ANCHO / 2);
  c.group->y = f(slotY(kColumnCards - 1));
  c.group->xScale = c.group->yScale = f(slotScale(kColumnCards - 1));
  c.group->alpha = f(slotAlpha(kColumnCards - 1));
  cards_.push_back(std::move(c));
}

void CardColumn::advance(int count) {
  pk::TweenManager& tweens = engine_.tweens();
  // The column as it is now: never more than the cards it holds.
  const int n = std::min<int>(count, static_cast<int>(cards_.size()));
  for (int i = 0; i < n; ++i) {
    Card& c = cards_[static_cast<size_t>(i)];
    // A glide still running would pull against the new one. Only the group's tweens are cancelled,
    // so the front body goes on breathing; alpha jumps to its slot's value while position and
    // scale glide.
    tweens.cancel(c.group.get());
    c.group->alpha = f(slotAlpha(i));
    const float s = f(slotScale(i));
    tweens.to(c.group, {.y = f(slotY(i)), .xScale = s, .yScale = s},
              {.time = 1000, .easing = ez::outExpo});
  }
  if (!cards_.empty()) {
    Card& front = cards_.front();
    // breathe() renews itself without end, so starting it on a body that already has a tween would
    // leave two chains fighting over one scale.
    if (tweens.countOf(front.body.get()) == 0) breathe(front.body, true);
  }
}

// The column must not be empty. The returned copy shares ownership of the group and body, and the
// cards left behind stay where they are until advance() is called.
CardColumn::Card CardColumn::takeFront() {
  Card card = cards_.front();
  cards_.pop_front();
  return card;
}

void CardColumn::fadeBins() {
  // The bins turn transparent but stay in the list and on their layer until layBins() removes
  // them.
  for (auto& b : bins_) engine_.tweens().to(b, {.alpha = 0}, {.time = 500});
}

void CardColumn::scatter() {
  pk::TweenManager& tweens = engine_.tweens();
  pk::Random& r = engine_.random();
  int k = 0;
  for (auto& c : cards_) {
    // Cards start 30 ms apart, front first, so a twelfth one starts at 330 ms and is gone at 830
    // ms.
    tweens.to(c.group,
              {.x = f(r.between(g_.LEFT + 100, g_.RIGHT - 100)),
               .y = f(r.between(250, 470)),
               .rotation = f(r.between(-330, 330)),
               .xScale = 2,
               .yScale = 2,
               .alpha = 0},
              {.delay = 30.0 * k++, .time = 500});
  }
  k = 1;
  for (auto& b : bins_) {
    // All bins start at once and differ in duration instead: 1200 ms for the first, 1400 ms for
    // the second.
    tweens.to(b,
              {.x = f(r.between(g_.LEFT + 100, g_.RIGHT - 100)),
               .y = f(r.between(250, 470)),
               .rotation = f(r.between(-430, 430)),
               .xScale = 2,
               .yScale = 2,
               .alpha = 0},
              {.time = 1000 + 200.0 * k++});
  }
}

const std::shared_ptr<pk::Group>& CardColumn::bin(int fig) const {
  // Critter codes start at 1 and the list at 0. A code without a bin, such as a clock's 10, throws
  // std::out_of_range.
  return bins_.at(static_cast<size_t>(fig - 1));
}

float CardColumn::binScale(int fig) const {
  // Worked out from the layout and not read from the group, whose scale may be in mid-bounce when
  // the next card is sorted.
  return f(binPlace(fig, kinds_, g_.ANCHO / 2, g_.LEFT).scale);
}

// Each half breath lasts 500 ms and its end starts the opposite one. The chain holds the body only
// weakly, so it neither keeps a discarded card alive nor outlasts one taken off the stage.
void CardColumn::breathe(const std::weak_ptr<pk::Group>& weak, bool wide) {
  auto body = weak.lock();
  if (!body || body->removed()) return;
  engine_.tweens().to(body, {.xScale = wide ? 0.98f : 1.02f, .yScale = wide ? 1.02f : 0.98f},
                      {.time = 500, .onComplete = [this, weak, wide] { breathe(weak, !wide); }});
}

}  // namespace pimka
