// Harvest in one line played on the headless runtime: the road from the menu's tile through
// the tutorial and a walked level 1 with one step undone, the hearts and LEVELS, to level 2;
// level 1's field on three screen shapes; the moves that do nothing; the ties of the cell
// rule; home paying nothing; the stored level read back; a level file that is missing or
// holds levels that cannot be played; and every level of the file walked by the game's rules.
#include <algorithm>
#include <array>

#include "engine/display/embossed_text.hpp"
#include "engine/display/image.hpp"
#include "engine/display/rect.hpp"
#include "frame/safe_area.hpp"
#include "games/game_road.hpp"
#include "games/harvest/harvest.hpp"
#include "games/harvest/harvest_field.hpp"
#include "games/harvest/leecsv.hpp"

namespace pimka::testing {
namespace {

constexpr int kTile = 13;

class HarvestTest : public GameRoad {
 protected:
  Harvest& open(int width = 1280, int height = 720, const std::function<void()>& beforeTap = {},
                const std::string& assetDir = "") {
    start(width, height, 5, "en_US", assetDir);
    openFromTile(kTile, "oneline", 1500, beforeTap);
    return need(game<Harvest>("oneline"), "the harvest");
  }
  Harvest& ol() { return *game<Harvest>("oneline"); }
  // The canvas point of a cell's centre.
  pk::Vec2 at(FieldCell c) { return ol().board()->localToContent(ol().cellCentre(c)); }
  // The basket taken where it lies and dragged through the cells, the finger held there.
  void walk(const std::vector<FieldCell>& cells, bool lift = true) {
    pk::Vec2 from = centreOf(*ol().basket());
    touch(pk::TouchPhase::Began, from.x, from.y);
    for (const FieldCell& c : cells) {
      slide(from, at(c), 4, 0, false);
      from = at(c);
    }
    if (lift) touch(pk::TouchPhase::Ended, from.x, from.y);
  }
};

// Level 1: rows "0,0,,0" / "1,2,0," / "1,0,," / "1,1,0,": the start at (2, 2), four plants.
const std::vector<FieldCell> kLevelOne = {{2, 1}, {3, 1}, {4, 1}, {4, 2}};

TEST_F(HarvestTest, LevelOneWalkedWithOneStepUndonePays50AndBringsLevelTwo) {
  Harvest& o = open();
  const int balance = storedBalance();
  ASSERT_EQ(o.currentLevel(), 1);
  EXPECT_EQ(*o.counter()->textContent(), "01");
  EXPECT_EQ(o.plantKind(), 1);
  EXPECT_EQ(o.field().plants(), 4);
  EXPECT_EQ(o.field().start(), (FieldCell{2, 2}));
  ASSERT_TRUE(runUntil([&] { return o.tutorial()->removed(); }, 3000));

  walk({{2, 1}, {3, 1}});
  EXPECT_EQ(plays("mp3/switch.mp3"), 1);
  EXPECT_EQ(plays("mp3/pop4.mp3"), 2);
  EXPECT_EQ(plays("mp3/coloca2.mp3"), 1);
  EXPECT_TRUE(o.fullBasket()->visible);
  EXPECT_EQ(o.field().path().size(), 3u);
  ASSERT_NE(o.pathDrawing(), nullptr);
  EXPECT_EQ(o.pathDrawing()->numChildren(), 4);  // two lines, two joints
  EXPECT_EQ(o.board()->child(0), o.pathDrawing()) << "the path lies behind the cells";
  EXPECT_FALSE(o.plantAt({3, 1})->child(1)->visible);

  // Dragging back undoes the last step and puts its plant back.
  walk({{2, 1}});
  EXPECT_EQ(plays("mp3/positive10.mp3"), 1);
  EXPECT_EQ(o.field().current(), (FieldCell{2, 1}));
  EXPECT_EQ(o.field().at(3, 1), HarvestField::kPlant);
  EXPECT_TRUE(o.plantAt({3, 1})->child(1)->visible);
  EXPECT_FALSE(o.plantAt({3, 1})->child(0)->visible);
  advance(600);
  EXPECT_FLOAT_EQ(o.plantAt({3, 1})->xScale, 1) << "a plant put back keeps scale 1";

  walk({{3, 1}, {4, 1}, {4, 2}}, false);
  EXPECT_FALSE(o.Jugando());
  EXPECT_EQ(g().PREMIO, 50);
  EXPECT_EQ(plays("mp3/estrellas2.mp3"), 1);
  touch(pk::TouchPhase::Ended, at({4, 2}).x, at({4, 2}).y);
  ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 1100));
  EXPECT_TRUE(printed("victoria"));
  EXPECT_TRUE(o.basket()->removed());
  EXPECT_EQ(plays("mp3/aplausos1.mp3"), 1);
  EXPECT_EQ(storedLevel(kTile), 1);
  EXPECT_EQ(storedBalance(), balance + 50);

