// The whack game played on the headless runtime: a round won by hitting moles (the ring fills,
// the celebration pays, the next round needs 10), a mole counted once, touches on the clear
// part of a frame or below the hole's rim missing, a Pimka hit emptying the ring, a counted
// heart always lit, a mole up at a change of the screen's shape, the pop-up timing and its floor,
// the sounds, and the whole game of seven rounds back to the menu.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.hpp"
#include "engine/display/image_button.hpp"
#include "engine/render/image_data.hpp"
#include "engine/tween/tween_manager.hpp"
#include "whack_fixture.hpp"

namespace pimka::testing {
namespace {

TEST_F(WhackTest, TheFirstRoundIsSetUpAsTheGameOpens) {
  start();
  Whack& w = openGame();
  EXPECT_EQ(w.target(), 8);
  EXPECT_EQ(w.hits(), 0);
  EXPECT_EQ(w.roundsWon(), 0);
  EXPECT_DOUBLE_EQ(w.baseInterval(), 2700);
  EXPECT_DOUBLE_EQ(w.interval(), 2700);
  EXPECT_DOUBLE_EQ(w.popUpMs(), 1700);
  ASSERT_EQ(w.ringSize(), 8);
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(w.ringHeart(i)->alpha, 0) << "heart " << i;
    EXPECT_FALSE(w.ringHeart(i)->isPlaceholder());
  }
  // The ring fills clockwise from just right of its top; its last heart is at the top.
  EXPECT_NEAR(w.ringHeart(8)->x, g().RIGHT - 86, 1e-3);
  EXPECT_NEAR(w.ringHeart(8)->y, 74 - 52, 1e-3);
  EXPECT_GT(w.ringHeart(1)->x, g().RIGHT - 86);
  // The first pop-up comes 4000 ms after the round starts.
  advance(3900);
  for (int i = 1; i <= Whack::kHoles; ++i) {
    EXPECT_FALSE(w.mole(i)->isPlaying());
    EXPECT_FALSE(w.pimka(i)->isPlaying());
  }
  advance(200);
  int up = 0;
  for (int i = 1; i <= Whack::kHoles; ++i) up += w.mole(i)->isPlaying() + w.pimka(i)->isPlaying();
  EXPECT_EQ(up, 1);
}

TEST_F(WhackTest, ARoundWonByHittingMolesFillsTheRingAndPaysThroughTheCelebration) {
  start();
  Whack& w = openGame();
  const int balance = stored().value("numMonedas", -1);
  ASSERT_GE(balance, 0);
  for (int k = 1; k <= 8; ++k) {
    ASSERT_TRUE(hitMole()) << "mole " << k;
    EXPECT_EQ(w.hits(), k);
    EXPECT_EQ(g().PREMIO, 10 * k);
    EXPECT_EQ(plays("whack/tortuga.mp3"), k);
    EXPECT_EQ(plays("mp3/estrellas2.mp3"), k);
    if (k < 8) {
      advance(350);
      EXPECT_FLOAT_EQ(w.ringHeart(k)->alpha, 1) << "heart " << k << " is lit";
    }
  }
  // The eighth hit won the round at once: no more pop-ups, the celebration opens.
  EXPECT_FALSE(w.poppingUp());
  EXPECT_EQ(w.roundsWon(), 1);
  EXPECT_TRUE(printed("victoria nivel 1"));
  EXPECT_TRUE(printed("pasa nivel"));
  EXPECT_EQ(plays("mp3/aplausos1.mp3"), 1);
  EXPECT_EQ(plays("mp3/win2.mp3"), 1);
  ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 400));
  EXPECT_EQ(stored()["numMonedas"], balance + 80);
  // 7000 ms later the next round needs ten moles.
  advance(6800);
  EXPECT_EQ(w.target(), 8);
  ASSERT_TRUE(runUntil([&] { return w.target() == 10; }, 500));
  EXPECT_EQ(w.ringSize(), 10);
  EXPECT_EQ(w.hits(), 0);
  EXPECT_TRUE(w.poppingUp());
  EXPECT_EQ(overlay(), "");
  // The game writes nothing of its own to the profile.
  EXPECT_EQ(stored()["VALORES4"], g().TablaSettings["VALORES4"]);
}

