// The read-ahead lists kept across runs: the first visit of the next run reads its pictures
// ahead (and draws what it drew before), while a damaged, foreign or stale file, or a list
// naming a picture that is gone, is ignored and written afresh.
#include "app/ahead_pictures_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/core/engine_fixture.hpp"
#include "../engine/render/picture_files.hpp"
#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/display.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "engine/display/stage.hpp"
#include "engine/render/assets.hpp"
#include "engine/render/picture_reader.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_manager.hpp"

namespace {

namespace fs = std::filesystem;
using pimka::AheadPicturesFile;

// One run of a program with two screens: one showing a.png and b.png, and an empty one.
class ProgramRun {
 public:
  // Building a second ProgramRun on the same `data` folder stands for restarting the program. The
  // default `build` must equal the one in the handwritten files below, or they would count as
  // another build's.
  ProgramRun(const std::string& assets, const std::string& data,
             const std::string& build = "test") {
    pk::EngineConfig cfg = pk::testing::headlessConfig();
    cfg.assetDir = assets;
    cfg.dataDir = data;
    engine_ = std::make_unique<pk::Engine>(cfg);
    engine_->console().setEcho(false);
    // A zero budget keeps pictures cached from earlier use from hiding a read that the decode
    // counts should show.
    engine_->assets().setCacheBudget(0);
    pk::Display& display = engine_->display();
    struct Pictures : pk::Scene {
      explicit Pictures(pk::Display& d) : display(d) {}
      void create(pk::Group& view) override {
        auto a = display.newImage(&view, "a.png");
        a->x = 300;
        a->y = 200;
        display.newImage(&view, "b.png")->x = 500;
      }
      pk::Display& display;
    };
    // The factory outlives this constructor, but `display` is itself a reference, so the capture
    // refers to the engine's Display and not to a local.
    engine_->scenes().registerScene("pictures",
                                    [&display] { return std::make_unique<Pictures>(display); });
    engine_->scenes().registerScene("empty", [] { return std::make_unique<pk::Scene>(); });
    file_ = std::make_unique<AheadPicturesFile>(*engine_, build);
    file_->attach();
  }
  pk::Engine& engine() { return *engine_; }
  AheadPicturesFile& file() { return *file_; }
  int decoded() const { return engine_->assets().imagesDecoded(); }

