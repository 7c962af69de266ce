// The particle emitters: where particles start and end (whole numbers, truncated bounds, both
// included), the one out-quad flight and the removal at its end, the pop rules of balloons and
// bubbles, particles in a group removed early, and the seeding of the generator at first use.
#include "frame/emitter.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/tween/tween_manager.hpp"
#include "frame_fixture.hpp"

namespace pimka::testing {
namespace {

class EmitterTest : public FrameTest {
 protected:
  void SetUp() override {
    start();
    layer = engine().display().newGroup(engine().stage().scenes());
  }
  std::shared_ptr<pk::Image> emitOne(const Emitter& e, double x, double y,
                                     const std::string& image = "brillo1.png") {
    return emit(app(), e, *layer, x, y, image);
  }
  std::shared_ptr<pk::Group> layer;
};

TEST_F(EmitterTest, CreateEmitterTakesTheSevenNumbersInOrderDurationLast) {
  const Emitter plain = emitter::createEmitter(1, 2, 3, 4, 5, 6, 7);
  EXPECT_EQ(plain.kind, EmitterKind::Plain);
  EXPECT_EQ(plain.radiusRange, 1);
  EXPECT_EQ(plain.particleRotation, 2);
  EXPECT_EQ(plain.initScale, 3);
  EXPECT_EQ(plain.endScale, 4);
  EXPECT_EQ(plain.initAlpha, 5);
  EXPECT_EQ(plain.endAlpha, 6);
  EXPECT_EQ(plain.particleDuration, 7);
  EXPECT_EQ(emitterglobos::createEmitter(1, 2, 3, 4, 5, 6, 7).kind, EmitterKind::Balloon);
  EXPECT_EQ(emitterpompas::createEmitter(1, 2, 3, 4, 5, 6, 7).kind, EmitterKind::Bubble);
}

TEST_F(EmitterTest, RadiusZeroKeepsEveryParticleOnTheTruncatedPoint) {
  const Emitter e = emitter::createEmitter(0, 90, 1, 2, 1, 0, 1000);
  struct Case {
    double x, y;
    float wantX, wantY;
  };
  for (const Case c : {Case{123.9, 45.6, 123, 45}, Case{-30.7, 700.2, -30, 700},
                       Case{0.4, -0.9, 0, 0}, Case{480, 360, 480, 360}}) {
    SCOPED_TRACE(::testing::Message() << "emit at " << c.x << ", " << c.y);
    std::vector<std::shared_ptr<pk::Image>> particles;
    for (int i = 0; i < 20; ++i) particles.push_back(emitOne(e, c.x, c.y));
    for (int step = 0; step < 4; ++step) {
      for (const auto& p : particles) {
        EXPECT_EQ(p->x, c.wantX);
        EXPECT_EQ(p->y, c.wantY);
      }
      advance(300);  // through the flight and past its end
    }
  }
}

TEST_F(EmitterTest, RotationOneEndsEveryParticleAtExactlyOneDegree) {
  const Emitter e = emitter::createEmitter(50, 1, 1, 1, 1, 1, 400);
  std::vector<std::shared_ptr<pk::Image>> particles;
  for (int i = 0; i < 30; ++i) particles.push_back(emitOne(e, 300, 300));
  advance(450);
  for (const auto& p : particles) {
    EXPECT_EQ(p->rotation, 1.0f);
    EXPECT_TRUE(p->removed());
  }
}

// Bounds of the start (r/4) and end (r) draws, each truncated toward zero and both included:
// over many emits every drawn point is whole, inside the bounds, and both bounds come up.
TEST_F(EmitterTest, FractionalPointsGiveWholeNumbersBetweenTruncatedBounds) {
  struct Case {
    double x, y, r;
  };
  for (const Case c : {Case{10.7, -5.3, 8}, Case{-100.5, 200.99, 12}, Case{0.5, 0.5, 4}}) {
    SCOPED_TRACE(::testing::Message() << "emit at " << c.x << ", " << c.y << " r " << c.r);
    const Emitter e = emitter::createEmitter(c.r, 10, 1, 1, 1, 1, 100);
    const double sx0 = std::trunc(c.x - c.r / 4), sx1 = std::trunc(c.x + c.r / 4);
    const double sy0 = std::trunc(c.y - c.r / 4), sy1 = std::trunc(c.y + c.r / 4);
    const double ex0 = std::trunc(c.x - c.r), ex1 = std::trunc(c.x + c.r);
    double minSx = 1e9, maxSx = -1e9, minSy = 1e9, maxSy = -1e9;
    double minEx = 1e9, maxEx = -1e9;
    std::vector<std::shared_ptr<pk::Image>> particles;
    for (int i = 0; i < 600; ++i) {
      auto p = emitOne(e, c.x, c.y);
      EXPECT_EQ(p->x, std::trunc(p->x));
      EXPECT_EQ(p->y, std::trunc(p->y));
      minSx = std::min<double>(minSx, p->x);
      maxSx = std::max<double>(maxSx, p->x);
      minSy = std::min<double>(minSy, p->y);
      maxSy = std::max<double>(maxSy, p->y);
      particles.push_back(p);
    }
    EXPECT_EQ(minSx, sx0);
    EXPECT_EQ(maxSx, sx1);
    EXPECT_EQ(minSy, sy0);
    EXPECT_EQ(maxSy, sy1);
    advance(150);
    for (const auto& p : particles) {
      EXPECT_EQ(p->x, std::trunc(p->x));
      EXPECT_EQ(p->y, std::trunc(p->y));
      minEx = std::min<double>(minEx, p->x);
      maxEx = std::max<double>(maxEx, p->x);
    }
    EXPECT_EQ(minEx, ex0);
    EXPECT_EQ(maxEx, ex1);
  }
}

TEST_F(EmitterTest, OneOutQuadFlightToTheEndValuesThenTheParticleIsGone) {
  const Emitter e = emitter::createEmitter(200, 90, 0.5, 2.5, 0.8, 0.2, 1000);
  auto p = emitOne(e, 480, 360);
  ASSERT_EQ(p->parent(), layer.get());
  EXPECT_FLOAT_EQ(p->xScale, 0.5f);
  EXPECT_FLOAT_EQ(p->yScale, 0.5f);
  EXPECT_FLOAT_EQ(p->alpha, 0.8f);
  const float x0 = p->x, y0 = p->y;
  frames(30);  // half the flight: out-quad has covered three quarters of the way
  const float xHalf = p->x, yHalf = p->y, scaleHalf = p->xScale, alphaHalf = p->alpha;
  EXPECT_FLOAT_EQ(scaleHalf, 0.5f + 2.0f * 0.75f);
  EXPECT_NEAR(alphaHalf, 0.8f - 0.6f * 0.75f, 1e-5);
  EXPECT_EQ(engine().tweens().countOf(p.get()), 1);
  frames(30);
  EXPECT_TRUE(p->removed());
  EXPECT_EQ(layer->numChildren(), 0);
  EXPECT_FLOAT_EQ(p->xScale, 2.5f);
  EXPECT_FLOAT_EQ(p->alpha, 0.2f);
  EXPECT_GE(p->rotation, 1.0f);
  EXPECT_LE(p->rotation, 90.0f);
  EXPECT_NEAR(xHalf, x0 + (p->x - x0) * 0.75f, 1e-3);
  EXPECT_NEAR(yHalf, y0 + (p->y - y0) * 0.75f, 1e-3);
}

TEST_F(EmitterTest, EmitIntoAGroupRemovedLaterLeavesNothingBehind) {
  const int before = engine().tweens().count();
  const Emitter bubbles = emitterpompas::createEmitter(100, 30, 1, 1, 1, 1, 2000);
  std::vector<std::shared_ptr<pk::Image>> particles;
  for (int i = 0; i < 25; ++i)
    particles.push_back(emitOne(bubbles, 480, 360, "celebration/pomp.png"));
  EXPECT_EQ(engine().tweens().count(), before + 25);
  frames(10);
  layer->removeSelf();
  frames(2);
  EXPECT_EQ(engine().tweens().count(), before);
  for (const auto& p : particles) {
    EXPECT_TRUE(p->removed());
    EXPECT_EQ(engine().tweens().countOf(p.get()), 0);
  }
  // Nothing under the finger any more, and the flight's end never comes back to them.
  EXPECT_TRUE(engine().input().dispatcher().candidatesAt({480, 360}).empty());
  advance(2500);
  EXPECT_EQ(engine().tweens().count(), before);
}

// A catcher under the particles hears whatever falls through them.
class PopTest : public EmitterTest, public ::testing::WithParamInterface<EmitterKind> {
 protected:
  void SetUp() override {
    EmitterTest::SetUp();
    catcher = engine().display().newRect(engine().stage().scenes(), 480, 360, 960, 720);
    catcher->toBack();
    catcher->touchListener = [this](pk::TouchEvent& e) {
      heard.push_back(e.phase);
      return true;
    };
    layer->toFront();
    g().SoundOn = false;  // pops are heard whatever the switch says
  }
  Emitter record() const {
    return GetParam() == EmitterKind::Balloon
               ? emitterglobos::createEmitter(0, 10, 1, 1, 1, 1, 5000)
               : emitterpompas::createEmitter(0, 10, 1, 1, 1, 1, 5000);
  }
  std::string popSound() const {
    return GetParam() == EmitterKind::Balloon ? kBalloonPopSound : kBubblePopSound;
  }
  std::shared_ptr<pk::Rect> catcher;
  std::vector<pk::TouchPhase> heard;
};

TEST_P(PopTest, ATouchEndingOverItPopsItWhereverItBegan) {
  auto p = emitOne(record(), 300, 300);  // a 128 x 96 placeholder around (300, 300)
  touch(700, 600, 305, 298);
  EXPECT_FALSE(p->visible);
  EXPECT_FALSE(p->touchListener);
  EXPECT_EQ(plays(popSound()), 1);
  // The began and moved phases reached the catcher; the ended phase stopped at the particle.
  EXPECT_EQ(heard, (std::vector{pk::TouchPhase::Began, pk::TouchPhase::Moved}));
}

TEST_P(PopTest, ATouchThatBeganOnItAndEndsElsewhereLeavesIt) {
  auto p = emitOne(record(), 300, 300);
  touch(300, 300, 700, 600);
  EXPECT_TRUE(p->visible);
  EXPECT_TRUE(p->touchListener);
  EXPECT_EQ(plays(popSound()), 0);
  // It consumed the phase that began on it; the later ones, away from it, fell through.
  EXPECT_EQ(heard, (std::vector{pk::TouchPhase::Moved, pk::TouchPhase::Ended}));
}

TEST_P(PopTest, APoppedParticleTakesNoFurtherTouchesAndFliesOnUnseen) {
  auto p = emitOne(record(), 300, 300);
  tap(300, 300);
  ASSERT_FALSE(p->visible);
  heard.clear();
  tap(300, 300);
  EXPECT_EQ(heard,
            (std::vector{pk::TouchPhase::Began, pk::TouchPhase::Moved, pk::TouchPhase::Ended}));
  EXPECT_EQ(plays(popSound()), 1);
  EXPECT_FALSE(p->removed());
  advance(5100);
  EXPECT_TRUE(p->removed());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PopTest,
                         ::testing::Values(EmitterKind::Balloon, EmitterKind::Bubble),
                         [](const auto& info) {
                           return info.param == EmitterKind::Balloon ? "Balloon" : "Bubble";
                         });

TEST_F(EmitterTest, PlainParticlesTakeNoTouches) {
  auto p = emitOne(emitter::createEmitter(0, 10, 1, 1, 1, 1, 5000), 300, 300);
  EXPECT_FALSE(p->touchListener);
  EXPECT_TRUE(engine().input().dispatcher().candidatesAt({300, 300}).empty());
}

// The first emit of each kind seeds the generator from the clock in seconds (virtual here)
// mixed with the run's seed: its draws are those of a generator seeded so; a second emit of
// that kind does not seed again.
TEST_F(EmitterTest, EachKindSeedsTheGeneratorFromTheClockOnItsFirstUse) {
  struct Use {
    Emitter record;
    double atMs;
  };
  const Use uses[] = {{emitter::createEmitter(40, 100, 1, 1, 1, 1, 100), 2500},
                      {emitterglobos::createEmitter(40, 100, 1, 1, 1, 1, 100), 4100},
                      {emitterpompas::createEmitter(40, 100, 1, 1, 1, 1, 100), 7990}};
  for (const Use& use : uses) {
    SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(use.record.kind));
    advanceTo(use.atMs);
    const auto seconds = static_cast<uint64_t>(std::floor(now() / 1000));
    pk::Random expected(emitterSeed(seconds, engine().config().seed));
    auto first = emitOne(use.record, 480, 360);
    EXPECT_EQ(first->x, static_cast<float>(expected.between(470, 490)));
    EXPECT_EQ(first->y, static_cast<float>(expected.between(350, 370)));
    // The second emit goes on from there.
    expected.between(440, 520);
    expected.between(320, 400);
    expected.between(1, 100);
    auto second = emitOne(use.record, 480, 360);
    EXPECT_EQ(second->x, static_cast<float>(expected.between(470, 490)));
    EXPECT_EQ(second->y, static_cast<float>(expected.between(350, 370)));
  }
}

// One seed repeats one run; another seed draws other particles after the first too.
TEST_F(EmitterTest, AFreshRunSeedsAgainOnFirstUseFromTheClockAndItsSeed) {
  const Emitter e = emitter::createEmitter(400, 100, 1, 1, 1, 1, 100);
  auto draws = [&](uint64_t seed) {
    start(1280, 720, seed);
    layer = engine().display().newGroup(engine().stage().scenes());
    advanceTo(3000);
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i) xs.push_back(emitOne(e, 480, 360)->x);
    return xs;
  };
  const std::vector<float> first = draws(99);
  EXPECT_EQ(draws(99), first) << "the same seed, the same particles";
  EXPECT_NE(draws(100), first) << "another seed, other particles";
  EXPECT_NE(emitterSeed(3, 99), emitterSeed(3, 100));
  EXPECT_EQ(emitterSeed(3, std::nullopt), 3u) << "no seed given: the clock alone";
}

}  // namespace
}  // namespace pimka::testing