// A change of the screen's shape in the middle of a round: the mole that is up goes on from
// her frame in her hole, laid out for the new shape, and still counts when tapped; the ring
// keeps its lit hearts and the round is not started again.
TEST_F(WhackTest, AMoleUpAtAResizeGoesOnFromHerFrameAndStillCounts) {
  start();
  Whack& w = openGame();
  ASSERT_TRUE(hitMole());
  const int i = waitForUp(true);
  ASSERT_GT(i, 0);
  const int frame = w.mole(i)->frame();
  const double interval = w.interval();
  const int tortugas = plays("whack/tortuga.mp3");
  ASSERT_TRUE(engine().resize(1024, 768));
  EXPECT_FALSE(app().layoutPending()) << "built again at once";
  EXPECT_TRUE(w.mole(i)->visible);
  EXPECT_TRUE(w.mole(i)->isPlaying());
  EXPECT_EQ(w.mole(i)->frame(), frame);
  EXPECT_FALSE(w.tocado(w.mole(i)));
  EXPECT_EQ(w.target(), 8) << "the same round";
  EXPECT_EQ(w.hits(), 1);
  EXPECT_DOUBLE_EQ(w.interval(), interval);
  EXPECT_FLOAT_EQ(w.ringHeart(1)->alpha, 1);
  EXPECT_FLOAT_EQ(w.ringHeart(2)->alpha, 0);
  EXPECT_NEAR(w.ringHeart(8)->x, g().RIGHT - 86, 1e-3) << "the ring in the new corner";
  EXPECT_TRUE(w.poppingUp());
  const auto p = touchPointOf(*w.mole(i));
  ASSERT_TRUE(p.has_value());
  tap(*p);
  EXPECT_EQ(w.hits(), 2);
  EXPECT_EQ(plays("whack/tortuga.mp3"), tortugas + 1);
  ASSERT_TRUE(hitMole()) << "the moles go on coming up";
  EXPECT_EQ(w.hits(), 3);
}

TEST_F(WhackTest, AMoleCountsOnceHoweverOftenItIsTapped) {
  start();
  Whack& w = openGame();
  const int i = waitForUp(true);
  ASSERT_NE(i, 0);
  const auto p = touchPointOf(*w.mole(i));
  ASSERT_TRUE(p);
  tap(*p);
  tap(*p);
  tap(*p);
  EXPECT_EQ(w.hits(), 1);
  EXPECT_EQ(g().PREMIO, 10);
  EXPECT_TRUE(w.tocado(w.mole(i)));
  // Once its pop-up is over it cannot be hit, though the hole is still there.
  ASSERT_TRUE(runUntil([&] { return !w.mole(i)->isPlaying(); }, 2000));
  EXPECT_TRUE(engine().input().dispatcher().candidatesAt(*p).empty() ||
              engine().input().dispatcher().candidatesAt(*p).front() != w.mole(i));
}

TEST_F(WhackTest, TouchesOnTheClearPartOfAFrameOrBelowTheRimMiss) {
  start();
  Whack& w = openGame();
  const int i = waitForUp(true);
  ASSERT_NE(i, 0);
  pk::Sprite& mole = *w.mole(i);
  const pk::Bounds b = mole.contentBounds();
  const float midX = (b.xMin + b.xMax) / 2;
  // The frame's top corners are clear; the middle of its bottom edge lies below the rim,
  // where the mask hides the mole.
  for (pk::Vec2 p : {pk::Vec2{b.xMin + 4, b.yMin + 4}, pk::Vec2{b.xMax - 4, b.yMin + 4},
                     pk::Vec2{midX, b.yMax - 3}}) {
    EXPECT_FALSE(mole.hitTest(p)) << "(" << p.x << ", " << p.y << ")";
    tap(p);
  }
  EXPECT_EQ(w.hits(), 0);
  EXPECT_EQ(g().PREMIO, 0);
  // And where he is drawn, above the rim, he is hit.
  const auto p = touchPointOf(mole);
  ASSERT_TRUE(p);
  tap(*p);
  EXPECT_EQ(w.hits(), 1);
}

TEST_F(WhackTest, APimkaHitEmptiesTheRingAndRestartsTheCount) {
  start();
  Whack& w = openGame();
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(hitMole());
  ASSERT_EQ(w.hits(), 3);
  const double before = w.interval();
  EXPECT_LT(before, w.baseInterval());
  ASSERT_TRUE(hitPimka());
  EXPECT_EQ(w.hits(), 0);
  EXPECT_DOUBLE_EQ(w.interval(), w.baseInterval());
  EXPECT_EQ(plays("whack/conejo.mp3"), 1);
  EXPECT_EQ(g().PREMIO, 30);  // hearts already won stay
  advance(300 + 300 * 3 + 50);
  for (int h = 1; h <= 3; ++h) EXPECT_FLOAT_EQ(w.ringHeart(h)->alpha, 0) << "heart " << h;
  // The count starts again from the first heart.
  ASSERT_TRUE(hitMole());
  EXPECT_EQ(w.hits(), 1);
}

