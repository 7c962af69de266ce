// The skeleton runtime against a fixture whose world transforms are known: setup pose, keys at
// exact times (linear, stepped, curved), attachment switches, the y-up to y-down placing of the
// images, the scale factor, looping and queued animations, and bad files.
#include "engine/skeleton/skeleton.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "engine/display/image.hpp"
#include "engine/render/image_data.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "skeleton_fixture.hpp"

namespace pk::skeleton {
namespace {

using testing::kFixture;

std::shared_ptr<SkeletonData> fixture(float scale = 1) {
  std::string error;
  auto d = SkeletonData::parse(kFixture, scale, &error);
  EXPECT_NE(d, nullptr) << error;
  return d;
}

// An image factory that counts its calls and names each image after its attachment.
struct Factory {
  std::vector<std::string> asked;
  Skeleton::ImageFactory fn() {
    return [this](const RegionAttachment& r) {
      asked.push_back(r.name);
      return std::make_shared<Image>(std::make_shared<ImageData>(r.name, nullptr), 1.0f, 1.0f);
    };
  }
};

Image* shownImage(Skeleton& s, int slot) {
  auto* holder = static_cast<Group*>(s.group()->child(slot));
  for (auto& c : holder->children())
    if (c->visible) return static_cast<Image*>(c.get());
  return nullptr;
}

constexpr float kEps = 1e-3f;

TEST(Skeleton, SetupPoseWorldTransforms) {
  Skeleton s(fixture(), {});
  s.updateWorldTransform();
  const BoneState& arm = *s.findBone("arm");
  EXPECT_NEAR(arm.worldX, 10, kEps);
  EXPECT_NEAR(arm.worldY, 0, kEps);
  // A quarter turn: the bone's x axis points up.
  EXPECT_NEAR(arm.a, 0, kEps);
  EXPECT_NEAR(arm.c, 1, kEps);
  const BoneState& hand = *s.findBone("hand");
  EXPECT_NEAR(hand.worldX, 10, kEps);
  EXPECT_NEAR(hand.worldY, 20, kEps);
  const BoneState& big = *s.findBone("big");
  EXPECT_NEAR(big.a, 2, kEps);
  EXPECT_NEAR(big.d, 0.5f, kEps);
  const Vec2 p = s.boneToWorld(s.data()->findBone("hand"), {5, 0});
  EXPECT_NEAR(p.x, 10, kEps);
  EXPECT_NEAR(p.y, 25, kEps);
}

TEST(Skeleton, ImagesArePlacedMirroredIntoYDown) {
  Factory f;
  Skeleton s(fixture(), f.fn());
  s.updateWorldTransform();
  // The palm: 5 units along the hand, whose axis points up: (10, 25) y-up, (10, -25) y-down,
  // turned a quarter turn counter-clockwise, which is -90 degrees on the screen.
  Image* palm = shownImage(s, 1);
  ASSERT_NE(palm, nullptr);
  EXPECT_NEAR(palm->x, 10, kEps);
  EXPECT_NEAR(palm->y, -25, kEps);
  EXPECT_NEAR(palm->rotation, -90, kEps);
  EXPECT_NEAR(palm->xScale, 1, kEps);
  EXPECT_NEAR(palm->yScale, 1, kEps);
  EXPECT_FLOAT_EQ(palm->naturalWidth(), 10);
  EXPECT_FLOAT_EQ(palm->naturalHeight(), 4);
  EXPECT_NEAR(palm->fill.r, 1, kEps);
  EXPECT_NEAR(palm->fill.g, 0, kEps);
  EXPECT_NEAR(palm->fill.a, 128 / 255.0f, kEps);
  Image* torso = shownImage(s, 0);
  ASSERT_NE(torso, nullptr);
  EXPECT_NEAR(torso->y, -10, kEps);
  EXPECT_NEAR(torso->rotation, 0, kEps);
  // The hat slot shows nothing, so nothing was asked for it.
  EXPECT_EQ(shownImage(s, 2), nullptr);
  EXPECT_EQ(f.asked, (std::vector<std::string>{"torso", "open"}));
}

TEST(Skeleton, ScaleFactorAppliesToPositionsSizesAndTranslations) {
  Factory f;
  auto d = fixture(0.5f);
  Skeleton s(d, f.fn());
  s.updateWorldTransform();
  EXPECT_NEAR(s.findBone("hand")->worldY, 10, kEps);
  EXPECT_FLOAT_EQ(shownImage(s, 1)->naturalWidth(), 5);
  AnimationState st(d);
  ASSERT_TRUE(st.setAnimation(0, "hop", false));
  st.update(1);
  st.apply(s);
  s.updateWorldTransform();
  EXPECT_NEAR(s.findBone("root")->worldX, 5, kEps);
  EXPECT_NEAR(s.findBone("root")->worldY, 2, kEps);
}

// One animation at one time, and where a bone must then be.
struct KeyCase {
  const char* animation;
  float time;
  const char* bone;
  float worldX, worldY;
};

class SkeletonKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SkeletonKeys, BoneLandsWhereTheKeysSay) {
  const KeyCase& c = GetParam();
  auto d = fixture();
  Skeleton s(d, {});
  AnimationState st(d);
  ASSERT_TRUE(st.setAnimation(0, c.animation, false));
  st.update(c.time);
  st.apply(s);
  s.updateWorldTransform();
  const BoneState& b = *s.findBone(c.bone);
  EXPECT_NEAR(b.worldX, c.worldX, kEps) << c.animation << " at " << c.time;
  EXPECT_NEAR(b.worldY, c.worldY, kEps) << c.animation << " at " << c.time;
}

const float kHalfTurn = 20 * std::cos(135 * 3.14159265f / 180);  // the hand at 45 deg more
INSTANTIATE_TEST_SUITE_P(
    Curves, SkeletonKeys,
    ::testing::Values(
        // Linear rotate: half-way the arm has turned 45 degrees further.
        KeyCase{"lift", 0.5f, "hand", 10 + kHalfTurn, -kHalfTurn},
        KeyCase{"lift", 1.0f, "hand", -10, 0},
        KeyCase{"lift", 5.0f, "hand", -10, 0},  // a one-shot holds its last key
        // Stepped: the first key's value until the next key's time, then the next.
        KeyCase{"hop", 0.99f, "root", 0, 0}, KeyCase{"hop", 1.0f, "root", 10, 4},
        // A curve whose time handles are a third apart and whose value handles stay at the
        // start value is exactly value = start + span * f^3.
        KeyCase{"ease", 1.0f, "root", 10, 0}, KeyCase{"ease", 1.5f, "root", 80 * 0.421875f, 0},
        KeyCase{"ease", 2.0f, "root", 80, 0}));

TEST(SkeletonCurve, BezierValues) {
  Curve linearLike{Curve::Kind::Bezier, 1 / 3.0f, 1 / 3.0f, 2 / 3.0f, 2 / 3.0f};
  for (float t : {0.1f, 0.37f, 0.5f, 0.9f}) EXPECT_NEAR(linearLike.apply(t), t, 1e-4f);
  Curve easeInOut{Curve::Kind::Bezier, 0.42f, 0, 0.58f, 1};
  EXPECT_NEAR(easeInOut.apply(0.5f), 0.5f, 1e-4f);
  EXPECT_LT(easeInOut.apply(0.2f), 0.2f);
  EXPECT_GT(easeInOut.apply(0.8f), 0.8f);
  EXPECT_EQ(easeInOut.apply(0), 0);
  EXPECT_EQ(easeInOut.apply(1), 1);
}

TEST(Skeleton, ScaleKeysMultiplyTheSetupScale) {
  auto d = fixture();
  Skeleton s(d, {});
  AnimationState st(d);
  st.setAnimation(0, "grow", false);
  st.update(0.5f);
  st.apply(s);
  s.updateWorldTransform();
  EXPECT_NEAR(s.findBone("big")->a, 2 * 2, kEps);
  EXPECT_NEAR(s.findBone("big")->d, 0.5f * 1.5f, kEps);
}

TEST(Skeleton, AttachmentKeysSwitchImagesMadeOnceEach) {
  Factory f;
  auto d = fixture();
  Skeleton s(d, f.fn());
  AnimationState st(d);
  st.setAnimation(0, "grab", false);
  auto at = [&](float dt) {
    st.update(dt);
    st.apply(s);
    s.updateWorldTransform();
    Image* img = shownImage(s, 1);
    return img ? f.asked.size() : 0u;
  };
  EXPECT_GT(at(0.25f), 0u);
  EXPECT_EQ(f.asked.back(), "open");
  at(0.3f);  // 0.55: the fist
  EXPECT_EQ(f.asked.back(), "fist");
  Image* fist = shownImage(s, 1);
  ASSERT_NE(fist, nullptr);
  // The hand's quarter turn plus the fist's own: upside down.
  EXPECT_NEAR(std::cos(fist->rotation * 3.14159265f / 180), -1, kEps);
  EXPECT_EQ(at(0.25f), 0u);  // 0.8: nothing shown
  st.setAnimation(0, "grab", false);
  at(0.3f);  // the open hand again, not made again
  EXPECT_EQ(f.asked, (std::vector<std::string>{"torso", "open", "fist"}));
  EXPECT_EQ(s.imagesMade(), 3);
  s.setToSetupPose();
  EXPECT_EQ(s.slots()[1].attachment, "open");
}

TEST(AnimationState, LoopsWrapAndOneShotsHold) {
  auto d = fixture();
  Skeleton s(d, {});
  AnimationState st(d);
  st.setAnimation(0, "lift", true);
  st.update(2.5f);
  st.apply(s);
  s.updateWorldTransform();
  EXPECT_NEAR(s.findBone("hand")->worldX, 10 + kHalfTurn, kEps);
  EXPECT_FALSE(st.setAnimation(0, "nosuch", true));
  EXPECT_EQ(st.current()->animation->name, "lift");
  EXPECT_FALSE(st.setAnimation(1, "lift", true));  // only track 0
}

TEST(AnimationState, QueuedEntryStartsWhenAOneShotEndsWithTheTimeCarriedOver) {
  auto d = fixture();
  AnimationState st(d);
  st.setAnimation(0, "wave", false);  // 0.5 s
  st.addAnimation(0, "lift", true);
  st.update(0.4f);
  EXPECT_EQ(st.current()->animation->name, "wave");
  st.update(0.35f);
  ASSERT_EQ(st.current()->animation->name, "lift");
  EXPECT_NEAR(st.current()->time, 0.25f, kEps);
  EXPECT_TRUE(st.current()->loop);
  EXPECT_EQ(st.queued(), 0u);
}

TEST(AnimationState, QueuedEntryAfterALoopStartsAtTheEndOfItsPass) {
  auto d = fixture();
  AnimationState st(d);
  st.setAnimation(0, "lift", true);  // 1 s loop
  st.update(1.4f);                   // in its second pass
  st.addAnimation(0, "wave", false);
  st.update(0.5f);  // 1.9: still the loop
  EXPECT_EQ(st.current()->animation->name, "lift");
  st.update(0.2f);  // 2.1: the pass ended at 2.0
  EXPECT_EQ(st.current()->animation->name, "wave");
  EXPECT_NEAR(st.current()->time, 0.1f, kEps);
}

TEST(AnimationState, ALongStepRunsThroughSeveralQueuedEntries) {
  auto d = fixture();
  AnimationState st(d);
  st.setAnimation(0, "wave", false);  // 0.5
  st.addAnimation(0, "wave", false);  // 0.5
  st.addAnimation(0, "hop", false);   // 1
  st.update(1.2f);
  EXPECT_EQ(st.current()->animation->name, "hop");
  EXPECT_NEAR(st.current()->time, 0.2f, kEps);
}

TEST(AnimationState, PlaybackSpeedAndBadSteps) {
  auto d = fixture();
  AnimationState st(d);
  st.setAnimation(0, "lift", true);
  st.timeScale = 2;
  st.update(0.25f);
  EXPECT_NEAR(st.current()->time, 0.5f, kEps);
  st.update(std::nanf(""));
  st.update(-1);
  EXPECT_NEAR(st.current()->time, 0.5f, kEps);
  st.clearTrack(0);
  EXPECT_EQ(st.current(), nullptr);
  st.addAnimation(0, "hop", false);  // an empty track starts the entry at once
  EXPECT_EQ(st.current()->animation->name, "hop");
}

// A damaged file and what the reason must mention.
struct BadCase {
  const char* what;
  std::string json;
  const char* reason;
};

class SkeletonBadData : public ::testing::TestWithParam<BadCase> {};

TEST_P(SkeletonBadData, GivesAReasonAndNoData) {
  std::string error;
  EXPECT_EQ(SkeletonData::parse(GetParam().json, 1, &error), nullptr) << GetParam().what;
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  // An empty character comes of it, and every operation on it is harmless.
  Skeleton s(nullptr, {});
  s.setToSetupPose();
  s.updateWorldTransform();
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(s.group()->numChildren(), 0);
  AnimationState st(nullptr);
  EXPECT_FALSE(st.setAnimation(0, "zp4", true));
  st.update(1);
  st.apply(s);
}

const std::string kBones = R"("bones": [{"name": "root"}, {"name": "a", "parent": "root"}])";

INSTANTIATE_TEST_SUITE_P(
    Faults, SkeletonBadData,
    ::testing::Values(
        BadCase{"missing parent", R"({"bones": [{"name": "root"}, {"name": "a", "parent": "x"}]})",
                "parent \"x\""},
        BadCase{"cycle", R"({"bones": [{"name": "root"}, {"name": "a", "parent": "b"},
                                       {"name": "b", "parent": "a"}]})",
                "not defined before"},
        BadCase{"own parent", R"({"bones": [{"name": "root"}, {"name": "a", "parent": "a"}]})",
                "not defined before"},
        BadCase{"two roots", R"({"bones": [{"name": "root"}, {"name": "b"}]})", "no parent"},
        BadCase{"no bones", R"({"bones": []})", "no bones"},
        BadCase{"slot on unknown bone",
                "{" + kBones + R"(, "slots": [{"name": "s", "bone": "q"}]})", "no such bone"},
        BadCase{"unknown setup attachment",
                "{" + kBones + R"(, "slots": [{"name": "s", "bone": "a", "attachment": "hat"}]})",
                "unknown attachment \"hat\""},
        BadCase{"unknown attachment in a key",
                "{" + kBones + R"(, "slots": [{"name": "s", "bone": "a"}],
                  "animations": {"x": {"slots": {"s": {"attachment": [{"name": "wig"}]}}}}})",
                "unknown attachment \"wig\""},
        BadCase{"beyond any number", R"({"bones": [{"name": "root", "x": 1e999}]})",
                "not valid JSON"},
        BadCase{"absurd number", R"({"bones": [{"name": "root", "x": 1e12}]})",
                "not a finite number"},
        BadCase{"string for number", R"({"bones": [{"name": "root", "rotation": "ten"}]})",
                "not a number"},
        BadCase{"keys out of order",
                "{" + kBones + R"(, "animations": {"x": {"bones": {"a": {"rotate": [
                  {"time": 1, "angle": 0}, {"time": 0.5, "angle": 1}]}}}}})",
                "out of time order"},
        BadCase{"bad curve", "{" + kBones + R"(, "animations": {"x": {"bones": {"a": {"rotate": [
                  {"time": 0, "curve": "wobbly"}]}}}}})",
                "unknown curve"},
        BadCase{"truncated", kFixture.substr(0, kFixture.size() / 2), "not valid JSON"},
        BadCase{"not an object", "[1, 2, 3]", "not a JSON object"},
        BadCase{"nested without end",
                R"({"bones": [{"name": "root"}], "animations": {"x": {"bones": {"root": {"rotate": [
                  {"curve": )" +
                    std::string(5000, '[') + std::string(5000, ']') + "}]}}}}}",
                "nests too deep"}));

