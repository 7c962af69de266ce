// The blocks puzzle played on the headless runtime: the road from the menu's tile through
// puzzle 1 solved by dragging each piece home, the hearts and LEVELS, to puzzle 2; the
// layout on three screen shapes; drops that leave the puzzle unsolved; a piece caught while it
// still flies out; two pieces of one shape exchanged; the lattice's ties; home before the win
// paying nothing; the stored puzzle read back; and every puzzle the game plays solved by
// putting each piece back.
#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/display/embossed_text.hpp"
#include "engine/display/image.hpp"
#include "engine/display/image_button.hpp"
#include "engine/tween/tween_manager.hpp"
#include "frame/game_scene.hpp"
#include "frame/safe_area.hpp"
#include "games/blocks/blocks.hpp"
#include "games/blocks/bloques_colores.hpp"
#include "games/game_road.hpp"
#include "support/screen_edges.hpp"

namespace pimka::testing {
namespace {

constexpr int kTile = 12;

class BlocksTest : public GameRoad {
 protected:
  Blocks& open(int width = 1280, int height = 720, const std::function<void()>& beforeTap = {},
               double settleMs = 1500) {
    start(width, height);
    openFromTile(kTile, "bloques", settleMs, beforeTap);
    Blocks* b = game<Blocks>("bloques");
    EXPECT_NE(b, nullptr);
    return *b;
  }
  Blocks& bl() { return *game<Blocks>("bloques"); }
  std::vector<int> activeCodes() {
    std::vector<int> out;
    for (int k = 1; k <= Blocks::kCodes; ++k)
      if (bl().piece(k)) out.push_back(k);
    return out;
  }
  // A point on one of the piece's cells that no piece drawn above it covers.
  pk::Vec2 grabPoint(int code) {
    pk::Group* piece = bl().piece(code);
    const int index = bl().Tablero()->indexOf(piece);
    for (int i = 0; i < piece->numChildren(); ++i) {
      const pk::Vec2 p = piece->child(i)->localToContent({0, 0});
      bool covered = false;
      for (int j = index + 1; j < bl().Tablero()->numChildren(); ++j) {
        covered = covered || bl().Tablero()->child(j)->hitTest(p);
      }
      if (!covered) return p;
    }
    ADD_FAILURE() << "piece " << code << " is covered everywhere";
    return piece->child(0)->localToContent({0, 0});
  }
  // Drags the piece so that its origin ends at `origin` (canvas units), and lets go.
  void dragPieceTo(int code, pk::Vec2 origin, int steps = 6) {
    pk::Group* piece = bl().piece(code);
    const pk::Vec2 from = grabPoint(code);
    const pk::Vec2 to{from.x + origin.x - piece->x, from.y + origin.y - piece->y};
    drag(from, to, steps);
  }
  void putBack(int code) { dragPieceTo(code, bl().homeOf(code)); }
};

TEST_F(BlocksTest, PuzzleOneSolvedByDraggingEachPieceHomePays15AndBringsPuzzleTwo) {
  Blocks& b = open();
  const int balance = storedBalance();
  ASSERT_EQ(b.puzzle(), 1);
  EXPECT_EQ(g().nivel, 1);
  EXPECT_EQ(*b.counter()->textContent(), "01");
  EXPECT_EQ(activeCodes(), (std::vector<int>{1, 3}));
  EXPECT_EQ(b.targetCodes(),
            (std::vector<int>{202, 203, 204, 205, 303, 304, 403, 404, 502, 503, 504, 505}));
  EXPECT_EQ(plays("mp3/pop2.mp3"), 2);
  EXPECT_NE(b.pieceCodes(), b.targetCodes()) << "the pieces have flown out";

  putBack(1);
  EXPECT_EQ(plays("mp3/swipe1.mp3"), 1);
  EXPECT_EQ(plays("mp3/swipe2.mp3"), 1);
  EXPECT_EQ(plays("mp3/click6.mp3"), 1);
  EXPECT_TRUE(b.gateOpen());
  advance(50);  // the dropped piece is handed back to the drag
  putBack(3);
  EXPECT_EQ(b.pieceCodes(), b.targetCodes());
  EXPECT_FALSE(b.gateOpen());
  EXPECT_EQ(plays("mp3/click6.mp3"), 1);
  EXPECT_EQ(g().PREMIO, 15);
  EXPECT_EQ(plays("mp3/estrellas2.mp3"), 1);
  // The gate stays closed: a piece cannot be taken now.
  const pk::Vec2 p = grabPoint(1);
  drag(p, {p.x + 200, p.y}, 4);
  EXPECT_EQ(b.pieceCodes(), b.targetCodes());

  ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 1100));
  EXPECT_EQ(lines("victoria"), 1);
  EXPECT_EQ(plays("mp3/aplausos1.mp3"), 1);
  EXPECT_EQ(plays("mp3/win3.mp3"), 1);
  EXPECT_EQ(storedLevel(kTile), 1);
  EXPECT_EQ(storedBalance(), balance + 15);

