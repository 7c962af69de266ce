// A change of the screen's shape in the middle of a level, for every game that keeps its level
// across a rebuild: the game is built again for each new shape with the same level and the
// child's progress in it, laid out inside the new shape's visible area, its music playing on,
// and the level can still be played to the celebration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/screen_metrics.hpp"
#include "engine/audio/audio.hpp"
#include "engine/display/circle.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "engine/display/image_button.hpp"
#include "engine/display/rect.hpp"
#include "engine/display/scroll_view.hpp"
#include "engine/display/text.hpp"
#include "engine/render/renderer.hpp"
#include "frame/safe_area.hpp"
#include "games/game_road.hpp"
#include "games/hidden_objects/hidden_objects.hpp"
#include "games/memory/memory_game.hpp"
#include "games/spot_differences/spot_differences.hpp"
#include "games/word_search/word_search.hpp"

namespace pimka::testing {
namespace {

class LevelKeptTest;

// One game's row: how to open its level, how to play part of it, what names the level, how much of
// it is done, what of its layout must lie inside the visible area, and the rest of the level.
struct KeptGame {
  const char* name;
  const char* scene;
  std::function<void(LevelKeptTest&)> open;
  std::function<void(LevelKeptTest&)> playPart;
  std::function<std::string(LevelKeptTest&)> level;
  std::function<int(LevelKeptTest&)> progress;
  std::function<std::vector<const pk::DisplayObject*>(LevelKeptTest&)> layout;
  std::function<void(LevelKeptTest&)> finish;
  bool music = true;  // the level has music of its own
};

class LevelKeptTest : public GameRoad, public ::testing::WithParamInterface<KeptGame> {
 public:
  using GameRoad::advance;
  using GameRoad::g;
  using GameRoad::game;
  using GameRoad::openFromTile;
  using GameRoad::openTileLevel;
  using GameRoad::overlay;
  using GameRoad::runUntil;
  using GameRoad::tap;
  using GameRoad::tapOn;

  // A word traced from its first letter to its last, and its confirmation.
  void trace(WordSearch& s, const PlacedWord& w) {
    drag(s.board().centre({w.startCol, w.startRow}), s.board().centre({w.endCol, w.endRow}), 8);
    advance(WordSearch::kConfirmMs + 20);
  }
  // The scene's home button (the frame names it).
  const pk::DisplayObject* homeOf(GameScene& scene) {
    for (const auto& child : scene.view().children())
      if (child->name == "home" && !child->removed()) return child.get();
    return nullptr;
  }

