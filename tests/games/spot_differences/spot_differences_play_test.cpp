// Spot the differences played on the headless runtime: the whole road of a win from the menu's
// level page back to the menu, the touch rules (either copy counts, the second copy of a found
// difference does nothing, the first gives the wrong-tap response), the wrong-tap pulse on the
// touched half, the split of the objects, and leaving by the home button.
#include <algorithm>
#include <set>

#include "engine/display/embossed_text.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image_button.hpp"
#include "engine/tween/tween_manager.hpp"
#include "games/spot_differences/differences_layout.hpp"
#include "spot_differences_fixture.hpp"

namespace pimka::testing {
namespace {

using Side = SpotDifferences::Side;

// The level tile's number, whose colour tells done (CROSA) from not done (grey).
const pk::DisplayObject* tileNumber(const MenuScene::Tile& tile) {
  for (const auto& child : tile.group->children()) {
    if (child->textContent() && *child->textContent() == std::to_string(tile.level))
      return child.get();
  }
  return nullptr;
}

bool sameColour(pk::Color a, pk::Color b) {
  return std::abs(a.r - b.r) < 1e-3 && std::abs(a.g - b.g) < 1e-3 && std::abs(a.b - b.b) < 1e-3;
}

TEST_F(SpotDifferencesTest, AWholeLevelPaysTwoHundredHeartsMarksItDoneAndShowsItPinkOnTheMenu) {
  constexpr int kLevel = 7;
  start();
  SpotDifferences& d = openLevelFromMenu(kLevel);
  EXPECT_EQ(g().nEscena, kLevel);
  EXPECT_EQ(g().PREMIO, 0);
  const int balance = stored().value("numMonedas", -1);
  ASSERT_GE(balance, 0);
  EXPECT_EQ(stored()["VALORES2"][kLevel - 1], 0);
  EXPECT_EQ(*d.badgeText()->textContent(), "20");

  // Nineteen finds on the shown copies and one on an invisible copy.
  const int invisibleFind = d.order()[12];
  for (int k = 0; k < SpotDifferences::kDifferences; ++k) {
    const int id = d.order()[static_cast<size_t>(k)];
    tapCopy(id == invisibleFind ? other(shownSide(id)) : shownSide(id), id);
    EXPECT_EQ(d.found(), k + 1) << "find " << k + 1 << " (difference " << id << ")";
    if (k + 1 < SpotDifferences::kDifferences) {
      EXPECT_EQ(*d.badgeText()->textContent(), std::to_string(19 - k));
    }
  }
  EXPECT_EQ(g().PREMIO, 200);
  EXPECT_EQ(plays("mp3/estrellas2.mp3"), 20);
  EXPECT_EQ(d.rings().size(), 20u);
  for (const auto& r : d.rings()) EXPECT_EQ(r->parent(), d.picture(Side::Right));
  EXPECT_FALSE(d.playing());
  EXPECT_FALSE(d.badge()->visible);
  EXPECT_FALSE(d.hintPending());

  // The 500 ms before the win: touches change nothing.
  tapCopy(Side::Left, d.order()[0]);
  tap(480, 700);
  EXPECT_EQ(wrongSounds(), 0);
  EXPECT_EQ(g().PREMIO, 200);
  EXPECT_EQ(overlay(), "");
  ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 600));
  const double openedAt = now();

  // The win: sounds, the level done in memory and on disk, the payout through the celebration.
  EXPECT_EQ(plays("mp3/win6.mp3"), 1);
  EXPECT_EQ(plays("mp3/aplausos1.mp3"), 1);
  EXPECT_EQ(g().TablaSettings["VALORES2"][kLevel - 1], -1);
  EXPECT_EQ(stored()["VALORES2"][kLevel - 1], -1);
  EXPECT_EQ(stored()["VALORES2"][kLevel], 0);
  EXPECT_EQ(stored()["numMonedas"], balance + 200);

  // The menu 8000 ms after the celebration opened, the overlay long gone by then.
  advance(7900);
  EXPECT_EQ(scene(), "diferencias");
  EXPECT_EQ(overlay(), "");
  ASSERT_TRUE(runUntil([&] { return scene() == "intro"; }, 300));
  EXPECT_NEAR(now() - openedAt, 8000, 40);
  advance(3000);
  EXPECT_EQ(g().PREMIO, 0);
  EXPECT_EQ(g().numMonedas, balance + 200);
  const auto& page = menu()->pageTiles(2);
  for (const auto& tile : page) {
    const pk::DisplayObject* number = tileNumber(tile);
    ASSERT_NE(number, nullptr) << "level tile " << tile.level;
    EXPECT_EQ(sameColour(number->fill, g().CROSA), tile.level == kLevel)
        << "level tile " << tile.level;
  }
}