  advance(6900);
  EXPECT_EQ(*o.counter()->textContent(), "01");
  ASSERT_TRUE(runUntil([&] { return *o.counter()->textContent() == "02"; }, 300));
  EXPECT_EQ(overlay(), "");
  EXPECT_EQ(o.currentLevel(), 2);
  EXPECT_EQ(o.plantKind(), 2);
  EXPECT_TRUE(o.Jugando());
  EXPECT_EQ(o.emptyBasket()->visible, true);
  EXPECT_EQ(g().PREMIO, 0);
}

class HarvestScreens : public HarvestTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(HarvestScreens, LevelOneIsAFourByFourFieldCentredOnTheCanvas) {
  const ScreenCase c = GetParam();
  Harvest& o = open(c.width, c.height);
  EXPECT_NEAR(o.cellSize(), 114.29, 0.01);
  EXPECT_NEAR(o.frameScale(), 0.7 - 0.04, 1e-9);
  const pk::Vec2 first = at({1, 1}), last = at({4, 4});
  EXPECT_NEAR((first.x + last.x) / 2, 480, 1e-3);
  EXPECT_NEAR((first.y + last.y) / 2, 360, 1e-3);
  ASSERT_NE(o.tutorial(), nullptr);  // a first visit shows how to play
  for (const auto& child : engine().scenes().find("oneline")->view().children()) {
    const std::string* path = child->imagePath();
    if (path && (*path == "oneline/zp.png" || *path == "oneline/pollito.png" ||
                 *path == "oneline/tractor.png")) {
      EXPECT_EQ(child->visible, c.wide) << *path;
      if (c.wide) {
        const pk::Bounds b = child->contentBounds();
        EXPECT_GE(b.xMin, g().LEFT) << *path;
        EXPECT_LE(b.xMax, g().RIGHT) << *path;
      }
    }
  }
  // The basket sits on the start cell, over the cells.
  const pk::Vec2 basket = centreOf(*o.basket());
  EXPECT_NEAR(basket.x, at({2, 2}).x, 0.01);
  EXPECT_EQ(o.basket()->parent(), o.board());
  EXPECT_EQ(o.board()->child(o.board()->numChildren() - 1), o.basket());
}

INSTANTIATE_TEST_SUITE_P(Shapes, HarvestScreens, ::testing::ValuesIn(kScreenCases), sizeName);

// Every language's instruction is a sentence that fits the narrowest screen.
TEST_F(HarvestTest, TheInstructionReadsInEveryLanguageInsideTheScreen) {
  expectEveryInstructionFits(Harvest::kInstructions, 250, [&](int idioma) {
    return open(1024, 768, [&] { g().IDIOMA = idioma; }).tutorialText();
  });
}

TEST_F(HarvestTest, JumpsDiagonalsHedgesCollectedCellsAndTheStartMoveNothing) {
  Harvest& o = open();
  ASSERT_TRUE(runUntil([&] { return o.tutorial()->removed(); }, 3000));
  const pk::Vec2 basket = centreOf(*o.basket());
  touch(pk::TouchPhase::Began, basket.x, basket.y);
  // Two cells away in one movement (to (4, 2), a plant): nothing.
  touch(pk::TouchPhase::Moved, at({4, 2}).x, at({4, 2}).y);
  EXPECT_EQ(o.field().current(), (FieldCell{2, 2}));
  // Diagonal (3, 1), a plant: nothing.
  touch(pk::TouchPhase::Moved, at({3, 1}).x, at({3, 1}).y);
  // A hedge above (1, 2) and one to the right (2, 3): nothing.
  touch(pk::TouchPhase::Moved, at({1, 2}).x, at({1, 2}).y);
  touch(pk::TouchPhase::Moved, at({2, 3}).x, at({2, 3}).y);
  EXPECT_EQ(o.field().current(), (FieldCell{2, 2}));
  EXPECT_EQ(plays("mp3/pop4.mp3"), 0);
  // Three plants collected, then beyond the field's edge: nothing.
  touch(pk::TouchPhase::Moved, at({2, 1}).x, at({2, 1}).y);
  EXPECT_EQ(o.field().current(), (FieldCell{2, 1}));
  touch(pk::TouchPhase::Moved, at({3, 1}).x, at({3, 1}).y);
  touch(pk::TouchPhase::Moved, at({4, 1}).x, at({4, 1}).y);
  touch(pk::TouchPhase::Moved, at({4, 1}).x - 120, at({4, 1}).y);
  EXPECT_EQ(o.field().current(), (FieldCell{4, 1}));
  touch(pk::TouchPhase::Ended, at({4, 1}).x, at({4, 1}).y);
  EXPECT_EQ(plays("mp3/positive10.mp3"), 0);
  EXPECT_EQ(plays("mp3/pop4.mp3"), 3);
  // The next touch goes on from where the basket is; the path has stayed.
  EXPECT_EQ(o.field().path().size(), 4u);
}

