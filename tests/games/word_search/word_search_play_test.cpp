// The word search played on the headless runtime: the road from the menu's tile through a
// whole puzzle (words found dragging either way, the gate through each confirmation, the
// bars kept as marks) and the hearts of the celebration to the next family's puzzle; the
// layout on three screen shapes and in Russian; the touches that find nothing; one finger at
// a time; the hints; the refresh button and the family counter; home paying nothing; word
// files that are short, empty or missing; and every list that ships made into a board.
#include <algorithm>
#include <set>

#include "engine/core/utf8.hpp"
#include "engine/display/embossed_text.hpp"
#include "engine/display/image.hpp"
#include "engine/display/image_button.hpp"
#include "engine/display/rect.hpp"
#include "engine/display/text.hpp"
#include "engine/tween/tween_manager.hpp"
#include "games/game_road.hpp"
#include "games/word_search/word_grid.hpp"
#include "games/word_search/word_lists.hpp"
#include "games/word_search/word_search.hpp"

namespace pimka::testing {
namespace {

constexpr int kTile = 10;
constexpr double kLettersInMs = 2200;  // the last letter's entry ends by then

class WordSearchTest : public GameRoad {
 protected:
  WordSearch& open(int width = 1280, int height = 720, const std::string& locale = "en_US",
                   const std::string& assetDir = "") {
    start(width, height, 5, locale, assetDir);
    openFromTile(kTile, "sopaletras", 0);
    untilShown("sopaletras");
    return need(game<WordSearch>("sopaletras"), "the word search");
  }
  WordSearch& so() { return *game<WordSearch>("sopaletras"); }
  pk::Vec2 cell(int row, int col) { return so().board().centre({col, row}); }
  const PlacedWord& word(int i) { return so().grid().words().at(static_cast<size_t>(i - 1)); }
  // Drags along word i, from its first letter to its last or the other way, and lifts.
  void find(int i, bool backwards = false) {
    const PlacedWord& w = word(i);
    pk::Vec2 a = cell(w.startRow, w.startCol), b = cell(w.endRow, w.endCol);
    if (backwards) std::swap(a, b);
    drag(a, b, 8);
  }
  int confirms() { return plays("mp3/confirm1.mp3") + plays("mp3/confirm2.mp3"); }
};

TEST_F(WordSearchTest, AWholePuzzleFoundEitherWayPays60AndBringsTheNextFamily) {
  WordSearch& s = open();
  const int balance = storedBalance();
  EXPECT_EQ(lines("deletrea"), 1);
  EXPECT_EQ(s.familia(), 2) << "the first puzzle of a run is the second family";
  ASSERT_EQ(s.grid().wordCount(), 6);
  EXPECT_FALSE(s.gateOpen()) << "closed until the letters are in";
  advance(kLettersInMs);
  ASSERT_TRUE(s.gateOpen());
  EXPECT_EQ(plays("mp3/pop2.mp3"), 6);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(*s.entryText(i)->textContent(), word(i).text);

  find(1);
  EXPECT_TRUE(word(1).found);
  EXPECT_EQ(confirms(), 1);
  EXPECT_EQ(g().PREMIO, 10);
  EXPECT_EQ(s.marks().size(), 1u);
  EXPECT_EQ(plays("mp3/wrong.mp3"), 0) << "the lift after a find is no miss";
  // During the 1300 ms confirmation no touch begins.
  EXPECT_FALSE(s.gateOpen());
  find(2, true);
  EXPECT_FALSE(word(2).found);
  EXPECT_EQ(s.selectionBar(), nullptr);
  advance(WordSearch::kConfirmMs);
  EXPECT_TRUE(s.gateOpen());

  for (int i = 2; i <= 6; ++i) {
    find(i, i % 2 == 0);  // backwards for the even ones
    EXPECT_TRUE(word(i).found) << "word " << i << " " << word(i).text;
    EXPECT_EQ(s.marks().size(), static_cast<size_t>(i)) << "every find keeps its bar";
    advance(WordSearch::kConfirmMs + 20);
  }
  EXPECT_EQ(g().PREMIO, 60);
  EXPECT_EQ(lines("victoria"), 1);
  EXPECT_EQ(plays("mp3/aplausos1.mp3"), 1);
  EXPECT_EQ(plays("mp3/win1.mp3") + plays("mp3/win2.mp3") + plays("mp3/win3.mp3"), 1);
  EXPECT_FALSE(s.gateOpen());
  EXPECT_FALSE(s.hintRunning());
  untilOverlay("celebration", 1000);
  EXPECT_EQ(storedBalance(), balance + 60);
  EXPECT_EQ(stored()["LEVELS"], nlohmann::json(std::vector<int>(20, 0))) << "nothing else kept";

  ASSERT_TRUE(runUntil([&] { return s.familia() == 3; }, 7200));
  EXPECT_EQ(overlay(), "");
  EXPECT_TRUE(s.marks().empty());
  EXPECT_EQ(g().PREMIO, 0);
  EXPECT_TRUE(s.hintRunning());
}

class WordSearchScreens : public WordSearchTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(WordSearchScreens, TheBoardAndTheListKeepInsideTheScreenAndTheirFrame) {
  const Screen screen = GetParam();
  WordSearch& s = open(screen.width, screen.height);
  const Globals& gl = g();
  advance(kLettersInMs);
  EXPECT_FLOAT_EQ(s.panel()->x, static_cast<float>(606 - gl.LEFT));
  const pk::Bounds panel = s.panel()->contentBounds();
  EXPECT_LE(panel.xMax, gl.RIGHT + 0.5);
  EXPECT_NEAR(cell(1, 2).x - cell(1, 1).x, WordSearch::kPitch, 1e-3);
  EXPECT_NEAR((cell(1, 1).x + cell(8, 8).x) / 2, 606 - gl.LEFT, 1e-3);
  const pk::Bounds frame = s.listFrame()->contentBounds();
  for (int i = 1; i <= s.grid().wordCount(); ++i) {
    const pk::Bounds e = s.entryText(i)->contentBounds();
    EXPECT_GE(e.xMin, frame.xMin) << word(i).text;
    EXPECT_LE(e.xMax, frame.xMax) << word(i).text;
    EXPECT_GE(e.yMin, frame.yMin) << word(i).text;
    EXPECT_LE(e.yMax, frame.yMax) << word(i).text;
  }
  EXPECT_GE(frame.xMin, gl.LEFT);
  const pk::ImageButton* refresh = s.refreshButton();
  EXPECT_TRUE(refresh->x >= frame.xMax || refresh->y >= frame.yMax)
      << "the refresh button stays clear of the list";
  EXPECT_LE(refresh->x + 49, panel.xMin + 1) << "and of the letters";
}

INSTANTIATE_TEST_SUITE_P(Shapes, WordSearchScreens,
                         ::testing::Values(kSixteenByNine, kFourByThree, kTwentyOneByNine),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

TEST_F(WordSearchTest, EveryLanguageFitsItsListInTheFrameRussianAtSize42) {
  for (const char* locale : {"es_ES", "fr_FR", "it_IT", "pt_PT", "ru_RU", "de_DE"}) {
    WordSearch& s = open(1024, 768, locale);
    // Every family of the language, by the refresh button.
    for (int k = 0; k < WordLists::kFamilies; ++k) {
      advance(kLettersInMs);
      const pk::Bounds frame = s.listFrame()->contentBounds();
      for (int i = 1; i <= s.grid().wordCount(); ++i) {
        if (g().IDIOMA == 6) {
          EXPECT_FLOAT_EQ(s.entryText(i)->size(), 42);
        }
        const pk::Bounds e = s.entry(i)->contentBounds();
        EXPECT_GE(e.xMin, frame.xMin) << locale << " " << word(i).text;
        EXPECT_LE(e.xMax, frame.xMax) << locale << " " << word(i).text;
      }
      tapOn(*s.refreshButton());
    }
  }
}

TEST_F(WordSearchTest, AWordWithAPictureInTheTreeShowsItBesideTheWordInItsLanguage) {
  for (const char* locale : {"en_US", "es_ES"}) {
    WordSearch& s = open(1280, 720, locale);
    int shown = 0;
    for (int k = 0; k < WordLists::kFamilies; ++k) {
      advance(kLettersInMs);
      const std::vector<std::string>& list = s.lists().words(s.familia(), g().IDIOMA);
      for (int i = 1; i <= s.grid().wordCount(); ++i) {
        const auto at = std::find(list.begin(), list.end(), word(i).text);
        ASSERT_NE(at, list.end());
        const std::string path = WordSearch::wordPicturePath(
            s.familia(), g().IDIOMA, static_cast<int>(at - list.begin()) + 1);
        const auto picture = s.entry(i)->find("wordPicture");
        EXPECT_EQ(picture != nullptr, engine().assets().exists(path))
            << locale << " " << word(i).text;
        if (!picture) continue;
        ++shown;
        ASSERT_NE(picture->imagePath(), nullptr);
        EXPECT_EQ(*picture->imagePath(), path);
        // Left of its word, not over it.
        EXPECT_LE(picture->contentBounds().xMax, s.entryText(i)->contentBounds().xMin + 1);
      }
      tapOn(*s.refreshButton());
    }
    EXPECT_GT(shown, 40) << locale << ": most words have a picture";
  }
}

TEST_F(WordSearchTest, TheStartAndTheEndAreTheCellsThatHoldTheFingerAnywhereInThem) {
  WordSearch& s = open();
  advance(kLettersInMs);
  const float edge = static_cast<float>(WordSearch::kPitch / 2 - 3);
  for (int i = 1; i <= 2; ++i) {
    const PlacedWord& w = word(i);
    // Near the start cell's lower right corner and the end cell's upper left one.
    const pk::Vec2 a = cell(w.startRow, w.startCol), b = cell(w.endRow, w.endCol);
    drag({a.x + edge, a.y + edge}, {b.x - edge, b.y - edge}, 8);
    EXPECT_TRUE(w.found) << w.text;
    advance(WordSearch::kConfirmMs + 20);
  }
  EXPECT_EQ(g().PREMIO, 20);
  EXPECT_EQ(s.marks().size(), 2u);
}

TEST_F(WordSearchTest, TouchesThatFindNothing) {
  WordSearch& s = open();
  advance(kLettersInMs);
  // A word whose three-cell slide along its row below does not spell the word itself.
  const auto& words = s.grid().words();
  const auto pick = std::find_if(words.begin(), words.end(), [](const PlacedWord& p) {
    const int straightCol = p.startCol <= 4 ? p.startCol + 3 : p.startCol - 3;
    return !(p.endRow == p.startRow && p.endCol == straightCol);
  });
  ASSERT_NE(pick, words.end());
  const PlacedWord& w = *pick;
  // Lifted without a move: nothing at all.
  tap(cell(w.startRow, w.startCol).x, cell(w.startRow, w.startCol).y);
  EXPECT_EQ(plays("mp3/wrong.mp3"), 0);
  // Moved only within its start cell: a round mark, lifted with the miss sound.
  const pk::Vec2 c = cell(w.startRow, w.startCol);
  slide(c, {c.x + 10, c.y + 8}, 2);
  ASSERT_NE(s.selectionBar(), nullptr);
  EXPECT_NEAR(s.selectionBar()->width, s.selectionBar()->height, 1e-3);
  touch(pk::TouchPhase::Ended, c.x + 10, c.y + 8);
  EXPECT_EQ(s.selectionBar(), nullptr);
  EXPECT_EQ(plays("mp3/wrong.mp3"), 1);
  // Out of line with the start: the bar keeps the last straight selection.
  const int row = w.startRow <= 4 ? w.startRow + 2 : w.startRow - 2;
  const int col = w.startCol <= 4 ? w.startCol + 1 : w.startCol - 1;
  const int straightCol = w.startCol <= 4 ? w.startCol + 3 : w.startCol - 3;
  slide(c, cell(w.startRow, straightCol), 3);
  pk::Rect* straight = s.selectionBar();
  ASSERT_NE(straight, nullptr);
  slide(cell(w.startRow, straightCol), cell(row, col), 3, 0, false);
  EXPECT_EQ(s.selectionBar(), straight);
  touch(pk::TouchPhase::Ended, cell(row, col).x, cell(row, col).y);
  EXPECT_EQ(plays("mp3/wrong.mp3"), 2);
  // A start off the letters draws nothing, even over the letters later.
  const pk::Bounds panel = s.panel()->contentBounds();
  slide({panel.xMin + 10, panel.yMin + 6}, cell(4, 4), 5);
  EXPECT_EQ(s.selectionBar(), nullptr);
  touch(pk::TouchPhase::Ended, cell(4, 4).x, cell(4, 4).y);
  EXPECT_EQ(plays("mp3/wrong.mp3"), 2);
  EXPECT_EQ(g().PREMIO, 0);
  EXPECT_EQ(confirms(), 0);
}

TEST_F(WordSearchTest, ASecondFingerIsIgnoredAndAFoundBarIsNeverTakenByTheNextTouch) {
  WordSearch& s = open();
  advance(kLettersInMs);
  const PlacedWord& w1 = word(1);
  const PlacedWord& w2 = word(2);
  slide(cell(w1.startRow, w1.startCol), cell(w1.startRow, w1.startCol), 1, 0);
  // A second finger drags along word 2 meanwhile: nothing.
  drag(cell(w2.startRow, w2.startCol), cell(w2.endRow, w2.endCol), 6, 1);
  EXPECT_FALSE(w2.found);
  // The first finger goes on along word 1 and finds it.
  slide(cell(w1.startRow, w1.startCol), cell(w1.endRow, w1.endCol), 6, 0, false);
  EXPECT_TRUE(w1.found);
  touch(pk::TouchPhase::Ended, cell(w1.endRow, w1.endCol).x, cell(w1.endRow, w1.endCol).y);
  advance(WordSearch::kConfirmMs + 20);
  // A miss afterwards removes only its own bar; the found word's bar stays.
  ASSERT_EQ(s.marks().size(), 1u);
  const pk::Rect* mark = s.marks()[0].get();
  drag(cell(w1.startRow, w1.startCol), cell(w1.endRow, w1.endCol), 6);
  EXPECT_FALSE(mark->removed());
  EXPECT_EQ(plays("mp3/wrong.mp3"), 1) << "a found word is not found twice";
  EXPECT_EQ(g().PREMIO, 10);
}

TEST_F(WordSearchTest, FiveHintsPointAtHiddenWordsAndNoneOnceAllAreFound) {
  WordSearch& s = open();
  const double shown = now();
  advance(kLettersInMs);
  // Five words found early; the sixth just before the first hint is due.
  for (int i = 1; i <= 5; ++i) {
    find(i);
    advance(WordSearch::kConfirmMs + 20);
  }
  advanceTo(shown + 24000 - 500);
  EXPECT_EQ(plays("mp3/pop.mp3"), 0);
  find(6);
  advanceTo(shown + 24000 + 200);
  EXPECT_EQ(plays("mp3/pop.mp3"), 0) << "no hint once every word is found";
  advance(WordSearch::kConfirmMs);
  EXPECT_EQ(lines("victoria"), 1);

  // A fresh puzzle left alone: hints at 24, 48, 72, 96 and 120 s, then no more.
  ASSERT_TRUE(runUntil([&] { return s.familia() == 3; }, 8000));
  const double started = now();
  advance(24000 - 100);
  EXPECT_EQ(plays("mp3/pop.mp3"), 0);
  advance(200);
  EXPECT_EQ(plays("mp3/pop.mp3"), 1);
  // The letter pointed at is the first letter of a word still hidden, grown to twice its size.
  bool grown = false;
  for (const PlacedWord& w : s.grid().words()) {
    grown = grown || s.letter(w.startRow, w.startCol)->xScale > 1.2f;
  }
  EXPECT_TRUE(grown);
  advanceTo(started + 125000);
  EXPECT_EQ(plays("mp3/pop.mp3"), 5);
  EXPECT_FALSE(s.hintRunning());
  advance(30000);
  EXPECT_EQ(plays("mp3/pop.mp3"), 5);
}

TEST_F(WordSearchTest, RefreshMovesOnAFamilyOnlyWithTheGateOpenAndWrapsAfter15) {
  WordSearch& s = open();
  EXPECT_EQ(s.familia(), 2);
  tapOn(*s.refreshButton());  // the letters are still coming in
  EXPECT_EQ(s.familia(), 2);
  EXPECT_EQ(plays("mp3/pop1.mp3"), 0);
  for (int expected = 3; expected <= 16; ++expected) {
    advance(kLettersInMs);
    tapOn(*s.refreshButton());
    EXPECT_EQ(s.familia(), expected > 15 ? 1 : expected);
  }
  EXPECT_EQ(plays("mp3/pop1.mp3"), 14);
  // The first four words never repeat the last puzzle's when the list allows it.
  advance(kLettersInMs);
  const std::vector<std::string> before = s.previousFour();
  tapOn(*s.refreshButton());
  for (const std::string& w : s.grid().firstWords(4)) {
    EXPECT_EQ(std::count(before.begin(), before.end(), w), 0) << w;
  }
}

TEST_F(WordSearchTest, HomeInTheMiddleOfAPuzzlePaysNothing) {
  WordSearch& s = open();
  const int balance = storedBalance();
  advance(kLettersInMs);
  find(1);
  ASSERT_EQ(g().PREMIO, 10);
  tap(static_cast<float>(g().LEFT + 58), static_cast<float>(g().ALTO - 52));
  EXPECT_EQ(plays("mp3/pop1.mp3"), 1);
  untilShown("intro", 2000);
  EXPECT_EQ(g().PREMIO, 0);
  EXPECT_EQ(storedBalance(), balance);
  EXPECT_FALSE(s.hintRunning());
}

struct FileCase {
  const char* name;
  const char* json;  // null: no file at all
  int words;
  const char* line;  // a console line that must be printed
};

void PrintTo(const FileCase& c, std::ostream* os) {
  *os << c.name;
}

class WordSearchFiles : public WordSearchTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(WordSearchFiles, AShortEmptyOrMissingWordFileGivesASmallerPuzzleOrTheBuiltInList) {
  const FileCase c = GetParam();
  const std::string text = c.json ? c.json : "";
  AssetsWith assets(WordLists::kFile, c.json ? &text : nullptr);
  WordSearch& s = open(1280, 720, "en_US", assets.path());
  EXPECT_EQ(s.grid().wordCount(), c.words);
  EXPECT_GE(linesStartingWith(c.line), 1) << c.line;
  // The board is whole, the list spaced for what there is.
  for (int r = 1; r <= 8; ++r)
    for (int col = 1; col <= 8; ++col) EXPECT_FALSE(s.grid().cell(r, col).empty());
  EXPECT_EQ(s.entry(c.words + 1), nullptr);
  advance(kLettersInMs);
  for (int i = 1; i <= c.words; ++i) {
    find(i);
    advance(WordSearch::kConfirmMs + 20);
  }
  EXPECT_EQ(g().PREMIO, 10 * c.words);
  if (c.words > 0) untilOverlay("celebration", 1000);
  // Waiting through the hints never fails, whatever the list's length.
  advance(130000);
  EXPECT_EQ(scene(), "sopaletras");
}

// English is the third list of each family.
INSTANTIATE_TEST_SUITE_P(
    Files, WordSearchFiles,
    ::testing::Values(
        FileCase{"one_word", R"({"Familia2": [[], [], ["APPLE"], [], [], [], []]})", 1,
                 "#Familia 1"},
        FileCase{
            "three_words_and_ones_too_long_or_short",
            R"({"Familia2": [[], [], ["APPLE", "PEAR", "KIWI", "WATERMELON", "FIG"], [], [], [], []]})",
            3, "#Familia 5"},
        // Nothing to find in the file: the built-in list plays, never an empty board.
        FileCase{"no_words", R"({"Familia2": [[], [], [], [], [], [], []]})", 6,
                 "sopaletras: Familia2 has no word of 4 to 7 letters in this language; the "
                 "built-in list is played"},
        FileCase{"only_words_too_long", R"({"Familia2": [[], [], ["WATERMELON"], [], [], [], []]})",
                 6,
                 "sopaletras: Familia2 has no word of 4 to 7 letters in this language; the "
                 "built-in list is played"},
        FileCase{"damaged", R"({"Familia2": [[], [], ["APP)", 6,
                 "sopaletras: TablaPALABRAS.json is not a JSON object"},
        FileCase{"missing", nullptr, 6, "sopaletras: TablaPALABRAS.json cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordSearchLists, TheBuiltInListOfEveryLanguageFillsAWholePuzzle) {
  for (int idioma = 1; idioma <= 7; ++idioma) {
    const std::vector<std::string>& words = WordLists::builtIn(idioma);
    EXPECT_GE(words.size(), 6u) << idioma;
    for (const std::string& w : words) {
      const size_t n = pk::utf8Length(w);
      EXPECT_TRUE(n >= 4 && n <= 7) << idioma << " " << w;
      // Capitals, as the board shows them: lower case has no letter of its own here.
      EXPECT_EQ(w.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << w;
    }
  }
  EXPECT_EQ(WordLists::builtIn(0), WordLists::builtIn(2));
}

TEST(WordSearchLists, EveryListThatShipsMakesABoardWithItsWordsPlaced) {
  std::ifstream in(std::string(PIMKA_TEST_ASSET_DIR) + "/" + WordLists::kFile);
  ASSERT_TRUE(in) << "no word file in the asset tree";
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> report;
  const WordLists lists = WordLists::parse(text, &report);
  EXPECT_TRUE(report.empty()) << report.front();
  pk::Random random(11);
  for (int family = 1; family <= WordLists::kFamilies; ++family) {
    for (int idioma = 1; idioma <= 7; ++idioma) {
      const auto& words = lists.words(family, idioma);
      int placeable = 0;
      for (const std::string& w : words) {
        const size_t n = pk::utf8Length(w);
        placeable += n >= 4 && n <= 7 ? 1 : 0;
      }
      const std::string where =
          "Familia" + std::to_string(family) + " language " + std::to_string(idioma);
      EXPECT_GE(placeable, 6) << where << " has too few words of 4 to 7 letters";
      WordGrid grid;
      grid.build(words, 5, random);
      EXPECT_EQ(grid.wordCount(), std::min(placeable, 6)) << where;
      std::set<std::string> seen;
      for (const PlacedWord& w : grid.words()) {
        EXPECT_TRUE(seen.insert(w.text).second) << where << " repeats " << w.text;
        const int length = static_cast<int>(w.chars.size());
        const int dr = (w.endRow - w.startRow) / std::max(1, length - 1);
        const int dc = (w.endCol - w.startCol) / std::max(1, length - 1);
        for (int i = 0; i < length; ++i) {
          EXPECT_EQ(grid.cell(w.startRow + dr * i, w.startCol + dc * i),
                    w.chars[static_cast<size_t>(i)])
              << where << " " << w.text;
        }
      }
    }
  }
}

TEST(WordSearchGrid, UpwardWordsEndInTheTopRowAndLongHorizontalWordsLieInIt) {
  pk::Random random(3);
  for (int k = 0; k < 200; ++k) {
    WordGrid grid;
    int r = 0, c = 0;
    ASSERT_TRUE(grid.place(pk::utf8Chars("PLANE"), 5, random, &r, &c));  // bottom to top
    EXPECT_EQ(r, 5);
    WordGrid flat;
    ASSERT_TRUE(flat.place(pk::utf8Chars("RAINBOW"), 2, random, &r, &c));  // left to right
    EXPECT_EQ(r, 1);
    WordGrid tall;
    ASSERT_TRUE(tall.place(pk::utf8Chars("RAINBOW"), 1, random, &r, &c));  // top to bottom
    EXPECT_EQ(c, 1);
    WordGrid none;
    EXPECT_FALSE(none.place(pk::utf8Chars("CAT"), 2, random, &r, &c));
    EXPECT_FALSE(none.place(pk::utf8Chars("ELEPHANT"), 2, random, &r, &c));
  }
}

}  // namespace
}  // namespace pimka::testing