// Each find puts the smooth ring picture round its difference on the right picture: it springs
// in from twice its size and settles with its band at half the object's edge from the object's
// centre, on whichever copy the child tapped.
TEST_F(SpotDifferencesTest, EachFindIsRingedByTheRingPictureRoundItsDifference) {
  start();
  SpotDifferences& d = openLevel(9);
  const std::vector<int> found = {d.order()[0], d.order()[15], d.order()[3]};
  tapCopy(shownSide(found[0]), found[0]);
  tapCopy(other(shownSide(found[1])), found[1]);  // the invisible copy counts too
  tapCopy(shownSide(found[2]), found[2]);
  ASSERT_EQ(d.rings().size(), found.size());
  EXPECT_GT(d.rings().back()->xScale, 1.5f) << "the ring springs in from twice its size";
  advance(2000);
  for (size_t k = 0; k < found.size(); ++k) {
    const pk::Image& ring = *d.rings()[k];
    const pk::Image& object = *d.copy(Side::Right, found[k]);
    SCOPED_TRACE("difference " + std::to_string(found[k]));
    ASSERT_NE(ring.imagePath(), nullptr);
    EXPECT_EQ(*ring.imagePath(), difs::kRingImage);
    EXPECT_FALSE(ring.isPlaceholder());
    EXPECT_EQ(ring.parent(), d.picture(Side::Right));
    EXPECT_FLOAT_EQ(ring.xScale, 1.0f);
    const pk::Bounds r = ring.contentBounds(), o = object.contentBounds();
    EXPECT_NEAR((r.xMin + r.xMax) / 2, (o.xMin + o.xMax) / 2, 0.5);
    EXPECT_NEAR((r.yMin + r.yMax) / 2, (o.yMin + o.yMax) / 2, 0.5);
    const double band = (r.xMax - r.xMin) / 2 * 2 * difs::kRingRadius / difs::kRingPicture;
    EXPECT_NEAR(band, (o.xMax - o.xMin) / 2, 0.5);
  }
}

TEST_F(SpotDifferencesTest, HomeMidLevelPaysNothingAndLeavesTheLevelAsItWas) {
  start();
  SpotDifferences& d = openLevelFromMenu(3);
  const int balance = stored().value("numMonedas", -1);
  for (int k = 0; k < 3; ++k) tapCopy(shownSide(d.order()[k]), d.order()[k]);
  EXPECT_EQ(g().PREMIO, 30);
  tapAt(*d.homeButton());
  ASSERT_TRUE(runUntil([&] { return scene() == "intro"; }, 1000));
  advance(3000);
  EXPECT_EQ(g().PREMIO, 0);
  EXPECT_EQ(stored()["numMonedas"], balance);
  EXPECT_EQ(g().TablaSettings["VALORES2"], stored()["VALORES2"]);
  const nlohmann::json levels = stored()["VALORES2"];
  for (const auto& v : levels) EXPECT_EQ(v, 0);
  EXPECT_FALSE(d.hasView());
  EXPECT_FALSE(d.hintPending());
}

// The two ways of finding a difference, and what each copy does afterwards.
struct TouchCase {
  const char* name;
  bool onTheInvisibleCopy;
};

class SpotDifferencesTouch : public SpotDifferencesTest,
                             public ::testing::WithParamInterface<TouchCase> {};

TEST_P(SpotDifferencesTouch, TheFirstCopyCountsTheSecondDoesNothingTheTouchedOneIsAWrongTap) {
  start();
  SpotDifferences& d = openLevel(4);
  const int id = d.order()[5];
  const Side touched = GetParam().onTheInvisibleCopy ? other(shownSide(id)) : shownSide(id);
  const Side untouched = other(touched);

  tapCopy(touched, id);
  EXPECT_EQ(d.found(), 1);
  EXPECT_TRUE(d.tocada(id));
  EXPECT_EQ(g().PREMIO, 10);
  EXPECT_EQ(plays("mp3/estrellas2.mp3"), 1);
  EXPECT_EQ(wrongSounds(), 0);
  advance(200);

  // The other copy still takes the touch, and does nothing with it.
  tapCopy(untouched, id);
  EXPECT_EQ(d.found(), 1);
  EXPECT_EQ(g().PREMIO, 10);
  EXPECT_EQ(plays("mp3/estrellas2.mp3"), 1);
  EXPECT_EQ(wrongSounds(), 0);
  EXPECT_EQ(engine().tweens().countOf(d.picture(Side::Left)), 0);
  EXPECT_EQ(engine().tweens().countOf(d.picture(Side::Right)), 0);

  // The touched copy listens no more: the touch reaches the background, a wrong tap.
  tapCopy(touched, id);
  EXPECT_EQ(d.found(), 1);
  EXPECT_EQ(g().PREMIO, 10);
  EXPECT_EQ(wrongSounds(), 1);
  EXPECT_EQ(engine().tweens().countOf(d.picture(touched)), 1);
  EXPECT_EQ(engine().tweens().countOf(d.picture(untouched)), 0);
}