TEST_F(WhackTest, TappingPimkaDuringOnePopUpResetsEveryTime) {
  start();
  Whack& w = openGame();
  const int i = waitForUp(false);
  ASSERT_NE(i, 0);
  const auto p = touchPointOf(*w.pimka(i));
  ASSERT_TRUE(p);
  for (int k = 0; k < 3; ++k) tap(*p);
  EXPECT_EQ(plays("whack/conejo.mp3"), 3);
  EXPECT_EQ(w.hits(), 0);
  EXPECT_EQ(g().PREMIO, 0);
}

// A heart still moving from an earlier change (here a long fade) is counted again: the
// running transition is cancelled first, so the counted heart comes back lit and stays lit.
TEST_F(WhackTest, ACountedHeartStaysLitWhenHitInTheMiddleOfItsFade) {
  start();
  Whack& w = openGame();
  ASSERT_TRUE(hitMole());
  advance(400);
  ASSERT_FLOAT_EQ(w.ringHeart(1)->alpha, 1);
  // Pimka's fade and a new count on the same heart, 100 ms apart, as two quick taps do.
  ASSERT_TRUE(hitPimka());
  advance(100);
  const int i = waitForUp(true);
  ASSERT_NE(i, 0);
  engine().tweens().to(w.ringHeart(1)->shared_from_this(), {.alpha = 0.0f}, {.time = 5000});
  const auto p = touchPointOf(*w.mole(i));
  ASSERT_TRUE(p);
  tap(*p);
  ASSERT_EQ(w.hits(), 1);
  advance(6000);
  EXPECT_FLOAT_EQ(w.ringHeart(1)->alpha, 1) << "a transition left running dimmed a counted heart";
}

// Many hits push the interval down by 5% each; it never goes below one pop-up's length, and
// each round starts again from its own base.
TEST_F(WhackTest, ThePopUpIntervalKeepsItsFloorAndStartsEachRoundFromItsBase) {
  start();
  Whack& w = openGame();
  double lastPopUp = -1;
  double shortest = 1e9;
  for (int round = 1; round <= 3; ++round) {
    EXPECT_DOUBLE_EQ(w.interval(), std::max(w.baseInterval(), w.intervalFloor())) << round;
    const int target = w.target();
    for (int k = 0; k < target; ++k) {
      ASSERT_TRUE(hitMole()) << "round " << round << " mole " << k + 1;
      EXPECT_GE(w.interval(), w.intervalFloor());
    }
    ASSERT_TRUE(runUntil([&] { return w.poppingUp(); }, 8000));
  }
  // Timing between pop-ups in round 4, after some forty hits: at least half the floor.
  for (int n = 0; n < 12; ++n) {
    bool seen = false;
    runUntil(
        [&] {
          for (int i = 1; i <= Whack::kHoles; ++i) {
            if ((w.mole(i)->isPlaying() && w.mole(i)->frame() == 1) ||
                (w.pimka(i)->isPlaying() && w.pimka(i)->frame() == 1)) {
              seen = true;
            }
          }
          return seen;
        },
        5000);
    ASSERT_TRUE(seen);
    if (lastPopUp >= 0) shortest = std::min(shortest, now() - lastPopUp);
    lastPopUp = now();
    advance(120);  // past frame 1 of this pop-up
  }
  EXPECT_GE(shortest + 1000.0 / 60 + 120, std::floor(w.intervalFloor() / 2));
  EXPECT_GE(w.interval(), w.intervalFloor());
}

TEST_F(WhackTest, EveryPopUpSingsOnTheBirdChannel) {
  start();
  openGame();
  advance(12000);
  int birds = 0;
  for (const pk::AudioEvent& e : engine().audio().allEvents()) {
    if (e.kind != pk::AudioEvent::Kind::Play || e.path.rfind("mp3/pajaros", 0) != 0) continue;
    ++birds;
    EXPECT_EQ(e.channel, 9) << e.path;
  }
  EXPECT_GE(birds, 3);
}

TEST_F(WhackTest, TheGameEndsAfterTheSeventhRoundAndReturnsToTheMenu) {
  start();
  Whack& w = openGame();
  int hits = 0;
  for (int round = 1; round <= Whack::kRounds; ++round) {
    ASSERT_EQ(w.target(), 6 + 2 * round);
    for (int k = 0; k < 6 + 2 * round; ++k) {
      ASSERT_TRUE(hitMole()) << "round " << round << " mole " << k + 1;
      ++hits;
    }
    EXPECT_EQ(w.roundsWon(), round);
    if (round < Whack::kRounds) {
      ASSERT_TRUE(runUntil([&] { return w.poppingUp(); }, 7500));
    }
  }
  EXPECT_EQ(hits, 98);
  EXPECT_TRUE(printed("fin juego"));
  EXPECT_TRUE(printed("victoria nivel 7"));
  advance(8800);
  EXPECT_EQ(scene(), "whack");
  ASSERT_TRUE(runUntil([&] { return scene() == "intro"; }, 1000));
  EXPECT_GE(stored().value("numMonedas", 0), 980);
  // A new visit starts a new game.
  g().nJuego = 7;
  engine().scenes().gotoScene("whack", pk::SceneEffect::Fade, 300);
  ASSERT_TRUE(runUntil([&] { return scene() == "whack" && game().poppingUp(); }, 3000));
  EXPECT_EQ(game().roundsWon(), 0);
  EXPECT_EQ(game().target(), 8);
}