TEST_F(HarvestTest, APointHalfWayBetweenCellsCountsAsTheUpperRowAndTheLeftColumn) {
  Harvest& o = open();
  const pk::Vec2 a = o.cellCentre({2, 2}), b = o.cellCentre({3, 3});
  const FieldCell half = o.cellAt((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
  EXPECT_EQ(half, (FieldCell{2, 2}));
  const FieldCell past = o.cellAt((a.x + b.x) / 2.0 + 0.01, (a.y + b.y) / 2.0 + 0.01);
  EXPECT_EQ(past, (FieldCell{3, 3}));
}

TEST_F(HarvestTest, HomeInTheMiddleOfALevelPaysNothingAndKeepsNoLevel) {
  Harvest& o = open();
  const int balance = storedBalance();
  ASSERT_TRUE(runUntil([&] { return o.tutorial()->removed(); }, 3000));
  walk({{2, 1}, {3, 1}});
  tap(static_cast<float>(g().LEFT + 50), static_cast<float>(g().ALTO - 50));
  EXPECT_EQ(plays("mp3/button.mp3"), 1);
  ASSERT_TRUE(runUntil([&] { return scene() == "intro"; }, 1500));
  advance(800);
  EXPECT_EQ(g().PREMIO, 0);
  EXPECT_EQ(storedBalance(), balance);
  EXPECT_EQ(storedLevel(kTile), 0);
}

struct StoredCase {
  int stored, expected;
  bool tutorial;
};

class HarvestStoredLevel : public HarvestTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(HarvestStoredLevel, TheGameGoesOnAfterTheStoredLevel) {
  const StoredCase c = GetParam();
  Harvest& o = open(1280, 720, [&] { setLevelInMemory(kTile, c.stored); });
  EXPECT_EQ(o.currentLevel(), c.expected);
  EXPECT_EQ(*o.counter()->textContent(), (c.expected < 10 ? "0" : "") + std::to_string(c.expected));
  EXPECT_EQ(o.tutorial() != nullptr, c.tutorial);
}

INSTANTIATE_TEST_SUITE_P(Levels, HarvestStoredLevel,
                         ::testing::Values(StoredCase{0, 1, true}, StoredCase{7, 8, false},
                                           StoredCase{-4, 1, true}, StoredCase{224, 1, false},
                                           StoredCase{900, 1, true}),
                         [](const auto& info) {
                           const int s = info.param.stored;
                           return s < 0 ? std::string("below_zero") : "stored_" + std::to_string(s);
                         });

// The widest field (level 2, five columns on four rows) and the tallest (level 185, ten rows)
// on every screen shape: every cell's picture inside the frame, the frame inside the safe area.
struct FieldCase {
  int level, width, height;
};

class HarvestFieldFits : public HarvestTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(HarvestFieldFits, EveryCellLiesInsideTheFrameAndTheFrameInsideTheSafeArea) {
  const FieldCase c = GetParam();
  Harvest& o = open(c.width, c.height, [&] { setLevelInMemory(kTile, c.level - 1); });
  ASSERT_EQ(o.currentLevel(), c.level);
  const pk::Bounds frame = o.frame()->contentBounds();
  const Area safe = safeArea(g());
  EXPECT_GE(frame.xMin, safe.left - 0.5);
  EXPECT_LE(frame.xMax, safe.right + 0.5);
  EXPECT_GE(frame.yMin, safe.top - 0.5);
  EXPECT_LE(frame.yMax, safe.bottom + 0.5);
  int cells = 0;
  for (const auto& child : o.board()->children()) {
    if (child == o.board()->children().front() && o.pathDrawing() == child.get()) continue;
    const pk::Bounds b = child->contentBounds();
    if (b.empty()) continue;
    ++cells;
    EXPECT_TRUE(b.xMin >= frame.xMin && b.xMax <= frame.xMax && b.yMin >= frame.yMin &&
                b.yMax <= frame.yMax)
        << "level " << c.level << ": a cell at [" << b.xMin << ", " << b.yMin << ", " << b.xMax
        << ", " << b.yMax << "] passes the frame [" << frame.xMin << ", " << frame.yMin << ", "
        << frame.xMax << ", " << frame.yMax << "]";
  }
  EXPECT_GT(cells, 4);
}

INSTANTIATE_TEST_SUITE_P(Fields, HarvestFieldFits,
                         ::testing::Values(FieldCase{2, 1024, 768}, FieldCase{2, 1280, 720},
                                           FieldCase{185, 1024, 768}, FieldCase{185, 1280, 720},
                                           FieldCase{185, 2560, 1080}),
                         [](const auto& info) {
                           return "level" + std::to_string(info.param.level) + "_" +
                                  std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

TEST_F(HarvestTest, AMissingLevelFileIsNamedAndTheGameGoesBackToTheMenu) {
  AssetsWith assets("oneline/niveles.csv", nullptr);
  start(1280, 720, 5, "en_US", assets.path());
  openFromTile(kTile, "oneline", 0);
  ASSERT_TRUE(runUntil([&] { return scene() == "intro"; }, 3000));
  EXPECT_EQ(linesStartingWith("File error: "), 1);
  EXPECT_TRUE(printed("oneline: no level to play, back to the menu"));
  EXPECT_EQ(storedLevel(kTile), 0);
}

TEST_F(HarvestTest, LevelsWithoutAStartOrPlantsAreNamedAndPassedOver) {
  const std::string csv =
      "harvest levels,3\n"
      "Nivel 1,,,\n1,1,0\n0,1,1\n"   // no start cell
      "Nivel 2,,,\n2,0,0\n0,0,0\n"   // no plants
      "Nivel 3,,,\n2,1,1\n0,0,1\n";  // playable
  AssetsWith assets("oneline/niveles.csv", &csv);
  start(1280, 720, 5, "en_US", assets.path());
  openFromTile(kTile, "oneline", 1000);
  Harvest* o = game<Harvest>("oneline");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(scene(), "oneline");
  EXPECT_EQ(o->currentLevel(), 3);
  EXPECT_TRUE(o->Jugando());
  EXPECT_EQ(
      linesStartingWith("oneline: level 1 of oneline/niveles.csv cannot be played (no start cell)"),
      1);
  EXPECT_EQ(
      linesStartingWith("oneline: level 2 of oneline/niveles.csv cannot be played (no plants)"), 1);
  EXPECT_EQ(o->field().plants(), 3);
}

// Whether the plants still to collect can all be reached from the basket's cell through
// plants, with at most one of them a dead end (a plant with a single way in): otherwise no
// path can collect them all, and the search below turns back at once.
bool stillWalkable(const HarvestField& field) {
  const FieldCell at = field.current();
  auto neighbours = [](FieldCell c) {
    return std::array<FieldCell, 4>{FieldCell{c.row - 1, c.column}, FieldCell{c.row + 1, c.column},
                                    FieldCell{c.row, c.column - 1}, FieldCell{c.row, c.column + 1}};
  };
  std::vector<FieldCell> todo{at}, seen{at};
  int reached = 0, deadEnds = 0;
  while (!todo.empty()) {
    const FieldCell c = todo.back();
    todo.pop_back();
    for (const FieldCell& d : neighbours(c)) {
      if (field.at(d) != HarvestField::kPlant) continue;
      if (std::find(seen.begin(), seen.end(), d) != seen.end()) continue;
      seen.push_back(d);
      todo.push_back(d);
      ++reached;
      int ways = 0;
      for (const FieldCell& e : neighbours(d)) {
        ways += field.at(e) == HarvestField::kPlant || e == at ? 1 : 0;
      }
      deadEnds += ways <= 1 ? 1 : 0;
    }
  }
  const int left = field.plants() + 1 - static_cast<int>(field.path().size());
  return reached == left && deadEnds <= 1;
}

LevelMatrix matrixOf(const std::vector<std::vector<int>>& rows) {
  LevelMatrix m;
  for (const auto& r : rows) {
    std::vector<LevelMatrix::Cell> cells;
    for (int v : r) cells.push_back(v < 0 ? LevelMatrix::Cell{} : LevelMatrix::Cell{v});
    m.rows.push_back(cells);
  }
  m.columns = static_cast<int>(rows.front().size());
  return m;
}

TEST(HarvestField, TheStartAndCollectedCellsAreEnteredOnlyByAStepBack) {
  // A ring of plants round the start: 1 1 / 2 1 (start bottom left).
  HarvestField f(matrixOf({{1, 1}, {2, 1}}));
  ASSERT_EQ(f.plants(), 3);
  EXPECT_EQ(f.step({1, 1}), HarvestField::Step::Collected);
  EXPECT_EQ(f.step({1, 2}), HarvestField::Step::Collected);
  EXPECT_EQ(f.step({1, 1}), HarvestField::Step::SteppedBack);  // back onto a collected cell
  EXPECT_EQ(f.at(1, 2), HarvestField::kPlant);                 // its plant is back
  EXPECT_EQ(f.step({1, 2}), HarvestField::Step::Collected);
  EXPECT_EQ(f.step({2, 2}), HarvestField::Step::Collected);
  EXPECT_TRUE(f.complete());
  EXPECT_EQ(f.step({2, 1}), HarvestField::Step::None) << "the start is not the cell before";
  EXPECT_EQ(f.step({1, 2}), HarvestField::Step::SteppedBack);
  EXPECT_EQ(f.step({1, 1}), HarvestField::Step::SteppedBack);
  EXPECT_EQ(f.step({2, 1}), HarvestField::Step::SteppedBack) << "back onto the start";
  EXPECT_EQ(f.path().size(), 1u);
  EXPECT_EQ(f.step({2, 1}), HarvestField::Step::None);
  EXPECT_EQ(f.step({0, 1}), HarvestField::Step::None);
}

TEST(HarvestField, ALevelWithoutAStartOrPlantsSaysWhatItLacks) {
  EXPECT_EQ(HarvestField(LevelMatrix{}).problem(), "no field");
  EXPECT_EQ(HarvestField(matrixOf({{1, 0}, {0, 1}})).problem(), "no start cell");
  EXPECT_EQ(HarvestField(matrixOf({{2, 0}, {-1, 7}})).problem(), "no plants");
  EXPECT_EQ(HarvestField(matrixOf({{2, 1}})).problem(), "");
}

// A path through every plant by the field's own step rule (depth first, the cell with the
// fewest onward steps first), or false when there is none.
bool walkAll(HarvestField& field, std::vector<FieldCell>& steps) {
  if (field.complete()) return true;
  if (!stillWalkable(field)) return false;
  const FieldCell at = field.current();
  const FieldCell around[4] = {{at.row - 1, at.column},
                               {at.row + 1, at.column},
                               {at.row, at.column - 1},
                               {at.row, at.column + 1}};
  std::vector<std::pair<int, FieldCell>> options;
  for (const FieldCell& c : around) {
    if (field.at(c) != HarvestField::kPlant) continue;
    int onward = 0;
    for (const FieldCell& d : {FieldCell{c.row - 1, c.column}, FieldCell{c.row + 1, c.column},
                               FieldCell{c.row, c.column - 1}, FieldCell{c.row, c.column + 1}}) {
      onward += field.at(d) == HarvestField::kPlant ? 1 : 0;
    }
    options.push_back({onward, c});
  }
  std::stable_sort(options.begin(), options.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [onward, c] : options) {
    if (field.step(c) != HarvestField::Step::Collected) return false;
    steps.push_back(c);
    if (walkAll(field, steps)) return true;
    steps.pop_back();
    if (field.step(at) != HarvestField::Step::SteppedBack) return false;
  }
  return false;
}

TEST(HarvestLevels, EveryLevelOfTheFileIsWalkedThroughAllItsPlantsByTheMoveRules) {
  leecsv reader(leecsv::fileUnder(PIMKA_TEST_ASSET_DIR), nullptr);
  reader.csvread();
  ASSERT_EQ(leecsv::levelCount(reader.lines()), Harvest::kLevels);
  for (int n = 1; n <= Harvest::kLevels; ++n) {
    HarvestField field(leecsv::levelOf(reader.lines(), n));
    ASSERT_EQ(field.problem(), "") << "level " << n;
    std::vector<FieldCell> steps;
    EXPECT_TRUE(walkAll(field, steps)) << "level " << n << " cannot be walked";
    EXPECT_EQ(static_cast<int>(steps.size()), field.plants()) << "level " << n;
  }
}

}  // namespace
}  // namespace pimka::testing
