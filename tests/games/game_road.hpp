// What the scenario tests of the word search, blocks, dot-to-dot and harvest games add to the
// scenario base: a start on any screen size, seed, locale or asset folder, a game's scene by
// type, console lines by their start, and the LEVELS entry of a game in memory and on disk.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/display/group.hpp"
#include "engine/display/text.hpp"
#include "menu/menu_scene.hpp"
#include "support/scenario.hpp"

namespace pimka::testing {

// An asset folder that is the built tree but for one file, which the test writes (or leaves
// out): every other entry is a link into the built tree.
class AssetsWith {
 public:
  AssetsWith(const std::string& relativePath, const std::string* content) {
    namespace fs = std::filesystem;
    static int counter = 0;
    root_ = fs::temp_directory_path() /
            ("pimka-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(root_);
    const fs::path rel(relativePath);
    link(PIMKA_TEST_ASSET_DIR, root_, rel.begin(), rel.end());
    if (content) std::ofstream(root_ / rel) << *content;
  }
  ~AssetsWith() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  AssetsWith(const AssetsWith&) = delete;
  AssetsWith& operator=(const AssetsWith&) = delete;
  std::string path() const { return root_.string(); }

 private:
  // Links every entry of `from` into `to`, except the one on the way to the replaced file,
  // which is made as a folder and linked through in turn.
  static void link(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::filesystem::path::iterator part, std::filesystem::path::iterator end) {
    namespace fs = std::filesystem;
    const bool last = std::next(part) == end;
    for (const auto& e : fs::directory_iterator(from)) {
      if (e.path().filename() == *part) {
        if (!last) {
          fs::create_directories(to / *part);
          link(e.path(), to / *part, std::next(part), end);
        }
        continue;
      }
      if (e.is_directory()) {
        fs::create_directory_symlink(e.path(), to / e.path().filename());
      } else {
        fs::create_symlink(e.path(), to / e.path().filename());
      }
    }
  }
  std::filesystem::path root_;
};

// The three screen shapes a game's first layout is checked on; `wide` where LEFT <= -100 (the
// screen wider than 4:3, room for what stands beside the field).
struct ScreenCase {
  int width, height;
  bool wide;
};
inline constexpr ScreenCase kScreenCases[] = {
    {1280, 720, true}, {1024, 768, false}, {2520, 1080, true}};

class GameRoad : public Scenario {
 protected:
  using Scenario::drag;
  using Scenario::start;

  App& start(int width, int height, uint64_t seed = 5, const std::string& locale = "en_US",
             const std::string& assetDir = "") {
    AppOptions o = options(Screen{"any", width, height}, seed);
    o.locale = locale;
    if (!assetDir.empty()) o.assetDir = assetDir;
    return start(std::move(o));
  }

  std::string overlay() { return overlayName(); }
  template <class T>
  T* game(const std::string& name) {
    return sceneAs<T>(name);
  }

  // From start-up to the menu; `beforeTap` may change the records in memory (the stored
  // level of a game) before the child taps tile `tile`; returns once `sceneName` is on screen
  // and `settleMs` more have run.
  void openFromTile(int tile, const std::string& sceneName, double settleMs = 2500,
                    const std::function<void()>& beforeTap = {}) {
    untilShown("intro");
    openTile(tile, sceneName, {}, 3000, beforeTap);
    advance(settleMs);
  }

  // A finger put down at `from` (unless it is already down), slid to `to` in `steps` moves,
  // held there.
  void slide(pk::Vec2 from, pk::Vec2 to, int steps = 6, int id = 0, bool press = true) {
    if (press) touch(pk::TouchPhase::Began, from.x, from.y, id);
    slideSteps(from, to, steps, id);
  }
  void drag(pk::Vec2 from, pk::Vec2 to, int steps = 6, int id = 0) {
    dragSteps(from, to, steps, true, id);
  }

  // The game opened once in each of its seven languages (`openIn` sets the language before the
  // tile is tapped and returns the instruction shown): each reads its own sentence, a sentence
  // and not a word, inside the screen and ending above `maxBottom`.
  void expectEveryInstructionFits(const char* const (&sentences)[7], float maxBottom,
                                  const std::function<const pk::Text*(int idioma)>& openIn) {
    for (int idioma = 1; idioma <= 7; ++idioma) {
      const char* sentence = sentences[idioma - 1];
      EXPECT_GT(std::string(sentence).size(), 10u) << idioma;
      const pk::Text* text = openIn(idioma);
      ASSERT_NE(text, nullptr) << idioma;
      EXPECT_EQ(*text->textContent(), sentence);
      const pk::Bounds t = text->contentBounds();
      EXPECT_GE(t.xMin, g().LEFT) << idioma;
      EXPECT_LE(t.xMax, g().RIGHT) << idioma;
      EXPECT_GE(t.yMin, g().TOP) << idioma;
      EXPECT_LT(t.yMax, maxBottom) << "a short sentence, not a paragraph: " << sentence;
      stop();
    }
  }

  bool printed(const std::string& line) { return lines(line) > 0; }
  int linesStartingWith(const std::string& prefix) {
    int n = 0;
    for (const std::string& l : engine().console().all()) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  nlohmann::json stored() { return storedProfile(); }
  // LEVELS[game] as stored on disk (-99 before any profile is stored).
  int storedLevel(int game) {
    const nlohmann::json s = storedProfile();
    return s.contains("LEVELS") ? s["LEVELS"][static_cast<size_t>(game - 1)].get<int>() : -99;
  }
  void setLevelInMemory(int game, int value) {
    g().TablaSettings["LEVELS"][static_cast<size_t>(game - 1)] = value;
  }
};

}  // namespace pimka::testing
