// The frame's way of keeping a level across a change of the screen's shape: a game that opts
// in is built again at once for the new shape, its level arranged again by the same draws and
// its progress handed back in order; the run's later draws are not changed by the rebuild; its
// music plays on, the same track not started again; a game that does not opt in keeps its
// display until the next scene.
#include <any>
#include <string>
#include <vector>

#include "app/screen_metrics.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/render/renderer.hpp"
#include "frame_fixture.hpp"
#include "test_game.hpp"

namespace pimka::testing {
namespace {

// Three targets at drawn places on a row across the visible width; a tap finds one.
class KeepingGame : public GameScene {
 public:
  using GameScene::GameScene;

  void create(pk::Group& view) override {
    ++creates;
    targets.clear();
    places.clear();
    // Some draws that are not the level's (as a game's sparkle or music), then the level.
    engine().random().between(1, 1000);
    levelBegins();
    for (int i = 0; i < 3; ++i) {
      const double share = static_cast<double>(engine().random().between(1, 1000)) / 1000;
      places.push_back(share);
      auto t = engine().display().newCircle(
          view, static_cast<float>(g().LEFT + share * (g().RIGHT - g().LEFT)), 360, 40);
      targets.push_back(t);
    }
    if (!rebuilding()) found.assign(3, false);
  }
  void show(pk::ScenePhase phase) override {
    // The level's music, drawn as the games draw it, at every showing (a rebuild's too).
    if (phase == pk::ScenePhase::Will) playLevelMusic(randomMusic());
    if (phase == pk::ScenePhase::Did && !rebuilding()) ++starts;
  }
  bool keepsLevel() const override { return keeps; }
  std::any keepProgress() override {
    log.push_back(hasView() && !targets.empty() ? "keep with the old display" : "keep late");
    return found;
  }
  void restoreProgress(const std::any& progress) override {
    log.push_back(rebuilding() ? "restore while rebuilding" : "restore after");
    found = std::any_cast<std::vector<bool>>(progress);
    for (size_t i = 0; i < found.size(); ++i)
      if (found[i]) targets[i]->alpha = 0.5f;
  }

