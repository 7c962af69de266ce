// What every game shows a child who cannot read, on the real games: the how-to-play hand at
// the first turn, gone at a touch and back after ten idle seconds; the kind answer to a wrong
// move (a puff where the finger was, and what was touched rocking) within a quarter of a
// second; and hints that stay 1.5 s and more.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/globals.hpp"
#include "engine/display/circle.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "engine/display/image_button.hpp"
#include "engine/display/scroll_view.hpp"
#include "engine/display/sprite.hpp"
#include "engine/display/text.hpp"
#include "engine/scene/scene_manager.hpp"
#include "frame/hint_ring.hpp"
#include "frame/shape_game.hpp"
#include "frame/wrong_move.hpp"
#include "games/blocks/blocks.hpp"
#include "games/critter/critter.hpp"
#include "games/dot_to_dot/dot_to_dot.hpp"
#include "games/find_figure/find_figure.hpp"
#include "games/harvest/harvest.hpp"
#include "games/hidden_objects/hidden_objects.hpp"
#include "games/memory/memory_game.hpp"
#include "games/spot_differences/spot_differences.hpp"
#include "games/sticker_puzzle/sticker_puzzle.hpp"
#include "games/whack/whack.hpp"
#include "games/word_search/word_search.hpp"
#include "support/scenario.hpp"

