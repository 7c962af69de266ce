// The critter game's top bar and warning line: laid out so labels end where their numbers
// begin and both plates stay whole on every screen shape, the score's count-up frame by frame.
#include "games/critter/score_display.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "app/globals.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/display.hpp"
#include "engine/display/rect.hpp"
#include "engine/tween/tween_manager.hpp"
#include "games/critter/critter_texts.hpp"

namespace pimka {
namespace {

namespace ez = pk::easing;

std::string twoDigits(int t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", std::max(0, t));
  return buf;
}
std::string fiveDigits(int s) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%05d", s);
  return buf;
}
float f(double v) {
  return static_cast<float>(v);
}

}  // namespace

void ScoreDisplay::create(pk::Group& hud) {
  pk::Display& d = engine_.display();
  const Globals& gl = g_;
  // The top bar: labels end where their numbers begin, so nothing overlaps on any screen.
  const critter::Texts& words = critter::texts(gl.IDIOMA);
  scoreLabel_ = text(hud, words.score, f(gl.LEFT + 180), 50, 51.2f, 0.4f, 1, 1);
  scoreLabel_->anchorX = 0.6f;
  scoreText_ = text(hud, fiveDigits(0), f(gl.LEFT + 255), 50, 54.4f, 1, 1, 1);
  scoreText_->anchorX = 0;
  multText_ = text(hud, "x2", f(gl.LEFT + 518), 59, 43.2f, 0.7f, 1, 1);
  multText_->visible = false;
  auto timeLabel = text(hud, words.time, f(gl.RIGHT - 120), 50, 51.2f, 0.4f, 1, 1);
  timeLabel->anchorX = 0.9f;
  timeText_ = text(hud, "30", f(gl.RIGHT - 10), 50, 54.4f, 1, 1, 1);
  timeText_->anchorX = 1;
  // Each half of the bar sits on a plum plate fitted round its words, so they read on every
  // backdrop.
  auto plate = [&](std::initializer_list<pk::DisplayObject*> parts) {
    pk::Bounds b = parts.begin()[0]->contentBounds();
    for (pk::DisplayObject* o : parts) {
      const pk::Bounds c = o->contentBounds();
      b = {std::min(b.xMin, c.xMin), std::min(b.yMin, c.yMin), std::max(b.xMax, c.xMax),
           std::max(b.yMax, c.yMax)};
    }
    // The plate and its words stay whole on screen, a small margin inside each side edge.
    const float w = b.xMax - b.xMin + 36, margin = 8;
    float shift = 0;
    if ((b.xMin + b.xMax + w) / 2 > gl.RIGHT - margin)
      shift = f(gl.RIGHT - margin) - (b.xMin + b.xMax + w) / 2;
    else if ((b.xMin + b.xMax - w) / 2 < gl.LEFT + margin)
      shift = f(gl.LEFT + margin) - (b.xMin + b.xMax - w) / 2;
    for (pk::DisplayObject* o : parts) o->x += shift;
    auto r = d.newRoundedRect(nullptr, (b.xMin + b.xMax) / 2 + shift, (b.yMin + b.yMax) / 2, w,
                              b.yMax - b.yMin + 16, 26);
    r->setFillColor(critter::kPlateInk.r, critter::kPlateInk.g, critter::kPlateInk.b,
                    critter::kPlateInk.a);
    r->name = "hudPlate";
    hud.insert(0, r);
    return r;
  };
  scorePlate_ = plate({scoreLabel_.get(), scoreText_.get()});
  plate({timeLabel.get(), timeText_.get()});
  // The warning's own plum plate (sized to its words when it shows), so the yellow line reads
  // on the grass as the bar does on the sky.
  warnPlate_ = d.newRoundedRect(hud, f(gl.ANCHO / 2), 650, 10, 10, 26);
  warnPlate_->setFillColor(critter::kPlateInk.r, critter::kPlateInk.g, critter::kPlateInk.b,
                           critter::kPlateInk.a);
  warnPlate_->visible = false;
  warnText_ = text(hud, std::string("10") + critter::texts(gl.IDIOMA).seconds, f(gl.ANCHO / 2), 650,
                   51.2f, 1, 1, 0);
  warnText_->alpha = 0.8f;
  warnText_->visible = false;
}

std::shared_ptr<pk::EmbossedText> ScoreDisplay::text(pk::Group& parent, const std::string& words,
                                                     float x, float y, float size, float r,
                                                     float gr, float b) {
  auto t = engine_.display().newEmbossedText(parent, words, x, y, g_.mfont, size);
  t->setColor({r, gr, b, 1});
  return t;
}

void ScoreDisplay::countTo(int score) {
  target_ = score;
  step_ = (target_ - shown_) / (500.0 / 30.0);
}

void ScoreDisplay::step() {
  if (!scoreText_ || shown_ == target_) return;
  shown_ += step_;
  if ((step_ >= 0 && shown_ >= target_) || (step_ < 0 && shown_ <= target_) || step_ == 0)
    shown_ = target_;
  scoreText_->setText(fiveDigits(static_cast<int>(std::floor(shown_))));
}

void ScoreDisplay::showAgain() {
  scoreText_->setText(fiveDigits(static_cast<int>(std::floor(shown_))));
  timeText_->setText(twoDigits(seconds_));
}

void ScoreDisplay::showScore(bool shown) {
  scoreText_->visible = scoreLabel_->visible = scorePlate_->visible = shown;
}

void ScoreDisplay::showMultiplier(int multiplier) {
  multText_->visible = multiplier > 1;
  multText_->setText("x" + std::to_string(multiplier));
}

void ScoreDisplay::hideMultiplier() {
  multText_->visible = false;
}

void ScoreDisplay::showTime(int seconds) {
  seconds_ = seconds;
  timeText_->setText(twoDigits(seconds));
}

void ScoreDisplay::showClock(bool shown) {
  timeText_->visible = shown;
}

void ScoreDisplay::popTime() {
  pk::TweenManager& tweens = engine_.tweens();
  tweens.cancel(timeText_.get());
  timeText_->xScale = timeText_->yScale = 1;
  timeText_->alpha = 1;
  tweens.from(timeText_, {.xScale = 1.3f, .yScale = 1.3f, .alpha = 0},
              {.time = 2000, .easing = ez::outElastic});
}

void ScoreDisplay::warn(int seconds) {
  warnText_->setText(std::to_string(seconds) + critter::texts(g_.IDIOMA).seconds);
  warnText_->visible = true;
  engine_.tweens().cancel(warnText_.get());
  warnText_->xScale = warnText_->yScale = 1;
  const pk::Bounds b = warnText_->contentBounds();
  warnPlate_->width = b.xMax - b.xMin + 36;
  warnPlate_->height = b.yMax - b.yMin + 16;
  warnPlate_->visible = true;
  engine_.tweens().from(warnText_, {.xScale = 0.3f, .yScale = 0.3f},
                        {.time = 800, .easing = ez::outElastic});
}

void ScoreDisplay::hideWarning() {
  warnText_->visible = false;
  warnPlate_->visible = false;
}

}  // namespace pimka