  void waitForReader() {
    // Gives the worker about two seconds at least before failing. The ASSERT leaves only this
    // helper, so the calling test carries on after a timeout.
    for (int i = 0; i < 2000 && engine_->assets().readingAhead() > 0; ++i) SDL_Delay(1);
    ASSERT_EQ(engine_->assets().readingAhead(), 0);
  }
  // Opens the pictures screen and gives its frame once the fade is over.
  std::vector<uint8_t> visit() {
    engine_->scenes().gotoScene("pictures", pk::SceneEffect::Fade, 300);
    engine_->step();
    // 400 ms carries the clock past the 300 ms fade, so the captured frame holds no half-faded
    // state.
    engine_->advance(400);
    SDL_Surface* s = engine_->renderer().capture(engine_->stage());
    // Copies whole rows, pitch included, before the surface is freed.
    std::vector<uint8_t> bytes(static_cast<uint8_t*>(s->pixels),
                               static_cast<uint8_t*>(s->pixels) + s->h * s->pitch);
    SDL_FreeSurface(s);
    return bytes;
  }
  // The tests check saves() straight after this, so the list has to be written by the end of the
  // second step.
  void leave() {
    engine_->scenes().gotoScene("empty");
    engine_->step();
    engine_->step();
  }
  bool said(const std::string& part) const {
    for (const std::string& line : engine_->console().all())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  // Declared before file_, so it is destroyed after it; file_ was built on this engine.
  std::unique_ptr<pk::Engine> engine_;
  std::unique_ptr<AheadPicturesFile> file_;
};

class AheadPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reading ahead needs a worker thread. The skip returns from SetUp and the test body is not
    // run.
    if (!pk::PictureReader::available()) GTEST_SKIP() << "no threads in this build";
    static int counter = 0;
    // The process id separates test programs running side by side, the counter separates tests
    // within one: pimka-ahead-4711-2, for example.
    data_ = (fs::temp_directory_path() /
             ("pimka-ahead-" + std::to_string(::getpid()) + "-" + std::to_string(++counter)))
                .string();
    fs::remove_all(data_);
    // A gradient with partial opacity, so a shifted, swapped or differently blended picture
    // changes the captured bytes. The largest values, 119 * 2 = 238 and 89 * 2 = 178, fit a byte.
    folder_.png("a.png", 120, 90, [](int x, int y) {
      return pk::testing::Rgba{x * 2, y * 2, 99, 160};
    });
    folder_.solid("b.png", 60, 60, {10, 200, 30, 255});
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code form does not throw, so a failed cleanup does not fail the test.
    fs::remove_all(data_, ec);
  }
  std::string file() const { return data_ + "/" + AheadPicturesFile::kCategory + ".json"; }
  std::string fileText() const {
    std::ifstream in(file());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void writeFile(const std::string& text) {
    // SetUp only removes the folder, so it may not exist yet.
    fs::create_directories(data_);
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // run opens the file.
    std::ofstream(file()) << text;
  }
  // The screen's list as the file holds it (empty when it holds none of ours).
  std::vector<std::string> listedPaths() {
    std::vector<std::string> out;
    // The file is JSON within JSON: "lists" is a string whose text is parsed a second time.
    // Passing false makes bad text give a discarded value instead of an exception, and that fails
    // the is_object() test.
    const auto doc = nlohmann::json::parse(fileText(), nullptr, false);
    if (!doc.is_object() || !doc.contains("lists") || !doc["lists"].is_string()) return out;
    const auto lists = nlohmann::json::parse(doc["lists"].get<std::string>(), nullptr, false);
    if (lists.is_discarded() || !lists.contains("screens")) return out;
    for (const auto& e : lists["screens"].value("pictures", nlohmann::json::array()))
      out.push_back(e.at(0).get<std::string>());
    return out;
  }

  pk::testing::AssetFolder folder_;
  std::string data_;
};

// The inner block destroys the first run before the file is examined and the second run starts, so
// only the data folder links the two.
TEST_F(AheadPictures, TheFirstVisitOfTheNextRunReadsAhead) {
  std::vector<uint8_t> firstRun;
  {
    ProgramRun run(folder_.root(), data_);
    run.engine().scenes().prepare("pictures");
    EXPECT_EQ(run.engine().assets().readingAhead(), 0) << "no list on a first start";
    firstRun = run.visit();
    // Both reads come from the visit itself, as prepare() had no list to work from.
    EXPECT_EQ(run.decoded(), 2);
    run.leave();
    EXPECT_EQ(run.file().saves(), 1);
    run.visit();
    run.leave();
    EXPECT_EQ(run.file().saves(), 1) << "an unchanged list is not written again";
  }
  EXPECT_EQ(listedPaths(), (std::vector<std::string>{"a.png", "b.png"}));

  ProgramRun next(folder_.root(), data_);
  next.engine().scenes().prepare("pictures");
  // Waiting here makes the next count exact: both pictures are decoded before the visit, and the
  // visit must add none.
  next.waitForReader();
  EXPECT_EQ(next.decoded(), 2) << "both read on the worker before the screen asked";
  const std::vector<uint8_t> frame = next.visit();
  EXPECT_EQ(next.decoded(), 2) << "taken from the reader, not read again";
  // Compared as a plain truth value, so a failure does not print the frame's bytes.
  EXPECT_TRUE(frame == firstRun) << "the same frame as the first run's first visit";
}

// Each case goes through the same round: the bad file is reported and starts no reading, one visit
// replaces it, and a further run reads ahead from the replacement.
TEST_F(AheadPictures, ADamagedForeignOrStaleFileIsIgnoredAndReplaced) {
  struct Case {
    const char* what;
    std::string text;
    const char* said;  // what the console says of it
  };
  // An unclosed object: `ours` followed by `screens` would make a valid list, and the later cases
  // each alter one part of that text.
  const std::string ours = R"({"kind":"pimka read-ahead lists","version":1,"build":"test",)";
  const std::string screens = R"("screens":{"pictures":[["a.png",1,0],["b.png",1,0]]}})";
  // Dumping a string adds the outer quotes and escapes the inner ones, as the nested "lists" text
  // requires.
  const auto quoted = [](const std::string& s) { return nlohmann::json(s).dump(); };
  const std::vector<Case> cases = {
      {"cut short", R"({"lists":"{\"kind)", "damaged"},
      {"not JSON inside", R"({"lists":"garbage"})", "damaged"},
      {"another file's", R"({"volume":3,"lists":"{\"colour\":\"red\"}"})", "not a list of ours"},
      {"another version",
       "{\"lists\":" +
           quoted(R"({"kind":"pimka read-ahead lists","version":7,"build":"test",)" + screens) +
           "}",
       "another version"},
      {"another build",
       "{\"lists\":" +
           quoted(R"({"kind":"pimka read-ahead lists","version":1,"build":"old",)" + screens) + "}",
       "another build"},
      {"screens not an object", "{\"lists\":" + quoted(ours + R"("screens":[1,2]})") + "}",
       "not an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the good file the previous case ended with.
    fs::remove_all(data_);
    writeFile(c.text);
    {
      ProgramRun run(folder_.root(), data_);
      // Checked before any screen is opened, so the file must have been read while the run was
      // being set up.
      EXPECT_TRUE(run.said(c.said));
      run.engine().scenes().prepare("pictures");
      EXPECT_EQ(run.engine().assets().readingAhead(), 0);
      EXPECT_EQ(run.decoded(), 0);
      run.visit();
      run.leave();
      EXPECT_EQ(run.file().saves(), 1);
    }
    EXPECT_EQ(listedPaths(), (std::vector<std::string>{"a.png", "b.png"})) << fileText();
    ProgramRun next(folder_.root(), data_);
    next.engine().scenes().prepare("pictures");
    next.waitForReader();
    EXPECT_EQ(next.decoded(), 2) << "the file written afresh is read";
  }
}

TEST_F(AheadPictures, APictureGoneSinceIsSkipped) {
  {
    ProgramRun run(folder_.root(), data_);
    run.visit();
    run.leave();
  }
  // Removed after the first run has listed it, so the stored list names a picture that no longer
  // exists.
  fs::remove(fs::path(folder_.root()) / "b.png");
  // And an entry of a path that was never there, or not one of the assets', or not of the form.
  nlohmann::json doc = nlohmann::json::parse(fileText());
  nlohmann::json lists = nlohmann::json::parse(doc["lists"].get<std::string>());
  // Well formed but missing from the assets, unlike the bare string two lines down, which lacks
  // the array form of an entry.
  lists["screens"]["pictures"].push_back({"never.png", 1, 0});
  lists["screens"]["pictures"].push_back({"../outside.png", 1, 0});
  lists["screens"]["pictures"].push_back("a.png");
  lists["screens"]["nosuchscreen"] = {{"a.png", 1, 0}};
  // The edited lists go back as a string, keeping the outer layout, so the file is still accepted
  // and only single entries are at fault.
  doc["lists"] = lists.dump();
  writeFile(doc.dump());

  ProgramRun next(folder_.root(), data_);
  next.engine().scenes().prepare("pictures");
  next.waitForReader();
  // One decode shows that the bad entries were passed over one by one, without discarding the good
  // entry beside them.
  EXPECT_EQ(next.decoded(), 1) << "only a.png read ahead";
  next.visit();
  EXPECT_EQ(next.decoded(), 1) << "a.png taken from the reader; b.png a placeholder";
  next.leave();
  // The rewritten list holds only what could be read: b.png is drawn as a placeholder and drops
  // out, as do the added entries.
  EXPECT_EQ(listedPaths(), (std::vector<std::string>{"a.png"})) << fileText();
}

}  // namespace
