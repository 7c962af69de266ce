// The critter game's end screen: its lines for a win and for a game over, the panel's fade and
// the lines springing in one after the other, the throbbing tap line, the unlocked critter.
#include "games/critter/end_screen.hpp"

#include "app/globals.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/display.hpp"
#include "engine/tween/tween_manager.hpp"
#include "games/critter/critter_texts.hpp"

namespace pimka {
namespace {

namespace ez = pk::easing;

float f(double v) {
  return static_cast<float>(v);
}

}  // namespace

// Builds every part once and leaves the group hidden until show(). Words come from the language
// set at the time of this call, and "Level1" only holds the title's place until show() writes the
// real one.
void EndScreen::create(pk::Group& view) {
  pk::Display& d = engine_.display();
  const Globals& gl = g_;
  const critter::Texts& words = critter::texts(gl.IDIOMA);
  group_ = d.newGroup(view);
  // Must stay the group's first child: show() finds the panel as child(0) to fade it.
  auto panel = d.newRect(group_, f(gl.ANCHO / 2), f(gl.ALTO / 2), f(gl.ANCHOt), f(gl.ALTO));
  // Deep plum under light letters: every line of the end screen reads at 4.5:1 or more.
  panel->setFillColor(critter::kPlateInk.r, critter::kPlateInk.g, critter::kPlateInk.b, 0.9f);
  title_ = text(*group_, "Level1", f(gl.ANCHO / 2), 150, 105.6f, 1, 1, 1);
  headline_ = text(*group_, words.complete, f(gl.ANCHO / 2), 260, 99.2f, 0.96f, 0.96f, 0.96f);
  second_ = text(*group_, words.timeBonus, f(gl.ANCHO / 2), 385, 80, 1, 1, 0.5f);
  // Made directly because text() uses g_.mfont for every line and this one has its own font. It
  // stays empty until setWin(), setOver() or setRecord() fills it.
  figureLine_ = d.newEmbossedText(group_, "", f(gl.ANCHO / 2), 480, "bradbunr", 88);
  figureLine_->setColor({1, 1, 0.3f, 1});
  exitText_ = text(*group_, words.tapToContinue, f(gl.ANCHO / 2), 620, 72, 0.3f, 1, 1);
  group_->visible = false;
}

std::shared_ptr<pk::EmbossedText> EndScreen::text(pk::Group& parent, const std::string& words,
                                                  float x, float y, float size, float r, float gr,
                                                  float b) {
  auto t = engine_.display().newEmbossedText(parent, words, x, y, g_.mfont, size);
  t->setColor({r, gr, b, 1});
  return t;
}

// Sets the colours as well as the words, since setOver() recolours the same two lines.
void EndScreen::setWin(int seconds, int bonus) {
  const critter::Texts& words = critter::texts(g_.IDIOMA);
  headline_->setText(words.complete);
  headline_->setColor({0.96f, 0.96f, 0.96f, 1});
  second_->setText(words.timeBonus);
  second_->setColor({1, 1, 0.5f, 1});
  // Both numbers are printed as given, nothing is multiplied here: 12 and 60 read "12 x 5 = 60".
  figureLine_->setText(std::to_string(seconds) + " x 5 = " + std::to_string(bonus));
}

void EndScreen::setOver(int longestStreak, int highScore) {
  const critter::Texts& words = critter::texts(g_.IDIOMA);
  headline_->setText(words.timesUp);
  headline_->setColor({1, 1, 0, 1});
  second_->setText(words.longestStreak + std::to_string(longestStreak));
  second_->setColor({1, 1, 1, 1});
  figureLine_->setText(words.highScore + std::to_string(highScore));
}

// Writes over the figure line, so it has to come after setWin() or setOver(), which would
// otherwise replace the record.
void EndScreen::setRecord(bool win, int score) {
  const critter::Texts& words = critter::texts(g_.IDIOMA);
  if (win)
    figureLine_->setText(words.newHighScoreWin + std::to_string(score));
  else
    figureLine_->setText(words.newHighScoreOver + std::to_string(score) + " !");
}

// The tween starts from the small, clear state and ends at the values the line holds when it is
// called, so full scale and alpha are set first.
void EndScreen::springIn(pk::DisplayObject& text, double delay, double time) {
  text.xScale = text.yScale = 1;
  text.alpha = 1;
  engine_.tweens().from(text.shared_from_this(), {.xScale = 0.2f, .yScale = 0.5f, .alpha = 0},
                        {.delay = delay, .time = time, .easing = ez::outElastic});
}

void EndScreen::show(bool win, int level) {
  pk::TweenManager& tweens = engine_.tweens();
  group_->visible = true;
  group_->toFront();
  pk::DisplayObject* panel = group_->child(0);
  panel->alpha = 1;
  tweens.from(panel->shared_from_this(), {.alpha = 0}, {.time = 3000});
  title_->setText(critter::levelTitle(g_.IDIOMA, level));
  // On a win the four lines start at 1500, 1600, 1700 and 1800 ms, on a loss at 500 to 800. Later
  // lines also spring for longer, so the figure line settles last: 1800 + 4500 = 6300 ms after a
  // win.
  const double d0 = win ? 1500 : 500;
  springIn(*title_, d0, 3000);
  springIn(*headline_, d0 + 100, 3500);
  springIn(*second_, d0 + 200, 4000);
  springIn(*figureLine_, d0 + 300, 4500);
  // Clears the tap line that an earlier showExit() left visible.
  exitText_->alpha = 0;
}

void EndScreen::showExit() {
  exitText_->alpha = 1;
  throb(exitText_, true);
}

void EndScreen::hide() {
  group_->visible = false;
}

// Each tween's end calls this again with the direction flipped: 300 ms up to 1.08, 300 ms back to
// 1. The callback holds a weak pointer, so the loop doesn't keep the line alive and stops once it
// is gone or removed.
void EndScreen::throb(const std::weak_ptr<pk::DisplayObject>& weak, bool up) {
  auto obj = weak.lock();
  if (!obj || obj->removed()) return;
  const float s = up ? 1.08f : 1.0f;
  engine_.tweens().to(obj, {.xScale = s, .yScale = s},
                      {.time = 300, .onComplete = [this, weak, up] { throb(weak, !up); }});
}

std::weak_ptr<pk::Group> EndScreen::unlock(
    pk::Group& view, const std::function<std::shared_ptr<pk::Group>()>& card) {
  pk::Display& d = engine_.display();
  const Globals& gl = g_;
  // One unlocked critter at a time: the previous group leaves the view before the new one is
  // built.
  if (unlocked_) unlocked_->removeSelf();
  unlocked_ = d.newGroup(view);
  unlocked_->insert(card());
  // Placed in the group's own coordinates, so the 0.7 scale below applies: 80 becomes 56 under the
  // group's centre.
  auto line =
      d.newEmbossedText(unlocked_, critter::texts(gl.IDIOMA).unlocked, 0, 80, gl.mfont, 94.4f);
  line->setColor({0.7f, 1, 0.7f, 1});
  unlocked_->x = f(gl.ANCHO / 2);
  unlocked_->y = 600;
  unlocked_->xScale = unlocked_->yScale = 0.7f;
  unlocked_->visible = false;
  return unlocked_;
}

// Springs up to the 0.7 scale that unlock() set; an expired handle does nothing.
void EndScreen::popUnlocked(const std::weak_ptr<pk::Group>& unlocked) {
  auto u = unlocked.lock();
  if (!u) return;
  u->visible = true;
  u->toFront();
  engine_.tweens().from(u, {.xScale = 0.05f, .yScale = 0.05f, .alpha = 0},
                        {.time = 1000, .easing = ez::outElastic});
}

// Only shrinks and fades the group; the next unlock() is what removes it.
void EndScreen::dropUnlocked(const std::weak_ptr<pk::Group>& unlocked) {
  if (auto u = unlocked.lock())
    engine_.tweens().to(u, {.xScale = 0.05f, .yScale = 0.05f, .alpha = 0}, {.time = 300});
}

}  // namespace pimka