  bool keeps = true;
  int creates = 0, starts = 0;
  std::vector<double> places;
  std::vector<bool> found;
  std::vector<std::string> log;
  std::vector<std::shared_ptr<pk::Circle>> targets;
};

class LevelKeptTest : public FrameTest {
 protected:
  template <class T>
  T& startGame() {
    start(1280, 720);
    engine().scenes().registerScene("testgame", [this] { return std::make_unique<T>(app()); });
    return enter<T>("testgame");
  }
};

TEST_F(LevelKeptTest, AGameThatKeepsItsLevelIsBuiltAgainWithTheSameLevelAndItsProgress) {
  KeepingGame& game = startGame<KeepingGame>();
  const std::vector<double> places = game.places;
  game.found[1] = true;
  game.targets[1]->alpha = 0.5f;
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{2520, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const int creates = game.creates;
    pk::Random expected = engine().random();
    ASSERT_TRUE(engine().resize(w, h));
    EXPECT_FALSE(app().layoutPending()) << "built again at once";
    EXPECT_EQ(game.creates, creates + 1);
    EXPECT_EQ(game.starts, 1) << "the level is not started anew";
    EXPECT_EQ(game.places, places) << "the level arranged by the same draws";
    EXPECT_EQ(game.found, (std::vector<bool>{false, true, false}));
    EXPECT_FLOAT_EQ(game.targets[1]->alpha, 0.5f);
    EXPECT_FLOAT_EQ(game.targets[0]->alpha, 1);
    // Laid out for the new shape: the first target at its share of the new visible width.
    const ScreenMetrics m = computeScreenMetrics(w, h);
    EXPECT_NEAR(game.targets[0]->x, m.LEFT + places[0] * (m.RIGHT - m.LEFT), 0.01);
    EXPECT_EQ(engine().random().between(1, 1000000), expected.between(1, 1000000))
        << "the run's later draws are those it would have drawn without the rebuild";
  }
  EXPECT_EQ(game.log,
            (std::vector<std::string>{"keep with the old display", "restore while rebuilding",
                                      "keep with the old display", "restore while rebuilding"}));
}

TEST_F(LevelKeptTest, TheLevelsMusicPlaysOnAcrossARebuildAndItsEffectsStop) {
  KeepingGame& game = startGame<KeepingGame>();
  pk::Audio& audio = engine().audio();
  const std::vector<pk::AudioEvent>& events = audio.allEvents();
  auto lastMusic = [&]() -> std::string {
    for (auto e = events.rbegin(); e != events.rend(); ++e)
      if (e->kind == pk::AudioEvent::Kind::Play && e->channel == pk::Audio::kMusicChannel)
        return e->path;
    return "";
  };
  const std::string track = lastMusic();
  ASSERT_EQ(track.rfind("mp3/musica", 0), 0u) << "the level's music plays";
  advance(1000);
  // An effect under way, looping, as the rebuild comes.
  const int effect = audio.play(audio.loadSound("mp3/pop1.mp3"), {.loops = -1});
  ASSERT_GE(effect, 0);
  const size_t before = events.size();
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{2520, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const int creates = game.creates;
    ASSERT_TRUE(engine().resize(w, h));
    ASSERT_EQ(game.creates, creates + 1) << "built again";
    EXPECT_TRUE(audio.isPlaying(pk::Audio::kMusicChannel));
    EXPECT_EQ(lastMusic(), track);
    advance(1000);
  }
  // Nothing touched the music: no new play, no stop of it nor of everything; the effect was
  // stopped on its own channel.
  int effectStops = 0;
  for (size_t i = before; i < events.size(); ++i) {
    const pk::AudioEvent& e = events[i];
    if (e.kind == pk::AudioEvent::Kind::Play) {
      EXPECT_NE(e.channel, pk::Audio::kMusicChannel) << "the music started again: " << e.path;
    } else {
      EXPECT_FALSE(e.all) << "everything stopped at " << e.t;
      EXPECT_NE(e.channel, pk::Audio::kMusicChannel) << "the music stopped at " << e.t;
      effectStops += e.channel == effect ? 1 : 0;
    }
  }
  EXPECT_EQ(effectStops, 1);
  EXPECT_FALSE(audio.isPlaying(effect));
  EXPECT_TRUE(audio.isPlaying(pk::Audio::kMusicChannel));
  // Leaving the game still stops it.
  engine().scenes().gotoScene("intro");
  advance(100);
  EXPECT_FALSE(audio.isPlaying(pk::Audio::kMusicChannel));
}

TEST_F(LevelKeptTest, TheRebuildWaitsUntilTheGameCanKeepItsLevel) {
  KeepingGame& game = startGame<KeepingGame>();
  game.keeps = false;
  ASSERT_TRUE(engine().resize(1024, 768));
  advance(500);
  EXPECT_TRUE(app().layoutPending());
  EXPECT_EQ(game.creates, 1);
  game.keeps = true;
  advance(50);
  EXPECT_FALSE(app().layoutPending());
  EXPECT_EQ(game.creates, 2);
  EXPECT_EQ(game.starts, 1);
}

TEST_F(LevelKeptTest, AGameThatDoesNotKeepItsLevelKeepsItsDisplayUntilTheNextScene) {
  TestGame& game = startGame<TestGame>();
  const pk::Group* view = &game.view();
  ASSERT_TRUE(engine().resize(1024, 768));
  advance(1000);
  EXPECT_TRUE(app().layoutPending());
  EXPECT_EQ(&game.view(), view) << "not built again";
  EXPECT_EQ(game.rounds, 1);
  EXPECT_DOUBLE_EQ(g().LEFT, computeScreenMetrics(1280, 720).LEFT) << "the old shape's metrics";
}

}  // namespace
}  // namespace pimka::testing