INSTANTIATE_TEST_SUITE_P(Finds, SpotDifferencesTouch,
                         ::testing::Values(TouchCase{"on_the_shown_copy", false},
                                           TouchCase{"on_the_invisible_copy", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Wrong taps in different places, and the picture that pulses.
struct WrongCase {
  const char* name;
  float x, y;  // canvas units on a 4:3 screen
  Side pulses;
  bool fromMiddle = false;  // x counts from the middle of the gap between the pictures
};

class SpotDifferencesWrongTap : public SpotDifferencesTest,
                                public ::testing::WithParamInterface<WrongCase> {};

TEST_P(SpotDifferencesWrongTap, PulsesThePictureOfTheTouchedHalfAndCostsNothing) {
  start(1024, 768);
  SpotDifferences& d = openLevel(1);
  WrongCase c = GetParam();
  if (c.fromMiddle) c.x += static_cast<float>(d.middle());
  const auto under = engine().input().dispatcher().candidatesAt({c.x, c.y});
  ASSERT_FALSE(under.empty());
  ASSERT_EQ(under.front(), d.background()) << "the point is not an empty spot";
  engine().input().pushTouch(pk::TouchPhase::Began, c.x, c.y, 0);
  engine().step();
  EXPECT_EQ(wrongSounds(), 1);
  EXPECT_EQ(d.found(), 0);
  EXPECT_EQ(g().PREMIO, 0);
  // The touched half jumps to 1.05 / 0.99 of its scale at once and springs back; the other
  // stays put.
  pk::Group* pulsing = d.picture(c.pulses);
  pk::Group* still = d.picture(other(c.pulses));
  const auto rest = static_cast<float>(d.pictureScale());
  EXPECT_EQ(engine().tweens().countOf(pulsing), 1);
  EXPECT_FLOAT_EQ(pulsing->xScale, rest * 1.05f / 0.99f);
  EXPECT_FLOAT_EQ(pulsing->yScale, rest * 1.05f / 0.99f);
  EXPECT_FLOAT_EQ(still->xScale, rest);
  engine().input().pushTouch(pk::TouchPhase::Ended, c.x, c.y, 0);
  engine().step();
  EXPECT_EQ(wrongSounds(), 1);  // only the beginning of a touch counts
  advance(200);
  EXPECT_FLOAT_EQ(pulsing->xScale, rest);
  EXPECT_EQ(engine().tweens().countOf(pulsing), 0);
  EXPECT_FALSE(d.hintPending());  // a wrong tap starts no hint
}

INSTANTIATE_TEST_SUITE_P(
    Places, SpotDifferencesWrongTap,
    ::testing::Values(WrongCase{"left_picture_sky", 150, 340, Side::Left},
                      WrongCase{"right_picture_sky", 640, 340, Side::Right},
                      WrongCase{"the_badge", 945, 20, Side::Right},
                      WrongCase{"the_gap_between_the_pictures", -1, 360, Side::Left, true},
                      WrongCase{"just_right_of_the_middle", 1, 360, Side::Right, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpotDifferencesTest, EachStartSplitsTheObjectsAfreshTenOnEachSideEachShownOnce) {
  start();
  SpotDifferences& d = openLevel(9);
  std::vector<std::vector<int>> orders;
  for (int round = 0; round < 3; ++round) {
    if (round > 0) d.nuevaPartida();
    int left = 0, right = 0;
    for (int id = SpotDifferences::kFirstId; id <= SpotDifferences::kLastId; ++id) {
      const float a = d.copy(Side::Left, id)->alpha, b = d.copy(Side::Right, id)->alpha;
      EXPECT_TRUE((a == 1.0f && b == 0.01f) || (a == 0.01f && b == 1.0f)) << "difference " << id;
      (a == 1.0f ? left : right)++;
      EXPECT_FALSE(d.tocada(id));
    }
    EXPECT_EQ(left, 10);
    EXPECT_EQ(right, 10);
    std::vector<int> sorted = d.order();
    std::sort(sorted.begin(), sorted.end());
    for (int k = 0; k < 20; ++k) EXPECT_EQ(sorted[static_cast<size_t>(k)], k + 2);
    for (size_t k = 0; k < 10; ++k) EXPECT_EQ(d.copy(Side::Left, d.order()[k])->alpha, 1.0f);
    EXPECT_EQ(d.found(), 0);
    EXPECT_EQ(*d.badgeText()->textContent(), "20");
    orders.push_back(d.order());
  }
  EXPECT_NE(orders[0], orders[1]);
  EXPECT_NE(orders[1], orders[2]);
}

}  // namespace
}  // namespace pimka::testing
