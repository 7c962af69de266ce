// The test game's steps.
#include "test_game.hpp"

#include "app/app.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_manager.hpp"

namespace pimka::testing {

// Builds the display once; show() then starts the first round, and each win leads to another round
// or the menu. A target's alpha is its only found mark: below 1 means found, and the touch
// listener, the hint and the demonstration all read it until newRound() sets it back to 1.
void TestGame::create(pk::Group& view) {
  addBackground(view, "menus/fondo2.png", BackgroundStretch::Wide1280);
  targets.clear();
  for (int i = 0; i < kTargets; ++i) {
    auto t = engine().display().newCircle(view, kTargetX[i], kTargetY, 50);
    t->touchListener = [this, i](pk::TouchEvent& e) {
      // Later phases of the same press would otherwise see the alpha just lowered and count as a
      // wrong move.
      if (e.phase != pk::TouchPhase::Began) return true;
      if (targets[i]->alpha < 1) {  // found before: the wrong move of this game
        wrongMove(targets[i].get(), {e.x, e.y});
        playWrongEffect("mp3/pop1.mp3");
        return true;
      }
      rightMove();
      targets[i]->alpha = 0.5f;
      // Awarded before win() marks the level, so the third find's hearts count too: 3 x 10 takes a
      // balance of 40 to 70.
      heartAward(kHearts, kTargetX[i], kTargetY);
      sparkleBurst(kTargetX[i], kTargetY, {});
      if (++found == kTargets) win();
      return true;
    };
    targets.push_back(t);
  }
  star = engine().display().newImage(view, "particle1.png");
  star->x = 900;
  star->y = 60;
  HomeButton h;
  h.image = "bhomex.png";
  h.x = g().LEFT + 42;
  h.y = g().ALTO - 42;
  h.scale = 0.8;
  h.alpha = 0.95;
  // The address is given because win() fills the handle only later.
  h.pendingTimer = &winTimer;
  home = addHomeButton(view, h);
}

void TestGame::show(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Did) return;
  loadSoundEffects({"mp3/estrellas2.mp3", "mp3/win6.mp3", "mp3/pop1.mp3"});
  newRound();
  howToPlay([this]() -> std::optional<DemoMove> {
    for (int i = 0; i < kTargets; ++i)
      if (targets[i]->alpha >= 1) return DemoMove::tap({kTargetX[i], kTargetY});
    return std::nullopt;
  });
}

void TestGame::hint() {
  for (int i = 0; i < kTargets; ++i) {
    if (targets[i]->alpha >= 1) {
      showHint({kTargetX[i], kTargetY}, 60);
      return;
    }
  }
}

void TestGame::newRound() {
  ++rounds;
  found = 0;
  for (auto& t : targets) t->alpha = 1;
  playLevelMusic(randomMusic());
  // Zero iterations loop endlessly; the celebration's closing stops the spin, so each round starts
  // it again.
  engine().tweens().to(star, {.rotation = 360.0f}, {.time = 1000, .iterations = 0});
}

void TestGame::win() {
  playEffect("mp3/win6.mp3");
  markLevelDone(g().nEscena);
  winTimer = winFlow(kContinueMs, [this] {
    ++continued;
    winTimer = {};
    if (toMenuAfterWin) {
      scenes().gotoScene("intro", pk::SceneEffect::Fade, 500);
    } else {
      ++g().nivel;
      newRound();
    }
  });
}

}  // namespace pimka::testing