  advance(7900);
  EXPECT_EQ(*b.counter()->textContent(), "01");
  ASSERT_TRUE(runUntil([&] { return *b.counter()->textContent() == "02"; }, 300));
  EXPECT_EQ(overlay(), "");
  EXPECT_EQ(b.puzzle(), 2);
  EXPECT_EQ(activeCodes(), (std::vector<int>{2, 5}));
  EXPECT_TRUE(b.gateOpen());
  EXPECT_EQ(g().PREMIO, 0);
}

class BlocksScreens : public BlocksTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(BlocksScreens, TheOutlineSitsOnTheLatticeAndTheScatteredPiecesStayOnScreen) {
  const Screen s = GetParam();
  Blocks& b = open(s.width, s.height);
  const Globals& gl = g();
  // The outline's cells on their lattice points, inside the canvas.
  for (int code : activeCodes()) {
    const pk::Bounds o = b.outline(code)->contentBounds();
    EXPECT_GE(o.xMin, 0);
    EXPECT_LE(o.xMax, gl.ANCHO);
    const pk::Bounds p = b.piece(code)->contentBounds();
    EXPECT_GE(p.xMin, gl.LEFT) << "piece " << code;
    EXPECT_LE(p.xMax, gl.RIGHT) << "piece " << code;
    EXPECT_GE(p.yMin, 0) << "piece " << code;
    EXPECT_LE(p.yMax, gl.ALTO) << "piece " << code;
  }
  // Pimka in the right margin of wide screens only, whole.
  EXPECT_EQ(b.pimkaPicture()->visible, gl.LEFT <= -100);
  const pk::Bounds z = b.pimkaPicture()->contentBounds();
  EXPECT_NEAR(z.xMax, gl.RIGHT - 10, 0.5);
  EXPECT_NEAR(z.yMax, gl.ALTO, 0.5);
  if (b.pimkaPicture()->visible) {
    EXPECT_GE(z.xMin, gl.ANCHO) << "she stands beside the canvas, not on the pieces' ellipse";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BlocksScreens,
                         ::testing::Values(kSixteenByNine, kFourByThree, kTwentyOneByNine),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

TEST_F(BlocksTest, DropsOffTheBoardOrOverAnotherPieceLeaveThePuzzleUnsolved) {
  Blocks& b = open();
  // Piece 1 home, piece 3 one column off its place: it hangs over the outline's edge.
  putBack(1);
  advance(50);
  const pk::Vec2 home3 = b.homeOf(3);
  dragPieceTo(3, {home3.x + static_cast<float>(Blocks::kPitch), home3.y});
  EXPECT_NE(b.pieceCodes(), b.targetCodes());
  advance(50);
  // Piece 3 two rows up, over piece 1: overlapping pieces never solve it.
  dragPieceTo(3, {home3.x, home3.y - 2 * static_cast<float>(Blocks::kPitch)});
  EXPECT_EQ(b.pieceCodes().size(), b.targetCodes().size());
  EXPECT_NE(b.pieceCodes(), b.targetCodes());
  EXPECT_EQ(plays("mp3/swipe2.mp3"), 3);
  EXPECT_EQ(plays("mp3/click6.mp3"), 3);
  EXPECT_TRUE(b.gateOpen());
  EXPECT_EQ(g().PREMIO, 0);
  // Dropped half-way between lattice points, a piece goes to the lower one in each axis.
  advance(50);
  const pk::Vec2 half{home3.x + static_cast<float>(Blocks::kPitch / 2),
                      home3.y + static_cast<float>(Blocks::kPitch / 2)};
  EXPECT_EQ(b.canvasToLattice(half), b.canvasToLattice(home3));
  dragPieceTo(3, half);
  EXPECT_NEAR(b.piece(3)->x, home3.x, 1e-3);
  EXPECT_NEAR(b.piece(3)->y, home3.y, 1e-3);
  EXPECT_EQ(b.pieceCodes(), b.targetCodes());
}

TEST_F(BlocksTest, APieceCaughtWhileItFliesOutStopsWhereTheFingerTookIt) {
  Blocks& b = open(1280, 720, {}, 0);
  ASSERT_TRUE(runUntil([&] { return b.Tablero() != nullptr && b.piece(3); }, 2000));
  advance(34);  // piece 3 flies for 300 ms; catch it early
  pk::Group* piece = b.piece(3);
  ASSERT_GT(engine().tweens().countOf(piece), 0);
  const pk::Vec2 p = grabPoint(3);
  touch(pk::TouchPhase::Began, p.x, p.y);
  EXPECT_EQ(engine().tweens().countOf(piece), 0) << "the touch cancels the scatter";
  const pk::Vec2 caught{piece->x, piece->y};
  advance(400);
  EXPECT_FLOAT_EQ(piece->x, caught.x);
  EXPECT_FLOAT_EQ(piece->y, caught.y);
  touch(pk::TouchPhase::Ended, p.x, p.y);
  const pk::Vec2 snapped = b.latticeToCanvas(b.canvasToLattice(caught));
  EXPECT_FLOAT_EQ(piece->x, snapped.x);
  EXPECT_FLOAT_EQ(piece->y, snapped.y);
}

TEST_F(BlocksTest, TwoPiecesOfOneShapeMayEndInEachOthersPlaces) {
  // Puzzle 18 holds two pieces of the same shape.
  Blocks& b = open(1280, 720, [&] { setLevelInMemory(kTile, 17); });
  ASSERT_EQ(b.puzzle(), 18);
  const bloques_colores::Puzzle& row = bloques_colores::puzzlenivel(18);
  std::map<int, std::vector<std::pair<int, int>>> cells;
  for (int i = 0; i < 36; ++i)
    if (row[static_cast<size_t>(i)] < 10)
      cells[row[static_cast<size_t>(i)]].push_back({i / 6, i % 6});
  auto shapeOf = [&](int code) {
    auto c = cells[code];
    const int r0 = std::min_element(c.begin(), c.end())->first;
    int c0 = 99;
    for (auto& [r, col] : c) c0 = std::min(c0, col);
    for (auto& [r, col] : c) {
      r -= r0;
      col -= c0;
    }
    std::sort(c.begin(), c.end());
    return std::make_pair(c, std::make_pair(r0, c0));
  };
  int a = 0, other = 0;
  for (auto& [ka, va] : cells)
    for (auto& [kb, vb] : cells)
      if (ka < kb && !a && shapeOf(ka).first == shapeOf(kb).first) {
        a = ka;
        other = kb;
      }
  ASSERT_NE(a, 0) << "puzzle 18 has no two pieces of one shape";
  const auto [ra, ca] = shapeOf(a).second;
  const auto [rb, cb] = shapeOf(other).second;
  const float dx = static_cast<float>((cb - ca) * Blocks::kPitch);
  const float dy = static_cast<float>((rb - ra) * Blocks::kPitch);
  advance(500);
  for (int code : activeCodes()) {
    pk::Vec2 to = b.homeOf(code);
    if (code == a) to = {to.x + dx, to.y + dy};
    if (code == other) to = {to.x - dx, to.y - dy};
    dragPieceTo(code, to);
    advance(50);
  }
  EXPECT_EQ(b.pieceCodes(), b.targetCodes());
  EXPECT_EQ(g().PREMIO, 10 + 5 * 18);
}

TEST_F(BlocksTest, HomeBeforeTheWinStepPaysNothingAndKeepsNoPuzzle) {
  Blocks& b = open();
  const int balance = storedBalance();
  putBack(1);
  advance(50);
  putBack(3);
  ASSERT_EQ(g().PREMIO, 15);
  tap(static_cast<float>(g().LEFT + 52), static_cast<float>(g().ALTO - 52));
  untilShown("intro", 2000);
  advance(1000);
  EXPECT_EQ(lines("victoria"), 0);
  EXPECT_EQ(g().PREMIO, 0);
  EXPECT_EQ(storedBalance(), balance);
  EXPECT_EQ(storedLevel(kTile), 0);
  (void)b;
}

struct StoredCase {
  int stored, expected;
};

class BlocksStoredLevel : public BlocksTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(BlocksStoredLevel, TheGameGoesOnAfterTheStoredPuzzle) {
  const StoredCase c = GetParam();
  const int last = bloques_colores::nMAXpuzzles() - 1;  // the last row is never played
  const int stored = c.stored == 1000 ? last : c.stored;
  Blocks& b = open(1280, 720, [&] { setLevelInMemory(kTile, stored); });
  EXPECT_EQ(b.puzzle(), c.expected);
  EXPECT_EQ(g().nivel, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, BlocksStoredLevel,
                         ::testing::Values(StoredCase{0, 1}, StoredCase{7, 8}, StoredCase{-2, 1},
                                           StoredCase{1000, 1}, StoredCase{800, 1}),
                         [](const auto& info) {
                           const int s = info.param.stored;
                           return s < 0       ? std::string("below_zero")
                                  : s == 1000 ? std::string("the_last_played")
                                              : "stored_" + std::to_string(s);
                         });

TEST_F(BlocksTest, EveryPuzzlePlayedIsSolvedByPuttingEachPieceBack) {
  Blocks& b = open();
  const int played = bloques_colores::nMAXpuzzles() - 1;
  for (int n = 1; n <= played; ++n) {
    ASSERT_TRUE(runUntil([&] { return b.puzzle() == n && b.gateOpen(); }, 10000))
        << "puzzle " << n << " never started";
    advance(1000);  // every piece has flown out
    const std::vector<int> codes = activeCodes();
    ASSERT_GE(codes.size(), 2u) << "puzzle " << n;
    for (int code : codes) {
      EXPECT_TRUE(b.gateOpen()) << "puzzle " << n << " piece " << code;
      putBack(code);
      advance(50);
    }
    EXPECT_EQ(b.pieceCodes(), b.targetCodes()) << "puzzle " << n;
    ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 1100)) << "puzzle " << n;
    EXPECT_EQ(storedLevel(kTile), n);
  }
  ASSERT_TRUE(runUntil([&] { return b.puzzle() == 1 && b.gateOpen(); }, 10000));
}

// Every puzzle on every screen shape, once the pieces have flown out: each piece lies whole in
// the safe area (a piece cut by the edge cannot be read), clear of the home button's keep-out
// and of the level plate, and never on or against the target's outline (a piece lying on
// the outline reads as put in place). The pieces that break a rule are counted per shape, so
// a failure shows how far off the scatter is.
class BlocksScatter : public BlocksTest, public ::testing::WithParamInterface<Screen> {};

Area areaOf(const pk::Bounds& b) {
  return {b.xMin, b.yMin, b.xMax, b.yMax};
}

TEST_P(BlocksScatter, EveryPieceLiesWholeInTheSafeAreaClearOfTheTargetAndTheHomeButton) {
  const Screen screen = GetParam();
  int pieces = 0, cut = 0, underHome = 0, onPlate = 0, onPimka = 0, onTarget = 0, crowded = 0;
  for (int puzzle = 1; puzzle <= bloques_colores::nMAXpuzzles() - 1; ++puzzle) {
    Blocks& b = open(
        screen.width, screen.height, [&] { setLevelInMemory(kTile, puzzle - 1); }, 2500);
    ASSERT_EQ(b.puzzle(), puzzle);
    const Area safe = safeArea(g());
    const Area keepOut = areaOf(b.homeButton()->contentBounds()).grown(kHomeClearance);
    const pk::DisplayRef plate = b.view().find("levelPlate");
    ASSERT_NE(plate, nullptr);
    const Area plateArea = areaOf(plate->contentBounds());
    // Pimka stands in the right margin of wide screens; no piece lies over her.
    const bool pimkaShown = b.pimkaPicture()->visible;
    const Area pimkaArea = areaOf(b.pimkaPicture()->contentBounds());
    std::vector<Area> outline;
    for (int code : activeCodes()) {
      for (int i = 0; i < b.outline(code)->numChildren(); ++i) {
        outline.push_back(areaOf(b.outline(code)->child(i)->contentBounds()));
      }
    }
    std::vector<Area> others;
    for (int code : activeCodes()) {
      ++pieces;
      const Area p = areaOf(b.piece(code)->contentBounds());
      const std::string where = "puzzle " + std::to_string(puzzle) + ", piece " +
                                std::to_string(code) + " at " +
                                describe(b.piece(code)->contentBounds());
      const bool whole = p.left >= safe.left - 0.5 && p.right <= safe.right + 0.5 &&
                         p.top >= safe.top - 0.5 && p.bottom <= safe.bottom + 0.5;
      cut += whole ? 0 : 1;
      EXPECT_TRUE(whole) << where << " passes the safe area";
      underHome += p.overlaps(keepOut) ? 1 : 0;
      EXPECT_FALSE(p.overlaps(keepOut)) << where << " lies under the home button";
      onPlate += p.overlaps(plateArea) ? 1 : 0;
      EXPECT_FALSE(p.overlaps(plateArea)) << where << " covers the level plate";
      onPimka += pimkaShown && p.overlaps(pimkaArea) ? 1 : 0;
      EXPECT_FALSE(pimkaShown && p.overlaps(pimkaArea)) << where << " covers Pimka";
      // Touching: a cell of the piece nearer a cell of the outline than one unit.
      bool touches = false, onAnother = false;
      for (int i = 0; i < b.piece(code)->numChildren(); ++i) {
        const Area cell = areaOf(b.piece(code)->child(i)->contentBounds());
        for (const Area& o : outline) touches = touches || cell.grown(1).overlaps(o);
        for (const Area& o : others) onAnother = onAnother || cell.overlaps(o);
      }
      for (int i = 0; i < b.piece(code)->numChildren(); ++i) {
        others.push_back(areaOf(b.piece(code)->child(i)->contentBounds()));
      }
      onTarget += touches ? 1 : 0;
      crowded += onAnother ? 1 : 0;
      EXPECT_FALSE(touches) << where << " touches the target";
    }
  }
  EXPECT_EQ(onTarget, 0) << onTarget << " of " << pieces << " pieces touch the target";
  EXPECT_EQ(cut, 0) << cut << " of " << pieces << " pieces pass the safe area";
  EXPECT_EQ(underHome, 0) << underHome << " of " << pieces << " pieces lie under home";
  EXPECT_EQ(onPlate, 0) << onPlate << " of " << pieces << " pieces cover the level plate";
  EXPECT_EQ(onPimka, 0) << onPimka << " of " << pieces << " pieces cover Pimka";
  // Pieces lying on each other: never where the screen is wider than 4:3; on 4:3 the room
  // round the largest puzzles is too small for nine pieces apart, so a few may.
  if (g().LEFT < 0) {
    EXPECT_EQ(crowded, 0) << crowded << " of " << pieces << " pieces lie on another";
  }
  std::printf(
      "%s: %d pieces, %d on the target, %d cut, %d under home, %d on the plate, %d on Pimka, "
      "%d on another piece\n",
      screen.name, pieces, onTarget, cut, underHome, onPlate, onPimka, crowded);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BlocksScatter,
                         ::testing::Values(kFourByThree, kSixteenByNine, kTwentyOneByNine,
                                           kTwentyOneByNinePhone),
                         sizeName);

}  // namespace
}  // namespace pimka::testing
