// The gate's question, its panel and its answers.
#include "app/grown_up_gate.hpp"

#include <algorithm>

#include "app/globals.hpp"
#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/display/fit.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/input.hpp"
#include "engine/input/touch_event.hpp"

namespace pimka {
namespace {

// Runs a guarded action only after the right digit is tapped. A request draws four distinct
// digits, picks the target among them and builds the panel; the button listeners then lead to an
// answer or a cancel, and both end in the same closing step. The group pointer doubles as the open
// flag, so it must be set and cleared together with the input barrier. The pending action, the
// digits and the target belong to one question and are reset when it closes.
constexpr int kLanguages = 7;
using Words = std::array<const char*, 9>;

// The numbers one to nine, upper case, in the seven languages (IDIOMA order).
constexpr std::array<Words, kLanguages> kNumbers = {{
    {"UNO", "DOS", "TRES", "CUATRO", "CINCO", "SEIS", "SIETE", "OCHO", "NUEVE"},
    {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"},
    {"UN", "DEUX", "TROIS", "QUATRE", "CINQ", "SIX", "SEPT", "HUIT", "NEUF"},
    {"UNO", "DUE", "TRE", "QUATTRO", "CINQUE", "SEI", "SETTE", "OTTO", "NOVE"},
    {"UM", "DOIS", "TRÊS", "QUATRO", "CINCO", "SEIS", "SETE", "OITO", "NOVE"},
    {"ОДИН", "ДВА", "ТРИ", "ЧЕТЫРЕ", "ПЯТЬ", "ШЕСТЬ", "СЕМЬ", "ВОСЕМЬ", "ДЕВЯТЬ"},
    {"EINS", "ZWEI", "DREI", "VIER", "FÜNF", "SECHS", "SIEBEN", "ACHT", "NEUN"},
}};
constexpr std::array<const char*, kLanguages> kTitles = {
    "PARA ADULTOS", "FOR GROWN-UPS", "POUR LES ADULTES", "PER GLI ADULTI",
    "PARA ADULTOS", "ДЛЯ ВЗРОСЛЫХ",  "FÜR ERWACHSENE"};
constexpr std::array<const char*, kLanguages> kQuestions = {
    "Toca el número ",  "Tap the number ",   "Touchez le chiffre ", "Tocca il numero ",
    "Toque no número ", "Нажмите на цифру ", "Tippe auf die Zahl "};

constexpr float kPanelWidth = 640, kPanelHeight = 390;
// The gap runs from centre to centre: with a radius of 56, neighbouring circles stand 140 - 112 =
// 28 units apart, before their outlines.
constexpr float kButtonRadius = 56, kButtonGap = 140;
const pk::Color kPanelColour{1, 0.94f, 0.97f, 1};
const pk::Color kInk{0.33f, 0.2f, 0.33f, 1};

// Turns the 1-based language into a table index, so 7 gives 6. Anything outside 1..7 gives 1, the
// English row.
int languageIndex(int idioma) {
  return idioma >= 1 && idioma <= kLanguages ? idioma - 1 : 1;
}

}  // namespace

std::string GrownUpGate::title(int idioma) {
  return kTitles[languageIndex(idioma)];
}

std::string GrownUpGate::question(int idioma, int number) {
  const int i = languageIndex(idioma);
  // The clamp keeps the index inside the nine words: 0 reads as the word for one, 12 as the word
  // for nine.
  return std::string(kQuestions[i]) + kNumbers[i][std::clamp(number, 1, 9) - 1];
}

GrownUpGate::GrownUpGate(pk::Engine& engine, Globals& globals, bool enabled)
    : engine_(engine), globals_(globals), enabled_(enabled) {}

// The listeners capture this gate, so its group has to leave the stage before the gate is gone.
GrownUpGate::~GrownUpGate() {
  close();
}

void GrownUpGate::ask(std::function<void()> onPassed) {
  if (!enabled_) {
    // Calling an empty std::function would throw, hence the test.
    if (onPassed) onPassed();
    return;
  }
  // Stored before the open check, so that a second request replaces the action even though it
  // returns early.
  onPassed_ = std::move(onPassed);
  if (isOpen()) return;
  // The number asked for and three others, in a random order.
  pk::Random& random = engine_.random();
  std::vector<int> pool = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Shuffles by swapping from the last place down. Swaps never duplicate a digit, so the four
  // taken from the front are distinct.
  for (size_t i = pool.size() - 1; i > 0; --i) {
    std::swap(pool[i], pool[static_cast<size_t>(random.between(0, static_cast<double>(i)))]);
  }
  choices_.assign(pool.begin(), pool.begin() + kChoices);
  // Drawn from the shown digits, so the right answer is among the buttons.
  target_ = choices_[static_cast<size_t>(random.between(0, kChoices - 1))];
  engine_.console().print("gate: asking for " + std::to_string(target_));
  build();
}

pk::Vec2 GrownUpGate::choiceCentre(size_t i) const {
  const auto cx = static_cast<float>(globals_.ANCHO / 2),
             cy = static_cast<float>(globals_.ALTO / 2);
  // Spreads the row evenly about the middle: with four choices the offsets are -210, -70, 70 and
  // 210. On a 960 by 720 canvas, choice 0 stands at (270, 435).
  return {cx + (static_cast<float>(i) - (kChoices - 1) / 2.0f) * kButtonGap, cy + 75};
}

pk::Vec2 GrownUpGate::closeCentre() const {
  const auto cx = static_cast<float>(globals_.ANCHO / 2),
             cy = static_cast<float>(globals_.ALTO / 2);
  return {cx + kPanelWidth / 2 - 30, cy - kPanelHeight / 2 + 30};
}

void GrownUpGate::answer(int n) {
  if (!isOpen()) return;
  // The action and the verdict are taken out first because closing clears both the action and the
  // target. The action runs last, so it finds the gate closed and may open it again.
  auto passed = std::move(onPassed_);
  const bool right = n == target_;
  close();
  engine_.console().print(right ? "gate: passed" : "gate: not passed");
  if (right && passed) passed();
}

void GrownUpGate::cancel() {
  if (!isOpen()) return;
  close();
  engine_.console().print("gate: cancelled");
}

void GrownUpGate::close() {
  onPassed_ = nullptr;
  choices_.clear();
  target_ = 0;
  // Closing an idle gate stops here, which lets the destructor call this at any time. Further on,
  // the barrier is removed while the group still exists, and moving the pointer away leaves it
  // null, which marks the gate as closed.
  if (!group_) return;
  engine_.input().dispatcher().removeBarrier(group_.get());
  group_->removeSelf();
  // Kept until the next close: the gate is most often closed from a listener of its own.
  retired_ = std::move(group_);
}

// Needs the digits and the target already chosen. The language is read here, so a gate that is
// already open keeps its wording if the language changes.
void GrownUpGate::build() {
  pk::Display& d = engine_.display();
  const Globals& g = globals_;
  const auto cx = static_cast<float>(g.ANCHO / 2), cy = static_cast<float>(g.ALTO / 2);
  group_ = d.newGroup(&engine_.stage().alerts());
  group_->name = "gate";
  engine_.input().dispatcher().addBarrier(group_.get());

  // The dimmed screen takes every touch that misses the panel's buttons.
  auto dim = d.newRect(group_, static_cast<float>((g.LEFT + g.RIGHT) / 2),
                       static_cast<float>((g.TOP + g.BOTTOM) / 2), static_cast<float>(g.ANCHOt),
                       static_cast<float>(g.ALTOt));
  dim->setFillColor(0, 0, 0, 0.55f);
  dim->touchListener = [](pk::TouchEvent&) { return true; };

  auto panel = d.newRoundedRect(group_, cx, cy, kPanelWidth, kPanelHeight, 36);
  panel->fill = kPanelColour;
  panel->strokeWidth = 8;
  panel->strokeColor = g.CROSA;
  // Swallows taps between the buttons, so a near miss neither answers nor closes the gate.
  panel->touchListener = [](pk::TouchEvent&) { return true; };

  // Leaves 40 units free on each side of the panel; both texts are fitted to this 560, since their
  // length varies by language.
  const float inner = kPanelWidth - 80;
  auto heading =
      d.newText(group_, title(g.IDIOMA), cx, cy - 125, g.mfont, 46, 0, pk::TextAlign::Center);
  heading->fill = g.CROSA;
  pk::fitToWidth(*heading, inner);
  auto line = d.newText(group_, question(g.IDIOMA, target_), cx, cy - 55, g.mfont, 36, 0,
                        pk::TextAlign::Center);
  line->fill = kInk;
  pk::fitToWidth(*line, inner);

  for (size_t i = 0; i < choices_.size(); ++i) {
    const int n = choices_[i];
    const auto [x, y] = choiceCentre(i);
    auto button = d.newCircle(group_, x, y, kButtonRadius);
    button->name = "gateNumber" + std::to_string(n);
    button->fill = g.CROSA;
    button->strokeWidth = 5;
    button->setStrokeColor(1, 1, 1, 1);
    auto digit = d.newText(group_, std::to_string(n), x, y, g.mfont, 64, 0, pk::TextAlign::Center);
    digit->setFillColor(1, 1, 1, 1);
    // A raw pointer, because a shared one held by the button's own listener would keep the button
    // alive in a cycle.
    pk::DisplayObject* self = button.get();
    button->touchListener = [this, self, n](pk::TouchEvent& ev) {
      if (ev.phase == pk::TouchPhase::Began) {
        ev.setFocus(self);
        self->xScale = self->yScale = 0.92f;
      } else if (ev.phase == pk::TouchPhase::Ended || ev.phase == pk::TouchPhase::Cancelled) {
        ev.setFocus(nullptr);
        self->xScale = self->yScale = 1;
        // Tested on release, after the scale is back to 1, so the full-size circle counts and
        // sliding off the button backs out. A cancelled touch never answers. This comes last
        // because answering takes the group down.
        if (ev.phase == pk::TouchPhase::Ended && self->hitTest({ev.x, ev.y})) answer(n);
      }
      return true;
    };
  }

  // This local name hides the member function of the same name for the rest of the method.
  auto close = d.newImage(group_, "backx.png");
  close->name = "gateClose";
  close->x = closeCentre().x;
  close->y = closeCentre().y;
  close->xScale = close->yScale = 0.8f;
  pk::DisplayObject* closeSelf = close.get();
  close->touchListener = [this, closeSelf](pk::TouchEvent& ev) {
    if (ev.phase == pk::TouchPhase::Began) ev.setFocus(closeSelf);
    if (ev.phase == pk::TouchPhase::Ended) {
      ev.setFocus(nullptr);
      // Goes through cancel, so the pending action is dropped without running; releasing outside
      // the image leaves the gate open.
      if (closeSelf->hitTest({ev.x, ev.y})) cancel();
    }
    return true;
  };
}

}  // namespace pimka
