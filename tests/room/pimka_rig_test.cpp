// Pimka's room skeleton as the game loads it: the one-shots start from and end in her rest
// pose (the room plays them without mixing), the idle loop ends where it starts, nothing flies
// off at any moment, and a sheet of every animation at six moments is drawn by the real
// runtime into the build folder (contact-sheets/zp-animations.png) for the eye.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/console.hpp"
#include "engine/display/display.hpp"
#include "engine/render/assets.hpp"
#include "engine/render/renderer.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "room/worn_items.hpp"
#include "room_fixture.hpp"

namespace pimka::testing {
namespace {

namespace sk = pk::skeleton;

class PimkaRig : public RoomTest {
 protected:
  void SetUp() override {
    start(Screen{"sheet", 1920, 1440});
    data_ = sk::SkeletonData::load(engine().assets().root(), "zp/zp.json",
                                   RoomScene::kSkeletonScale, engine().console());
    ASSERT_NE(data_, nullptr);
  }
  std::unique_ptr<sk::Skeleton> make(const WornItems& worn = {}) {
    pk::Display& d = engine().display();
    return std::make_unique<sk::Skeleton>(data_, [&d, worn](const sk::RegionAttachment& a) {
      return d.newImage(nullptr, worn.imagePath(a.name));
    });
  }
  // The skeleton posed as `name` is at `t` (played once, from the setup pose).
  void pose(sk::Skeleton& s, const std::string& name, float t) {
    s.setToSetupPose();
    sk::applyAnimation(*data_, *data_->findAnimation(name), t, false, s);
    s.updateWorldTransform();
  }
  std::shared_ptr<sk::SkeletonData> data_;
};

void expectSamePose(const sk::Skeleton& a, const sk::Skeleton& b, const std::string& what) {
  for (size_t i = 0; i < a.bones().size(); ++i) {
    const auto &p = a.bones()[i], &q = b.bones()[i];
    const std::string bone = a.data()->bones[i].name;
    EXPECT_NEAR(p.worldX, q.worldX, 0.05) << what << " " << bone;
    EXPECT_NEAR(p.worldY, q.worldY, 0.05) << what << " " << bone;
    EXPECT_NEAR(p.a, q.a, 1e-3) << what << " " << bone;
    EXPECT_NEAR(p.d, q.d, 1e-3) << what << " " << bone;
  }
  for (size_t i = 0; i < a.data()->slots.size(); ++i)
    EXPECT_EQ(const_cast<sk::Skeleton&>(a).slots()[i].attachment,
              const_cast<sk::Skeleton&>(b).slots()[i].attachment)
        << what << " slot " << a.data()->slots[i].name;
}

TEST_F(PimkaRig, OneShotsStartAndEndInTheRestPoseAndTheIdleLoopCloses) {
  auto rest = make();
  rest->updateWorldTransform();
  for (const char* name : {"zp1", "zp2", "zp3", "zp4", "zp5"}) {
    const sk::Animation* a = data_->findAnimation(name);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_GT(a->duration, 1.0f) << name;
    EXPECT_LT(a->duration, 3.5f) << name;
    auto s = make();
    pose(*s, name, 0);
    expectSamePose(*s, *rest, std::string(name) + " at its start");
    pose(*s, name, a->duration);
    expectSamePose(*s, *rest, std::string(name) + " at its end");
  }
}

TEST_F(PimkaRig, SheStaysInOnePieceAtEveryMoment) {
  auto s = make();
  for (const auto& a : data_->animations)
    for (float t = 0; t <= a.duration; t += 0.05f) {
      pose(*s, a.name, t);
      const sk::BoneState& head = *s->findBone("head");
      const sk::BoneState& hips = *s->findBone("hips");
      // The head stays above the hips, her feet near the floor, all within her own space.
      EXPECT_GT(head.worldY, hips.worldY + 40) << a.name << " at " << t;
      for (const char* foot : {"pie_i", "pie_d"}) {
        EXPECT_GT(s->findBone(foot)->worldY, -5) << a.name << " at " << t;
        EXPECT_LT(s->findBone(foot)->worldY, 100) << a.name << " at " << t;
      }
      for (const auto& b : s->bones()) {
        EXPECT_LT(std::fabs(b.worldX), 250) << a.name << " at " << t;
        EXPECT_LT(b.worldY, 450) << a.name << " at " << t;
      }
    }
}

TEST_F(PimkaRig, EveryAnimationDrawnAtSixMoments) {
  pk::Display& d = engine().display();
  auto sheet = std::make_shared<pk::Group>();
  auto paper = d.newRect(sheet, 480, 360, 960, 720);
  paper->setFillColor(1, 0.94f, 0.97f);
  std::vector<std::unique_ptr<sk::Skeleton>> girls;
  int row = 0;
  for (const auto& a : data_->animations) {
    auto label = d.newText(sheet, a.name, 40, 72.0f + row * 144, "frankfurter", 26);
    label->setFillColor(0.3f, 0.15f, 0.25f);
    for (int k = 0; k < 6; ++k) {
      // A different outfit on each row, so the sheet shows the wardrobe on her too.
      WornItems w;
      w.Vestido = 1 + row * 6;
      w.Lazo = 1 + row * 9;
      w.Bolso = row == 0 ? 0 : 2 + row * 4;
      w.Zapato = row * 5;
      w.Sombrero = row % 2 ? 2 + row * 5 : 0;
      w.Gafa = row == 2 ? 5 : 0;
      auto s = make(w);
      pose(*s, a.name, a.duration * k / 5.0f);
      auto g = s->group();
      g->x = 160 + k * 140.0f;
      g->y = 136.0f + row * 144;
      g->xScale = g->yScale = 0.38f;
      sheet->insert(g);
      girls.push_back(std::move(s));
    }
    ++row;
  }
  const std::string dir = std::string(PIMKA_BINARY_DIR) + "/contact-sheets";
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/zp-animations.png";
  ASSERT_TRUE(engine().renderer().screenshot(*sheet, path));
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
  for (const auto& s : girls) EXPECT_GT(s->imagesMade(), 12);
}

}  // namespace
}  // namespace pimka::testing