// Random damage to a good file: whatever comes of it, the loader either refuses it with a
// reason or gives data that poses and plays without fault (the sanitizer build watches).
TEST(SkeletonData, SurvivesRandomDamage) {
  std::mt19937 rng(1234);
  const std::string good = kFixture;
  const std::string alphabet = "{}[]\",:0123456789.-eE nulltrue\\";
  int refused = 0, accepted = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text = good;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const size_t at = rng() % text.size();
      switch (rng() % 4) {
        case 0:
          text[at] = alphabet[rng() % alphabet.size()];
          break;
        case 1:
          text.erase(at, 1 + rng() % 12);
          break;
        case 2:
          text.insert(at, 1, alphabet[rng() % alphabet.size()]);
          break;
        default:
          text.resize(at);
          break;
      }
    }
    std::string error;
    auto d = SkeletonData::parse(text, 0.7f, &error);
    if (!d) {
      EXPECT_FALSE(error.empty());
      ++refused;
      continue;
    }
    ++accepted;
    Factory f;
    Skeleton s(d, f.fn());
    AnimationState st(d);
    for (const auto& a : d->animations) {
      st.setAnimation(0, a.name, true);
      st.update(0.3f);
      st.apply(s);
      s.updateWorldTransform();
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace pk::skeleton