class WhackScreens : public WhackTest, public ::testing::WithParamInterface<Screen> {};

// Where an image's ink (alpha above 16) lies on the canvas: its pictures carry clear margins
// for shadows, which may pass the edge.
pk::Bounds inkOnCanvas(const pk::Image& image) {
  const pk::ImageData& data = *image.data();
  const SDL_Surface* s = data.surface;
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      if (row[x * 4 + 3] <= 16) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  const float w = image.naturalWidth(), h = image.naturalHeight();
  const pk::Affine m = image.contentTransform();
  pk::Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
  for (auto [px, py] : {std::pair{x0, y0}, {x1 + 1, y0}, {x0, y1 + 1}, {x1 + 1, y1 + 1}}) {
    const pk::Vec2 c =
        m.apply({px * w / s->w - image.anchorX * w, py * h / s->h - image.anchorY * h});
    b.xMin = std::min(b.xMin, c.x);
    b.yMin = std::min(b.yMin, c.y);
    b.xMax = std::max(b.xMax, c.x);
    b.yMax = std::max(b.yMax, c.y);
  }
  return b;
}

// On every screen shape the sky and the stage cover the visible area, every hole's mound is
// on screen, and the ring's hearts are drawn inside the visible corner.
TEST_P(WhackScreens, TheGardenFitsTheScreen) {
  start(GetParam().width, GetParam().height);
  Whack& w = openGame();
  advance(200);  // the holes have faded in
  const double left = g().LEFT, right = g().RIGHT;
  auto within = [&](const pk::Bounds& b, const char* what, int i) {
    EXPECT_GE(b.xMin, left - 0.5) << what << " " << i;
    EXPECT_LE(b.xMax, right + 0.5) << what << " " << i;
    EXPECT_GE(b.yMin, g().TOP - 0.5) << what << " " << i;
    EXPECT_LE(b.yMax, g().BOTTOM + 0.5) << what << " " << i;
  };
  for (int i = 1; i <= Whack::kHoles; ++i) {
    EXPECT_TRUE(w.hole(i)->isShown()) << "hole " << i;
    within(inkOnCanvas(*dynamic_cast<pk::Image*>(w.hole(i)->child(0))), "mound", i);
  }
  for (int i = 1; i <= w.ringSize(); ++i) within(inkOnCanvas(*w.ringHeart(i)), "ring heart", i);
  for (const char* path : {"whack/cielo.png", "whack/escenario.png"}) {
    pk::DisplayObject* found = nullptr;
    for (const auto& child : w.view().children()) {
      if (child->imagePath() && *child->imagePath() == path) found = child.get();
    }
    ASSERT_NE(found, nullptr) << path;
    const pk::Bounds b = found->contentBounds();
    EXPECT_LE(b.xMin, left + 0.5) << path;
    EXPECT_GE(b.xMax, right - 0.5) << path;
    EXPECT_GE(b.yMax, g().BOTTOM - 0.5) << path;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, WhackScreens,
                         ::testing::Values(kFourByThree, kSixteenByNine, kTwentyOneByNine),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           return n.substr(0, n.find(':')) + "x" + n.substr(n.find(':') + 1);
                         });

TEST_F(WhackTest, TheMenuTileOpensTheGameAndHomeLeavesItUnpaid) {
  start();
  waitForMenu();
  advance(3000);
  tap(menu()->mainTiles().at(6).group->localToContent({0, 0}));
  ASSERT_TRUE(runUntil([&] { return scene() == "whack" && game().poppingUp(); }, 3000));
  ASSERT_TRUE(hitMole());
  EXPECT_EQ(g().PREMIO, 10);
  const int balance = stored().value("numMonedas", -1);
  tap(game().homeButton()->localToContent({0, 0}));
  ASSERT_TRUE(runUntil([&] { return scene() == "intro"; }, 1500));
  advance(500);
  EXPECT_EQ(g().PREMIO, 0);
  EXPECT_EQ(stored().value("numMonedas", -1), balance);
  EXPECT_FALSE(game().poppingUp());
}

}  // namespace
}  // namespace pimka::testing