  // The object lies whole inside the visible canvas area of the shape in use.
  void expectVisible(const pk::DisplayObject& o, const std::string& what) {
    const Area v = visibleArea(g());
    const pk::Bounds b = o.contentBounds();
    EXPECT_GE(b.xMin, v.left - 0.5) << what;
    EXPECT_LE(b.xMax, v.right + 0.5) << what;
    EXPECT_GE(b.yMin, v.top - 0.5) << what;
    EXPECT_LE(b.yMax, v.bottom + 0.5) << what;
  }
};

// --- the memory game: a round's cards, one wrong card answered ---
MemoryGame& memory(LevelKeptTest& t) {
  return *t.game<MemoryGame>("torbellino");
}
const MemoryGame::Card* memoryCard(LevelKeptTest& t, int id, bool answered) {
  for (const MemoryGame::Card& c : memory(t).cards())
    if (c.id == id && c.answered == answered) return &c;
  return nullptr;
}

// --- the word search: a puzzle with one word found ---
WordSearch& words(LevelKeptTest& t) {
  return *t.game<WordSearch>("sopaletras");
}
int wordsFound(LevelKeptTest& t) {
  const auto& all = words(t).grid().words();
  return static_cast<int>(
      std::count_if(all.begin(), all.end(), [](const auto& w) { return w.found; }));
}

// --- the differences game: level 1 with two differences found ---
SpotDifferences& differences(LevelKeptTest& t) {
  return *t.game<SpotDifferences>("diferencias");
}
// Finds the next `count` differences not found yet, in the split's order, on the side they
// show on.
void findDifferences(LevelKeptTest& t, int count) {
  SpotDifferences& d = differences(t);
  for (int id : d.order()) {
    if (count == 0) return;
    if (d.tocada(id)) continue;
    const auto side = d.copy(SpotDifferences::Left, id)->alpha > 0.5f ? SpotDifferences::Left
                                                                      : SpotDifferences::Right;
    t.tapOn(*d.copy(side, id));
    t.advance(300);
    --count;
  }
}

// --- the hidden-object search: level 1 with two spots found ---
HiddenObjects& hidden(LevelKeptTest& t) {
  return *t.game<HiddenObjects>("findit");
}
// The spot the bar's first close-up asks for, scrolled into the window and tapped, and the
// find played out until the newcomer has slid into its slot (800 ms out, 800 ms in).
void findHidden(LevelKeptTest& t) {
  HiddenObjects& h = hidden(t);
  const int id = h.bar().at(0).id;
  pk::ScrollView* w = h.window();
  w->scrollToPosition(-(h.spot(id).x - w->width / 2), std::nullopt, 0);
  t.advance(20);
  const pk::Vec2 at = h.spotOnScreen(id);
  t.tap(at.x, at.y);
  t.advance(2 * HiddenObjects::kSlideMs + 100);
}

const KeptGame kGames[] = {
    {"memory", "torbellino", [](LevelKeptTest& t) { t.openFromTile(8, "torbellino"); },
     [](LevelKeptTest& t) {
       ASSERT_TRUE(t.runUntil([&] { return memory(t).inputOn(); }, 12000));
       // One round won, then a wrong card in the next.
       t.tapOn(*memoryCard(t, 1, false)->group);
       ASSERT_TRUE(t.runUntil([&] { return memory(t).inputOn(); }, 6000));
       t.tapOn(*memoryCard(t, 0, false)->group);
     },
     [](LevelKeptTest& t) {
       const MemoryGame& m = memory(t);
       std::string s = std::to_string(m.objectCount()) + " objects, win " +
                       std::to_string(m.winCounter()) + ", new " + std::to_string(m.newFigure());
       for (const MemoryGame::Card& c : m.cards())
         s += " " + std::to_string(c.figure) + "@" + std::to_string(c.cell) + "/" +
              std::to_string(c.back);
       return s;
     },
     [](LevelKeptTest& t) {
       const auto& cards = memory(t).cards();
       return static_cast<int>(
           std::count_if(cards.begin(), cards.end(), [](const auto& c) { return c.answered; }));
     },
     [](LevelKeptTest& t) {
       std::vector<const pk::DisplayObject*> objects = {memory(t).homeButton()};
       for (const MemoryGame::Card& c : memory(t).cards()) objects.push_back(c.group.get());
       return objects;
     },
     [](LevelKeptTest& t) {
       // Rounds won until the celebration (every fourth win).
       for (int round = 0; round < 4 && t.overlay() != "celebration"; ++round) {
         ASSERT_TRUE(t.runUntil([&] { return memory(t).inputOn(); }, 12000));
         const MemoryGame::Card* right = memoryCard(t, 1, false);
         ASSERT_NE(right, nullptr);
         t.tapOn(*right->group);
         t.runUntil([&] { return memory(t).roundPending(); }, 3000);
         t.runUntil([&] { return t.overlay() == "celebration"; }, 500);
       }
     }},
    {"word_search", "sopaletras", [](LevelKeptTest& t) { t.openFromTile(10, "sopaletras"); },
     [](LevelKeptTest& t) {
       ASSERT_TRUE(t.runUntil([&] { return words(t).gateOpen(); }, 4000));
       t.trace(words(t), words(t).grid().words().at(0));
       ASSERT_TRUE(words(t).grid().words().at(0).found);
     },
     [](LevelKeptTest& t) {
       const WordSearch& s = words(t);
       std::string text = "family " + std::to_string(s.familia()) + ":";
       for (int r = 1; r <= WordGrid::kSize; ++r)
         for (int c = 1; c <= WordGrid::kSize; ++c) {
           text += s.grid().cell(r, c);
           // What the child sees is what the puzzle holds.
           if (!s.letter(r, c) || s.letter(r, c)->text() != s.grid().cell(r, c)) text += "?";
         }
       for (const PlacedWord& w : s.grid().words()) text += " " + w.text;
       return text;
     },
     [](LevelKeptTest& t) {
       // The words found, each with its mark on the board and its line in the list.
       const WordSearch& s = words(t);
       int marked = 0;
       for (int i = 1; i <= s.grid().wordCount(); ++i) {
         const pk::Group* e = s.entry(i);
         if (!e) continue;
         for (int k = 0; k < e->numChildren(); ++k)
           if (e->child(k)->name == "foundMark") ++marked;
       }
       return wordsFound(t) * 100 + static_cast<int>(s.marks().size()) * 10 + marked;
     },
     [](LevelKeptTest& t) {
       WordSearch& s = words(t);
       std::vector<const pk::DisplayObject*> objects = {t.homeOf(s), s.refreshButton(),
                                                        s.listFrame(), s.letter(1, 1),
                                                        s.letter(WordGrid::kSize, WordGrid::kSize)};
       for (int i = 1; i <= s.grid().wordCount(); ++i) objects.push_back(s.entry(i));
       for (const auto& m : s.marks()) objects.push_back(m.get());
       return objects;
     },
     [](LevelKeptTest& t) {
       for (const PlacedWord& w : words(t).grid().words()) {
         if (w.found) continue;
         ASSERT_TRUE(t.runUntil([&] { return words(t).gateOpen(); }, 3000));
         t.trace(words(t), w);
       }
     },
     false},
    {"spot_differences", "diferencias",
     [](LevelKeptTest& t) {
       t.openTileLevel(2, 2, 1, "diferencias", [&] {
         auto* d = t.game<SpotDifferences>("diferencias");
         return d && d->playing();
       });
       t.advance(600);
     },
     [](LevelKeptTest& t) { findDifferences(t, 2); },
     [](LevelKeptTest& t) {
       // The split: which differences show on the left, which on the right.
       SpotDifferences& d = differences(t);
       std::string text = "level " + std::to_string(t.g().nEscena) + ":";
       for (int id : d.order())
         text += " " + std::to_string(id) +
                 (d.copy(SpotDifferences::Left, id)->alpha > 0.5f ? "L" : "R");
       return text;
     },
     [](LevelKeptTest& t) {
       SpotDifferences& d = differences(t);
       int touched = 0;
       for (int id : d.order()) touched += d.tocada(id) ? 1 : 0;
       return d.found() * 100 + touched * 10 + static_cast<int>(d.rings().size());
     },
     [](LevelKeptTest& t) {
       SpotDifferences& d = differences(t);
       std::vector<const pk::DisplayObject*> objects = {d.homeButton(), d.badge(),
                                                        d.picture(SpotDifferences::Left),
                                                        d.picture(SpotDifferences::Right)};
       for (const auto& r : d.rings()) objects.push_back(r.get());
       return objects;
     },
     [](LevelKeptTest& t) { findDifferences(t, SpotDifferences::kDifferences); }},
    {"hidden_objects", "findit",
     [](LevelKeptTest& t) {
       t.openTileLevel(1, 1, 1, "findit", [&] {
         auto* h = t.game<HiddenObjects>("findit");
         return h && h->input();
       });
       t.advance(HiddenObjects::kPanMs + 100);
     },
     [](LevelKeptTest& t) {
       findHidden(t);
       findHidden(t);
       ASSERT_EQ(hidden(t).foundCount(), 2);
     },
     [](LevelKeptTest& t) {
       // The level, its queue and where it stands, and what the bar asks for in which slot.
       const HiddenObjects& h = hidden(t);
       std::string text = "level " + std::to_string(h.level()) + ", queue at " +
                          std::to_string(h.queuePosition()) + ":";
       for (int id : h.queue()) text += " " + std::to_string(id);
       text += "; bar:";
       for (const HiddenObjects::CloseUp& c : h.bar())
         text += " " + std::to_string(c.id) + "@" + std::to_string(c.pos) +
                 (std::abs(c.group->y -
                           (c.pos * HiddenObjects::kSlotStep + HiddenObjects::kSlotTop)) < 0.5f
                      ? ""
                      : "?");
       return text;
     },
     [](LevelKeptTest& t) {
       // The finds, each with its disc marked on the panorama.
       const HiddenObjects& h = hidden(t);
       int found = 0, marked = 0;
       for (int id = 1; id <= h.spotCount(); ++id) {
         found += h.discFound(id) ? 1 : 0;
         marked += h.disc(id)->fill.a > 0.3f ? 1 : 0;
       }
       return h.foundCount() * 100 + found * 10 + marked;
     },
     [](LevelKeptTest& t) {
       HiddenObjects& h = hidden(t);
       return std::vector<const pk::DisplayObject*>{h.homeButton(), h.window()};
     },
     [](LevelKeptTest& t) {
       for (int find = 0; find < 60 && !hidden(t).won(); ++find) {
         ASSERT_TRUE(t.runUntil([&] { return hidden(t).input() || hidden(t).won(); }, 2000));
         findHidden(t);
       }
     }},
};

void PrintTo(const KeptGame& kg, std::ostream* os) {
  *os << kg.name;
}

constexpr ScreenCase kShapes[] = {{1024, 768, false}, {2520, 1080, true}};

TEST_P(LevelKeptTest, ANewShapeLaysTheLevelOutAgainAndKeepsTheChildsProgress) {
  const KeptGame& kg = GetParam();
  start(1280, 720);
  kg.open(*this);
  ASSERT_FALSE(HasFatalFailure());
  kg.playPart(*this);
  ASSERT_FALSE(HasFatalFailure());
  const std::string level = kg.level(*this);
  const int done = kg.progress(*this);
  ASSERT_GT(done, 0) << "part of the level is played";
  const int premio = g().PREMIO;
  for (const ScreenCase& s : kShapes) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    const double resizedAt = now();
    const bool musicPlays = engine().audio().isPlaying(pk::Audio::kMusicChannel);
    ASSERT_TRUE(engine().resize(s.width, s.height));
    ASSERT_TRUE(runUntil([&] { return !app().layoutPending(); }, 1000))
        << "the game is built again for the new shape";
    // The level's music plays on: not stopped, not started again, no other track.
    EXPECT_EQ(musicPlays, kg.music);
    EXPECT_EQ(engine().audio().isPlaying(pk::Audio::kMusicChannel), musicPlays);
    for (const pk::AudioEvent& e : engine().audio().allEvents()) {
      if (e.t < resizedAt) continue;
      const bool music = e.channel == pk::Audio::kMusicChannel;
      EXPECT_FALSE(e.kind == pk::AudioEvent::Kind::Play && music) << "played again: " << e.path;
      EXPECT_FALSE(e.kind == pk::AudioEvent::Kind::Stop && (music || e.all)) << "stopped";
    }
    EXPECT_EQ(scene(), kg.scene);
    EXPECT_DOUBLE_EQ(g().LEFT, computeScreenMetrics(s.width, s.height).LEFT);
    EXPECT_EQ(kg.level(*this), level) << "the same level, arranged the same";
    EXPECT_EQ(kg.progress(*this), done) << "what the child did is kept";
    EXPECT_EQ(g().PREMIO, premio);
    advance(500);
    for (const pk::DisplayObject* o : kg.layout(*this)) {
      ASSERT_NE(o, nullptr);
      expectVisible(*o, o->name.empty() ? "an object of the field" : o->name);
    }
  }
  kg.finish(*this);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 3000));
}

INSTANTIATE_TEST_SUITE_P(Games, LevelKeptTest, ::testing::ValuesIn(kGames),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pimka::testing