namespace pimka::testing {
namespace {

struct GameCase {
  const char* scene;
  int tile;           // the menu tile (0: a game of the shape cycle only)
  int level;          // nEscena
  double waitMs = 0;  // the reappearing hand may wait this much longer for a move to show
};

// The helpers are public: the wrong-move cases below call them from their lambdas.
class ChildHelp : public Scenario {
 public:
  using Scenario::advance;
  using Scenario::frames;
  using Scenario::g;
  using Scenario::now;
  using Scenario::runUntil;
  using Scenario::touch;
  GameScene& enter(const GameCase& c, Screen screen = kSixteenByNine) {
    Scenario::start(options(screen, 5));
    waitFor([&] { return scene() == "intro"; }, 20000, "the menu");
    advance(1000);
    g().nEscena = c.level;
    g().nJuego = c.tile;
    g().nivel = 1;
    engine().scenes().gotoScene(c.scene, pk::SceneEffect::Fade, 500);
    waitFor([&] { return scene() == c.scene && settled(); }, 4000,
            std::string(c.scene) + " entered");
    return need(sceneAs<GameScene>(c.scene), c.scene);
  }
  pk::DisplayObject* shown(const char* name) {
    auto obj = engine().stage().find(name);
    return obj && obj->isShown() ? obj.get() : nullptr;
  }
  // A touch on the screen's top-left corner, where no game has anything to touch.
  void touchAside() {
    touch(pk::TouchPhase::Began, static_cast<float>(g().LEFT + 2), 2);
    touch(pk::TouchPhase::Cancelled, static_cast<float>(g().LEFT + 2), 2);
  }
  void drag(pk::Vec2 a, pk::Vec2 b, int steps = 12) {
    touch(pk::TouchPhase::Began, a.x, a.y);
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / steps;
      touch(pk::TouchPhase::Moved, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    }
    lastAt_ = now();
    touch(pk::TouchPhase::Ended, b.x, b.y);
  }
  void tapAt(pk::Vec2 p) {
    lastAt_ = now();
    tap(p.x, p.y);
  }
  static pk::Vec2 centreOf(const pk::DisplayObject& o) { return o.localToContent({0, 0}); }
  double lastAt_ = 0;  // when the last touch of a wrong move came
};

class ChildHelpGames : public ChildHelp, public ::testing::WithParamInterface<GameCase> {};

// ---- the hand --------------------------------------------------------------------------------

TEST_P(ChildHelpGames, TheHandShowsAtTheFirstTurnGoesAtATouchAndComesBackAfterTenIdleSeconds) {
  const GameCase& c = GetParam();
  GameScene& game = enter(c);
  ASSERT_TRUE(runUntil([&] { return shown("demoHand") != nullptr; }, 16000))
      << "no hand at the first turn of " << c.scene;
  EXPECT_TRUE(game.demoHand().showing());
  touchAside();
  EXPECT_EQ(shown("demoHand"), nullptr) << "the hand stays under the child's finger";
  const double touched = now();
  advance(DemoHand::kIdleMs - 400);
  EXPECT_EQ(shown("demoHand"), nullptr) << "back before ten idle seconds";
  ASSERT_TRUE(runUntil([&] { return shown("demoHand") != nullptr; }, 800 + c.waitMs))
      << "not back after ten idle seconds";
  EXPECT_GE(now() - touched, DemoHand::kIdleMs - 20);
}

INSTANTIATE_TEST_SUITE_P(EveryGame, ChildHelpGames,
                         ::testing::Values(GameCase{"findit", 1, 1}, GameCase{"diferencias", 2, 1},
                                           GameCase{"huecos", 3, 1}, GameCase{"sticks", 4, 1},
                                           GameCase{"findwhat", 5, 1, 3000}, GameCase{"maze", 6, 1},
                                           GameCase{"whack", 7, 1, 8000},
                                           GameCase{"torbellino", 8, 1}, GameCase{"critter", 9, 1},
                                           GameCase{"sopaletras", 10, 1},
                                           GameCase{"drawline", 11, 1}, GameCase{"bloques", 12, 1},
                                           GameCase{"oneline", 13, 1}, GameCase{"simetria", 0, 1},
                                           GameCase{"siluetas", 0, 1}, GameCase{"sombras", 0, 1}),
                         [](const auto& info) { return std::string(info.param.scene); });

// ---- the wrong move --------------------------------------------------------------------------

struct WrongCase {
  GameCase game;
  // Makes one wrong move (its last touch at lastAt_); returns what must rock, or null when
  // the game's own answer moves it (a pulse, a squash) and only the puff is the frame's.
  std::function<pk::DisplayObject*(ChildHelp&, GameScene&)> move;
};

class WrongMoves : public ChildHelp {};

TEST_F(WrongMoves, TheHandWaitsForTheHarvestTutorialPicture) {
  auto& h = static_cast<Harvest&>(enter({"oneline", 13, 1}));
  ASSERT_NE(h.tutorial(), nullptr) << "a first visit shows the tutorial picture";
  while (h.tutorial() && !h.tutorial()->removed() && h.tutorial()->alpha > 0) {
    ASSERT_EQ(shown("demoHand"), nullptr) << "the hand over the tutorial picture";
    frames(1);
  }
  ASSERT_TRUE(runUntil([&] { return shown("demoHand") != nullptr; }, 1000));
}

const std::vector<WrongCase>& wrongCases() {
  static const std::vector<WrongCase> kCases = {
      {{"findit", 1, 1},
       [](ChildHelp& w, GameScene& s) -> pk::DisplayObject* {
         auto& h = static_cast<HiddenObjects&>(s);
         w.runUntil([&] { return h.input() && !h.window()->isScrolling(); }, 20000);
         // A spot the bar does not ask for: it rocks.
         for (int id = 1; id <= h.spotCount(); ++id) {
           const pk::Vec2 at = h.spotOnScreen(id);
           if (h.inBar(id) || at.x < h.windowLeft() + 50 || at.x > h.windowRight() - 50 ||
               at.y < 50 || at.y > 670)
             continue;
           w.tapAt(at);
           return h.disc(id);
         }
         ADD_FAILURE() << "no spot outside the bar in view";
         return nullptr;
       }},
      {{"torbellino", 8, 1},
       [](ChildHelp& w, GameScene& s) -> pk::DisplayObject* {
         auto& m = static_cast<MemoryGame&>(s);
         w.runUntil([&] { return m.cards().size() > 1 && m.inputOn(); }, 20000);
         for (const auto& c : m.cards()) {
           if (c.id == 1) continue;
           w.tapAt(ChildHelp::centreOf(*c.group));
           return c.group.get();
         }
         return nullptr;
       }},
      {{"oneline", 13, 1},
       [](ChildHelp& w, GameScene& s) -> pk::DisplayObject* {
         auto& h = static_cast<Harvest&>(s);
         w.runUntil([&] { return h.Jugando() && (!h.tutorial() || h.tutorial()->removed()); },
                    20000);
         // Two cells to the right in one go: no step the basket can take.
         const pk::Vec2 a = ChildHelp::centreOf(*h.basket());
         const float cell = static_cast<float>(h.cellSize() * h.board()->xScale);
         w.drag(a, {a.x + 2.1f * cell, a.y + 2.1f * cell}, 3);
         return h.basket();
       }},
      {{"bloques", 12, 1},
       [](ChildHelp& w, GameScene& s) -> pk::DisplayObject* {
         auto& b = static_cast<Blocks&>(s);
         w.runUntil([&] { return b.gateOpen(); }, 5000);
         w.advance(2000);  // the pieces have flown out
         for (int k = 1; k <= 9; ++k) {
           pk::Group* p = b.piece(k);
           if (!p) continue;
           const pk::Bounds bb = p->contentBounds();
           const pk::Vec2 mid{(bb.xMin + bb.xMax) / 2, (bb.yMin + bb.yMax) / 2};
           w.drag(mid, {mid.x + 12, mid.y + 4}, 4);  // a nudge, nowhere near its shadow
           return p;
         }
         return nullptr;
       }},
      {{"sopaletras", 10, 1},
       [](ChildHelp& w, GameScene& s) -> pk::DisplayObject* {
         auto& ws = static_cast<WordSearch&>(s);
         w.runUntil([&] { return ws.gateOpen(); }, 8000);
         // Two letters are never a word (the words have 4 to 7).
         const Board b = ws.board();
         w.drag(b.centre({1, 1}), b.centre({2, 1}), 4);
         return ws.letter(1, 1);
       }},
      {{"drawline", 11, 1},
       [](ChildHelp& w, GameScene& s) -> pk::DisplayObject* {
         auto& d = static_cast<DotToDot&>(s);
         w.advance(3000);  // the stars are in
         const DrawLevel& lv = d.level();
         auto dot = [&](int n) {
           const DotPoint& p = lv.puntos.at(static_cast<size_t>(n - 1));
           return d.board()->localToContent({static_cast<float>(p.x), static_cast<float>(p.y)});
         };
         auto slide = [&](pk::Vec2 a, pk::Vec2 b) {
           for (int i = 1; i <= 6; ++i) {
             const float f = i / 6.0f;
             if (i == 6) w.lastAt_ = w.now();
             w.touch(pk::TouchPhase::Moved, a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f);
           }
         };
         // The first line, then back along it: a line drawn once already is refused.
         const GuideLine first = lv.lineas.front();
         w.touch(pk::TouchPhase::Began, dot(first.a).x, dot(first.a).y);
         slide(dot(first.a), dot(first.b));
         EXPECT_EQ(d.drawnLines(), 1);
         slide(dot(first.b), dot(first.a));
         return d.stars()->child(first.a - 1);
       }},
      {{"critter", 9, 1},
       [](ChildHelp& w, GameScene& s) -> pk::DisplayObject* {
         auto& c = static_cast<Critter&>(s);
         w.advance(1600);
         pk::ImageButton* wrong = c.column().front().id > 0 ? c.buttonLeft() : c.buttonRight();
         pk::DisplayObject* card = c.column().front().group.get();
         w.tapAt(ChildHelp::centreOf(*wrong));
         return card;
       }},
      {{"diferencias", 2, 1},
       [](ChildHelp& w, GameScene& s) -> pk::DisplayObject* {
         auto& d = static_cast<SpotDifferences&>(s);
         w.runUntil([&] { return d.playing(); }, 4000);
         w.tapAt({static_cast<float>(w.g().ANCHO / 2), 8});  // the backdrop between the two
         return nullptr;                                     // the picture's own pulse
       }},
      {{"sticks", 4, 1},
       [](ChildHelp& w, GameScene& s) -> pk::DisplayObject* {
         auto& p = static_cast<StickerPuzzle&>(s);
         w.runUntil([&] { return p.currentSticker() != 0; }, 6000);
         w.advance(2200);
         pk::Image* variant = p.piece(p.currentSticker() + StickerPuzzle::kVariantOffset);
         const pk::Vec2 a = ChildHelp::centreOf(*variant);
         w.drag(a, {a.x, a.y - 120}, 6);
         return variant;
       }},
      {{"huecos", 3, 1},
       [](ChildHelp& w, GameScene& s) -> pk::DisplayObject* {
         auto& g = static_cast<ShapeGame&>(s);
         w.runUntil([&] { return g.piece().group && g.drag(); }, 8000);
         w.advance(900);  // grown in
         // Let go a little away from the middle, far from every hole: it flies home.
         const pk::Vec2 a = ChildHelp::centreOf(*g.piece().group);
         w.drag(a, {a.x + 30, a.y + 20}, 4);
         return g.piece().group.get();
       }},
      {{"findwhat", 5, 1},
       [](ChildHelp& w, GameScene& s) -> pk::DisplayObject* {
         auto& f = static_cast<FindFigure&>(s);
         w.runUntil([&] { return f.targetFigure() && f.targetPicture(); }, 8000);
         for (const auto& fig : f.heap())
           if (fig.get() != f.targetFigure() && fig->visible && fig->isShown()) {
             w.tapAt(ChildHelp::centreOf(*fig));
             break;
           }
         return nullptr;  // the heap's physics turns it; its squash is its shake
       }},
  };
  return kCases;
}

TEST_F(WrongMoves, EveryWrongMoveIsAnsweredWithARockAndAPuffWithinAQuarterSecond) {
  for (const WrongCase& c : wrongCases()) {
    SCOPED_TRACE(c.game.scene);
    GameScene& game = enter(c.game);
    pk::DisplayObject* rocks = c.move(*this, game);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_LE(now() - lastAt_, 250) << "the move took too long to make";
    // Within 250 ms of the wrong move's last touch.
    bool puffed = false, rocked = rocks == nullptr;
    while (now() - lastAt_ <= 250 && !(puffed && rocked)) {
      puffed = puffed || shown(WrongMove::kPuffName) != nullptr;
      rocked = rocked || game.wrongMoves().displacement(rocks) > 1;
      frames(1);
    }
    EXPECT_TRUE(puffed) << "no puff within 250 ms";
    EXPECT_TRUE(rocked) << "what was touched does not rock";
    advance(1000);
    EXPECT_EQ(shown(WrongMove::kPuffName), nullptr) << "the puff lingers";
  }
}

// ---- the hints -------------------------------------------------------------------------------

TEST_F(WrongMoves, HintsStayOneAndAHalfSecondsAtTheirPlace) {
  struct HintCase {
    GameCase game;
    double withinMs;  // the game's own hint comes by then
  };
  for (const HintCase& c :
       {HintCase{{"sticks", 4, 1}, 25000}, HintCase{{"sopaletras", 10, 1}, 60000},
        HintCase{{"findit", 1, 1}, 0}, HintCase{{"diferencias", 2, 1}, 30000},
        HintCase{{"findwhat", 5, 1}, 0}}) {
    SCOPED_TRACE(c.game.scene);
    GameScene& game = enter(c.game);
    if (c.withinMs == 0) {
      // These hint after a wrong tap: one wrong move first.
      for (const WrongCase& w : wrongCases())
        if (std::string(w.game.scene) == c.game.scene) w.move(*this, game);
      if (std::string(c.game.scene) == "findwhat") {
        auto& f = static_cast<FindFigure&>(game);
        runUntil([&] { return f.targetFigure() && f.targetPicture(); }, 8000);
        for (const auto& fig : f.heap())
          if (fig.get() != f.targetFigure() && fig->visible) {
            tapAt(centreOf(*fig));
            break;
          }
      }
    }
    if (std::string(c.game.scene) == "diferencias") {
      // Its hints begin after the first find.
      auto& d = static_cast<SpotDifferences&>(game);
      runUntil([&] { return d.playing(); }, 4000);
      tapAt(centreOf(*d.copy(SpotDifferences::Right, d.hintChoice())));
      ASSERT_EQ(d.found(), 1);
    }
    ASSERT_TRUE(runUntil([&] { return shown(HintRing::kName) != nullptr; },
                         c.withinMs > 0 ? c.withinMs : 40000))
        << "no hint ring";
    const double from = now();
    while (shown(HintRing::kName)) frames(1);
    EXPECT_GE(now() - from, 1500) << "the hint is gone too soon";
    // Still stuck: it comes back.
    ASSERT_TRUE(runUntil([&] { return shown(HintRing::kName) != nullptr; }, HintRing::kRepeatMs));
    (void)game;
  }
}

}  // namespace
}  // namespace pimka::testing
