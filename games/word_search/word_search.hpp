// The word search, scene "sopaletras": an 8 x 8 grid of letters hides up to six words of one
// themed family in the player's language, listed beside the grid. The child drags a finger in
// a straight line across a word; each find pays 10 hearts; when all are found the celebration
// opens and a puzzle from the next family follows. No levels: a refresh button moves on to
// the next family at any time, and after long searching a hidden word's first letter pulses.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/board.hpp"
#include "frame/game_scene.hpp"
#include "games/word_search/word_grid.hpp"
#include "games/word_search/word_lists.hpp"

namespace pk {
class EmbossedText;
class Group;
class Image;
class ImageButton;
class Rect;
class Text;
}  // namespace pk

namespace pimka {

class WordSearch : public GameScene {
 public:
  static constexpr int kLittleOnesWords = 3;
  static constexpr double kPitch = 82.25;
  static constexpr double kLetterSize = 0.9 * kPitch;
  static constexpr double kBar = 0.45 * kLetterSize;  // the selection bar's thickness t
  static constexpr int kHeartsPerWord = 10;
  static constexpr double kConfirmMs = 1300;
  static constexpr double kHintEveryMs = 2000;
  static constexpr int kHintTicks = 60;
  static constexpr double kNextPuzzleMs = 7000;
  static constexpr int kColours = 32;

  explicit WordSearch(App& app);

  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;

  // Builds and shows the next family's puzzle.
  void NuevaSopa();
  void victoria();

  // A change of the screen's shape shows the puzzle in play again for the new shape: the same
  // letters, the words found under their marks in their colours. Not while a word is being
  // traced or confirmed, nor between the last word and the next puzzle.
  bool keepsLevel() const override;
  std::any keepProgress() override;
  void restoreProgress(const std::any& progress) override;

  // The letter board on the canvas (cells from 1, column and row).
  Board board() const;

  // --- what the puzzle holds now (tests and tools look; valid while the view exists) ---
  int familia() const { return familia_; }
  const WordGrid& grid() const { return grid_; }
  const std::vector<std::string>& previousFour() const { return previous_; }
  bool gateOpen() const { return gate_; }
  int hintTicks() const { return hintTicks_; }
  bool hintRunning() const;
  bool nextPending() const;
  int colourIndex() const { return colourIndex_; }
  pk::Text* letter(int row, int col) const;
  // The list entry of puzzle word i (from 1): a group of the shadow and the embossed text.
  pk::Group* entry(int i) const;
  pk::EmbossedText* entryText(int i) const;
  pk::Rect* listFrame() const { return frame_.get(); }
  pk::Rect* selectionBar() const { return bar_.get(); }
  const std::vector<std::shared_ptr<pk::Rect>>& marks() const { return marks_; }
  pk::ImageButton* refreshButton() const { return refresh_.get(); }
  pk::Image* panel() const { return panel_.get(); }
  const WordLists& lists() const { return lists_; }
  // Where the small picture of the word at place `index` (from 1) of family `familia`'s list
  // in language `idioma` is looked for; the list shows it beside the word when the asset tree
  // has it.
  static std::string wordPicturePath(int familia, int idioma, int index);
  // The filler alphabet of a language.
  static const std::vector<std::string>& alphabet(int idioma);

 private:
  bool boardTouched(pk::TouchEvent& e);
  void showBar(Cell from, Cell to);
  void testSelection(Cell to, pk::TouchEvent& e);
  void accept(int word, pk::TouchEvent& e);
  void hint();
  static pk::Color readableOnFrame(pk::Color c);
  void addWordPicture(pk::Group& entry, const std::vector<std::string>& list,
                      const std::string& word, float size);
  void strikeThrough(pk::Group& entry, const pk::EmbossedText& text);
  // The puzzle's letters and list on the layers; springing in, or (a rebuild) at once.
  void showPuzzle(bool enter);
  void loadLists();
  void buildGrid(const std::vector<std::string>& list);
  template <class T>
  void shuffleSopa(std::vector<T>& list);
  int level() const;

  // --- kept for the whole run ---
  bool listsLoaded_ = false;
  WordLists lists_;
  int familia_ = 1;
  std::vector<std::string> previous_ = std::vector<std::string>(4);
  std::vector<std::array<int, 3>> colours_;

  // --- the puzzle ---
  WordGrid grid_;
  std::vector<std::string> list_;  // the list the words were drawn from
  std::vector<int> foundOrder_;    // the words found (from 1), in the order found
  int colourIndex_ = 1;
  bool gate_ = true;
  bool confirming_ = false;
  int hintTicks_ = 0;
  pk::TimerHandle hintTimer_, nextTimer_;
  bool selecting_ = false;
  int touchId_ = -1;
  Cell start_{};

  // --- the view ---
  std::shared_ptr<pk::Image> panel_;
  std::shared_ptr<pk::Group> barsLayer_, lettersLayer_, listLayer_, heartsLayer_;
  std::shared_ptr<pk::Rect> frame_, bar_;
  std::vector<std::shared_ptr<pk::Rect>> marks_;
  std::array<std::array<std::shared_ptr<pk::Text>, WordGrid::kSize>, WordGrid::kSize> letters_;
  std::vector<std::shared_ptr<pk::Group>> entries_;
  std::vector<std::shared_ptr<pk::EmbossedText>> entryTexts_;
  std::shared_ptr<pk::ImageButton> refresh_;
};

}  // namespace pimka
