// The word search: the word lists read once, a new puzzle (grid, filler letters, the list),
// the straight-line selection with its bar, the finds, the hints and the win. Hearts, the
// home button and the win flow come from the frame; this game plays no music.
#include "games/word_search/word_search.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "engine/core/console.hpp"
#include "engine/core/text_file.hpp"
#include "engine/display/display.hpp"
#include "engine/display/image.hpp"
#include "engine/display/image_button.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/render/assets.hpp"
#include "engine/timer/timer_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/tween_sequence.hpp"
#include "frame/shuffle_table.hpp"

namespace pimka {
namespace {

constexpr const char* kBackground = "images/fondo7.png";
constexpr const char* kPanel = "images/panel.png";
constexpr const char* kEntrySound = "mp3/pop2.mp3";
constexpr const char* kConfirm[] = {"mp3/confirm1.mp3", "mp3/confirm2.mp3"};
constexpr const char* kWrong = "mp3/wrong.mp3";
constexpr const char* kHintSound = "mp3/pop.mp3";
constexpr const char* kAplausos = "mp3/aplausos1.mp3";
constexpr const char* kWins[] = {"mp3/win1.mp3", "mp3/win2.mp3", "mp3/win3.mp3"};
constexpr const char* kButton = "mp3/pop1.mp3";
constexpr pk::Color kEntryColour{0.80f, 0.24f, 0.50f, 1};
// The list frame as it shows (white at 0.3 over the pale pink backdrop), and the contrast a
// found word keeps on it.
constexpr pk::Color kFrameColour{1.0f, 0.91f, 0.95f, 1};
constexpr float kFoundContrast = 3.2f;

constexpr std::array<std::array<int, 3>, WordSearch::kColours> kColourTable = {
    {{250, 250, 0},   {250, 125, 0}, {250, 0, 0},    {250, 0, 250},   {0, 0, 250},
     {0, 250, 250},   {0, 250, 0},   {136, 86, 29},  {155, 155, 220}, {200, 170, 100},
     {100, 190, 190}, {8, 76, 158},  {0, 127, 255},  {127, 255, 212}, {34, 139, 34},
     {127, 255, 0},   {255, 215, 0}, {255, 127, 80}, {252, 15, 192},  {204, 136, 153},
     {181, 126, 220}, {75, 0, 130},  {220, 20, 60},  {200, 220, 100}, {120, 120, 0},
     {120, 0, 0},     {120, 0, 120}, {0, 0, 120},    {0, 120, 120},   {0, 120, 0},
     {80, 40, 20},    {180, 90, 0}}};

std::vector<std::string> split(const char* letters) {
  std::vector<std::string> out;
  std::string word;
  for (const char* p = letters;; ++p) {
    if (*p == ' ' || *p == '\0') {
      if (!word.empty()) out.push_back(word);
      word.clear();
      if (*p == '\0') break;
    } else {
      word += *p;
    }
  }
  return out;
}

// The nearest whole number, a fraction of exactly one half going down.
float roundHalfDown(double v) {
  return static_cast<float>(std::ceil(v - 0.5));
}

}  // namespace

WordSearch::WordSearch(App& app) : GameScene(app) {
  for (const auto& c : kColourTable) colours_.push_back(c);
}

const std::vector<std::string>& WordSearch::alphabet(int idioma) {
  static const std::vector<std::vector<std::string>> kAlphabets = {
      split("A B C D E F G H I J K L M N Ñ O P Q R S T U V W X Y Z"),
      split("A B C D E F G H I J K L M N O P Q R S T U V W X Y Z"),
      split("A B C D E F G H I J K L M N O P Q R S T U V W X Y Z À Â Ç É È Ê Ë Î Ï Ô Œ Ù Û Ü Ÿ"),
      split("A B C D E F G H I J K L M N O P Q R S T U V W X Y Z"),
      split("Ç Á À Â Ã É Ê Í Ó Ô Õ Ú A B C D E F G H I J K L M N O P Q R S T U V W X Y Z"),
      split("А Б В Г Д Е Ё Ж З И Й К Л М Н О П Р С Т У Ф Х Ц Ч Ш Щ Ъ Ы Ь Э Ю Я"),
      split("Ä Ö ß Ü A B C D E F G H I L M N O P Q R S T U Z")};
  return kAlphabets[static_cast<size_t>(idioma >= 1 && idioma <= 7 ? idioma - 1 : 1)];
}

Board WordSearch::board() const {
  return Board::centred(WordGrid::kSize, WordGrid::kSize, kPitch, kPitch, 606 - g().LEFT, 360);
}

int WordSearch::level() const {
  // The menu sets nivel to 1; a stray value never opens directions past the eight there are.
  const int n = g().nivel;
  return n < 1 ? 1 : (n > 4 ? 4 : n);
}

template <class T>
void WordSearch::shuffleSopa(std::vector<T>& list) {
  shuffleTable(list);
  // This game's shuffle keeps the number 1 from coming first (the hint's word order); a list
  // of one entry has nothing to exchange it with.
  if constexpr (std::is_arithmetic_v<T>) {
    if (list.size() >= 2 && list[0] == 1) std::swap(list[0], list[1]);
  }
}

void WordSearch::create(pk::Group& view) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  addBackground(view, kBackground, BackgroundStretch::Wide1280);

  panel_ = d.newImage(view, kPanel);
  panel_->x = static_cast<float>(606 - gl.LEFT);
  panel_->y = 360;
  panel_->alpha = 0.6f;
  panel_->touchListener = [this](pk::TouchEvent& e) { return boardTouched(e); };
  barsLayer_ = d.newGroup(view);
  lettersLayer_ = d.newGroup(view);
  lettersLayer_->name = "field";

  frame_ = d.newRoundedRect(view, 131, static_cast<float>(gl.ALTO / 2 - 40),
                            static_cast<float>(240 - gl.LEFT / 2),
                            static_cast<float>(gl.ALTO - 130), 40);
  frame_->setFillColor(1, 1, 1, 1);
  frame_->alpha = 0.3f;
  frame_->strokeWidth = 10;
  frame_->setStrokeColor(0.7f, 0.7f, 0.7f, 0.8f);
  listLayer_ = d.newGroup(view);

  HomeButton home;
  home.x = gl.LEFT + 58;
  home.y = gl.ALTO - 52;
  home.sound = [this] {
    cancelTimer(hintTimer_);
    playEffect(kButton);
  };
  home.pendingTimer = &nextTimer_;
  addHomeButton(view, home);

  // Beside the home button, whole on the screen and clear of the button's keep-out (at
  // 190 - LEFT, ALTO - 52 a 4:3 screen put it against the button and 12 units below the
  // bottom edge).
  refresh_ = d.newImageButton(view, "brefresh.png", "brefreshp.png");
  const double halfW = refresh_->normalImage().naturalWidth() / 2.0;
  const double halfH = refresh_->normalImage().naturalHeight() / 2.0;
  refresh_->x = static_cast<float>(std::max(190 - gl.LEFT, homeKeepOut(home).right + halfW));
  refresh_->y = static_cast<float>(std::min(gl.ALTO - 52, gl.BOTTOM - halfH));
  refresh_->onRelease = [this](pk::TouchEvent&) {
    if (!gate_) return;
    playEffect(kButton);
    gate_ = false;
    NuevaSopa();
  };
  heartsLayer_ = d.newGroup(view);
  bar_.reset();
  marks_.clear();
  entries_.clear();
  entryTexts_.clear();
  selecting_ = false;
  // The grid of the last visit stays in memory until the new puzzle is built: no selection
  // can be judged against it meanwhile.
  gate_ = false;
}

void WordSearch::show(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Did) return;
  engine().console().print("deletrea");
  std::vector<std::string> sounds = {kEntrySound, kConfirm[0], kConfirm[1], kWrong,
                                     kHintSound,  kAplausos,   kButton};
  for (const char* w : kWins) sounds.push_back(w);
  loadSoundEffects(sounds);
  loadLists();
  // A rebuild for a new screen shape shows the puzzle in play again (restoreProgress).
  if (!rebuilding()) NuevaSopa();
}

void WordSearch::loadLists() {
  if (listsLoaded_) return;  // read once a run
  listsLoaded_ = true;
  pk::Console& console = engine().console();
  std::string error;
  const auto lines = pk::readLines(engine().assets().root(), WordLists::kFile, &console, &error);
  if (!lines) {
    console.print(std::string("sopaletras: ") + WordLists::kFile + " cannot be read (" + error +
                  "); the built-in list is played");
    return;
  }
  std::string text;
  for (const std::string& line : *lines) text += line + "\n";
  std::vector<std::string> report;
  lists_ = WordLists::parse(text, &report);
  for (const std::string& line : report) console.print("sopaletras: " + line);
  console.print(std::string(WordLists::kFile) +
                (lists_.empty() ? ": no word lists decoded" : ": word lists decoded"));
}

void WordSearch::buildGrid(const std::vector<std::string>& list) {
  engine().console().print("#Familia " + std::to_string(list.size()));
  // Little ones get three words, down and across only.
  const bool little = app().littleOnes();
  grid_.build(
      list, little ? 2 : 4 + level(), engine().random(), [this] { shuffleSopa(colours_); },
      little ? kLittleOnesWords : WordGrid::kMaxWords);
}

void WordSearch::NuevaSopa() {
  const Globals& gl = g();
  // The gate stays closed until the new letters are in.
  gate_ = false;
  confirming_ = false;
  selecting_ = false;
  touchId_ = -1;
  cancelTimer(nextTimer_);
  // The next family of words, and no hint from the last puzzle.
  familia_ = familia_ >= WordLists::kFamilies ? 1 : familia_ + 1;
  const std::vector<std::string>* chosen = &lists_.words(familia_, gl.IDIOMA);
  cancelTimer(hintTimer_);
  // Built again while the first four words repeat the last puzzle's.
  buildGrid(*chosen);
  if (grid_.wordCount() == 0) {
    // The file gave this family nothing to find in this language (missing, damaged, or no
    // word of 4 to 7 letters): the built-in animals play instead of an empty board.
    engine().console().print("sopaletras: Familia" + std::to_string(familia_) +
                             " has no word of 4 to 7 letters in this language; the built-in "
                             "list is played");
    chosen = &WordLists::builtIn(gl.IDIOMA);
    buildGrid(*chosen);
  }
  const std::vector<std::string>& list = *chosen;
  auto repeats = [this] {
    for (const std::string& w : grid_.firstWords(4)) {
      for (const std::string& p : previous_) {
        if (!p.empty() && w == p) return true;
      }
    }
    return false;
  };
  for (size_t k = 0; k + 1 < list.size() && repeats(); ++k) buildGrid(list);
  // The first four words, kept to tell the next puzzle apart.
  previous_ = grid_.firstWords(4);
  previous_.resize(4);
  std::string four;
  for (const std::string& w : previous_) four += (four.empty() ? "" : " ") + w;
  engine().console().print(four);
  // The first colour again.
  colourIndex_ = 1;
  foundOrder_.clear();
  // Fill the letters.
  const std::vector<std::string>& letters = alphabet(gl.IDIOMA);
  for (int k = 1; k <= WordGrid::kSize * WordGrid::kSize; ++k) {
    const int row = (k - 1) / WordGrid::kSize + 1, col = (k - 1) % WordGrid::kSize + 1;
    if (grid_.cell(row, col).empty()) {
      const auto i = engine().random().between(1, static_cast<double>(letters.size()));
      grid_.setCell(row, col, letters[static_cast<size_t>(i - 1)]);
      engine().console().print(grid_.cell(row, col));
    }
  }
  list_ = list;
  showPuzzle(true);
  // A hint now and then while words are left.
  hintTicks_ = 0;
  if (grid_.wordCount() > 0)
    hintTimer_ = performWithDelay(
        kHintEveryMs, [this] { hint(); }, kHintTicks);
}

void WordSearch::showPuzzle(bool enter) {
  pk::Display& d = engine().display();
  pk::TweenManager& tweens = engine().tweens();
  const Globals& gl = g();
  const std::vector<std::string>& list = list_;
  const int n = grid_.wordCount();
  for (auto* layer : {&barsLayer_, &lettersLayer_, &listLayer_}) (*layer)->clear();
  bar_.reset();
  marks_.clear();
  entries_.clear();
  entryTexts_.clear();
  // Show the letters: springing in one after another, or (a rebuild) at once.
  const Board b = board();
  const double entryMs = 2000 - 300 * level();
  for (int k = 1; k <= WordGrid::kSize * WordGrid::kSize; ++k) {
    const int row = (k - 1) / WordGrid::kSize + 1, col = (k - 1) % WordGrid::kSize + 1;
    const pk::Vec2 at = b.centre({col, row});
    auto text = d.newText(lettersLayer_, grid_.cell(row, col), at.x, at.y, gl.mfont,
                          static_cast<float>(kLetterSize));
    text->setColor({0, 0, 0, 1});
    text->alpha = 0.8f;
    letters_[static_cast<size_t>(row - 1)][static_cast<size_t>(col - 1)] = text;
    if (!enter) continue;
    tweens.from(
        text, {.xScale = 1.8f, .yScale = 1.8f, .alpha = 0.0f},
        {.delay = 6.0 * k, .time = entryMs, .easing = pk::easing::outElastic, .onComplete = [this] {
           if (!confirming_) gate_ = true;
         }});
  }
  // The list, spaced for the words there are.
  const float size = gl.IDIOMA == 6 ? 42 : 62;
  // An entry keeps inside its frame (a margin of 12 on either side).
  const double room = std::min(240 - gl.LEFT, frame_->width - 24.0);
  for (int i = 1; i <= n; ++i) {
    const std::string& word = grid_.words()[static_cast<size_t>(i - 1)].text;
    auto group = d.newGroup(listLayer_);
    group->x = 130;
    group->y = static_cast<float>(i * (gl.ALTO - 130) / n - 25);
    auto shadow = d.newText(group, word, 3, 3, gl.mfont, size);
    shadow->setColor({0, 0, 0, 1});
    shadow->alpha = 0.4f;
    auto text = d.newEmbossedText(group, word, 0, 0, gl.mfont, size);
    text->setColor(kEntryColour);  // a deep pink that reads on the pale frame
    text->alpha = 0.98f;
    addWordPicture(*group, list, word, size);
    const double width = group->contentBounds().xMax - group->contentBounds().xMin;
    if (width > room) group->xScale = static_cast<float>(room / width);
    entries_.push_back(group);
    entryTexts_.push_back(text);
    if (!enter) continue;
    tweens.from(
        group, {.xScale = group->xScale * 0.1f, .alpha = 0.0f},
        {.delay = 100.0 * i, .time = 500, .easing = pk::easing::inOutElastic, .onStart = [this] {
           playEffect(kEntrySound);
         }});
  }
  if (!enter) gate_ = !confirming_;
  howToPlay([this]() -> std::optional<DemoMove> {
    // The first word still hidden, traced from its first letter to its last.
    if (!gate_ || selecting_ || confirming_) return std::nullopt;
    const Board b = board();
    for (const PlacedWord& w : grid_.words()) {
      if (w.found) continue;
      return DemoMove::trace({b.centre({w.startCol, w.startRow}), b.centre({w.endCol, w.endRow})});
    }
    return std::nullopt;
  });
}

bool WordSearch::boardTouched(pk::TouchEvent& e) {
  switch (e.phase) {
    case pk::TouchPhase::Began: {
      // One selection at a time: a second finger is ignored while one is held.
      if (!gate_ || selecting_) return true;
      const std::optional<Cell> cell = board().cellAt({e.x, e.y});
      if (!cell) return true;  // a start off the letters draws nothing
      e.setFocus(panel_.get());
      selecting_ = true;
      touchId_ = e.id;
      start_ = *cell;
      return true;
    }
    case pk::TouchPhase::Moved: {
      if (!selecting_ || e.id != touchId_ || !gate_) return true;
      const std::optional<Cell> cell = board().cellAt({e.x, e.y});
      if (!cell) return true;  // the bar stays as it was
      const int dc = cell->col - start_.col, dr = cell->row - start_.row;
      if (dc != 0 && dr != 0 && std::abs(dc) != std::abs(dr)) return true;
      showBar(start_, *cell);
      testSelection(*cell, e);
      return true;
    }
    case pk::TouchPhase::Ended:
    case pk::TouchPhase::Cancelled: {
      if (!selecting_ || e.id != touchId_) return true;
      e.setFocus(nullptr);
      selecting_ = false;
      touchId_ = -1;
      if (bar_) {
        bar_->removeSelf();
        bar_.reset();
        playWrongEffect(kWrong);
        wrongMove(letter(start_.row, start_.col), {e.x, e.y});
      }
      return true;
    }
  }
  return true;
}

void WordSearch::showBar(Cell from, Cell to) {
  const Board b = board();
  const pk::Vec2 c1 = b.centre(from), c2 = b.centre(to);
  const float x1 = roundHalfDown(c1.x), y1 = roundHalfDown(c1.y);
  const float x2 = roundHalfDown(c2.x), y2 = roundHalfDown(c2.y);
  const double length = std::hypot(x2 - x1, y2 - y1);
  const double angle = std::atan2(y1 - y2, x1 - x2) * 180 / 3.14159265358979323846;
  // A bar of thickness t outlined 1.2 t wide shows as one rounded band 2.2 t thick.
  const double band = 2.2 * kBar;
  if (bar_) bar_->removeSelf();
  bar_ = engine().display().newRoundedRect(barsLayer_, (x1 + x2) / 2, (y1 + y2) / 2,
                                           static_cast<float>(length + band),
                                           static_cast<float>(band), static_cast<float>(band / 2));
  bar_->rotation = static_cast<float>(std::round(angle / 45) * 45);
  const auto& c = colours_[static_cast<size_t>((colourIndex_ - 1) % kColours)];
  bar_->setFillColor(c[0] / 255.f, c[1] / 255.f, c[2] / 255.f, 0.5f);
}

void WordSearch::testSelection(Cell to, pk::TouchEvent& e) {
  gate_ = false;
  const auto& words = grid_.words();
  for (size_t i = 0; i < words.size(); ++i) {
    const PlacedWord& w = words[i];
    if (w.found) continue;
    const bool forward = w.startCol == start_.col && w.startRow == start_.row &&
                         w.endCol == to.col && w.endRow == to.row;
    const bool backward = w.startCol == to.col && w.startRow == to.row && w.endCol == start_.col &&
                          w.endRow == start_.row;
    if (forward || backward) {
      accept(static_cast<int>(i + 1), e);
      return;
    }
  }
  gate_ = true;
}

void WordSearch::accept(int index, pk::TouchEvent& e) {
  // A word whose list entry is not on screen (a puzzle not built yet) cannot be found.
  if (!entry(index) || !entryText(index)) {
    gate_ = true;
    return;
  }
  pk::TweenManager& tweens = engine().tweens();
  PlacedWord& word = grid_.words()[static_cast<size_t>(index - 1)];
  word.found = true;
  rightMove();
  confirming_ = true;
  playEffect(kConfirm[engine().random().between(0, 1)]);
  // The letters spring one after another from the selection's start cell.
  const int length = static_cast<int>(word.chars.size());
  const int dr = (word.endRow > word.startRow) - (word.endRow < word.startRow);
  const int dc = (word.endCol > word.startCol) - (word.endCol < word.startCol);
  const bool fromStart = word.startRow == start_.row && word.startCol == start_.col;
  for (int i = 1; i <= length; ++i) {
    const int k = fromStart ? i - 1 : length - i;
    pk::Text* t = letter(word.startRow + dr * k, word.startCol + dc * k);
    if (!t) continue;
    tweens.cancel(t);
    t->xScale = t->yScale = 1;
    t->alpha = 0.8f;
    tweens.from(t->shared_from_this(), {.xScale = 1.5f, .yScale = 1.5f},
                {.time = 300.0 + 600.0 * i, .easing = pk::easing::outElastic});
  }
  // The list entry takes the word's colour and springs; its end opens the gate again.
  const auto& c = colours_[static_cast<size_t>((colourIndex_ - 1) % kColours)];
  pk::EmbossedText* text = entryText(index);
  pk::Group* group = entry(index);
  // The word's colour, deepened where it would be faint on the pale frame, and a line
  // through it: found reads at a glance.
  text->setColor(readableOnFrame({c[0] / 255.f, c[1] / 255.f, c[2] / 255.f, 1}));
  strikeThrough(*group, *text);
  tweens.cancel(group);
  group->alpha = 1;
  group->yScale = 1;
  const float sx = group->xScale;
  std::weak_ptr<pk::Group> weak = entries_.at(static_cast<size_t>(index - 1));
  tweens.from(entries_.at(static_cast<size_t>(index - 1)), {.xScale = sx * 0.5f, .yScale = 0.5f},
              {.time = kConfirmMs, .easing = pk::easing::outElastic, .onComplete = [this, weak] {
                 if (!weak.lock()) return;
                 confirming_ = false;
                 gate_ = true;
                 for (const PlacedWord& w : grid_.words()) {
                   if (!w.found) return;
                 }
                 victoria();
               }});
  HeartAward award;
  award.particleLayer = heartsLayer_.get();
  award.badgeLayer = heartsLayer_.get();
  award.heartOpacity = 0.8;
  heartAward(kHeartsPerWord, group->x, group->y, award);
  ++colourIndex_;
  foundOrder_.push_back(index);
  // The finger's touch ends here; the bar stays as the word's mark.
  e.setFocus(nullptr);
  selecting_ = false;
  touchId_ = -1;
  if (bar_) marks_.push_back(bar_);
  bar_.reset();
}

bool WordSearch::keepsLevel() const {
  // The puzzle in play: its letters in, no selection under a finger or being confirmed, and
  // not between the last word and the next puzzle.
  return gate_ && !selecting_ && !confirming_ && !entries_.empty() && !nextPending();
}

std::any WordSearch::keepProgress() {
  // The puzzle and the words found (in their order, for their colours) are member state; the
  // hint's count goes on from where it was.
  return hintTicks_;
}

void WordSearch::restoreProgress(const std::any& progress) {
  showPuzzle(false);
  // Each word found again under its mark, in the colour it was found in.
  for (size_t k = 0; k < foundOrder_.size(); ++k) {
    const int index = foundOrder_[k];
    const PlacedWord& w = grid_.words()[static_cast<size_t>(index - 1)];
    colourIndex_ = static_cast<int>(k) + 1;
    showBar({w.startCol, w.startRow}, {w.endCol, w.endRow});
    marks_.push_back(bar_);
    bar_.reset();
    const auto& c = colours_[static_cast<size_t>((colourIndex_ - 1) % kColours)];
    pk::EmbossedText* text = entryText(index);
    text->setColor(readableOnFrame({c[0] / 255.f, c[1] / 255.f, c[2] / 255.f, 1}));
    strikeThrough(*entry(index), *text);
  }
  colourIndex_ = static_cast<int>(foundOrder_.size()) + 1;
  const int* ticks = std::any_cast<int>(&progress);
  hintTicks_ = ticks ? *ticks : 0;
  if (grid_.wordCount() > 0 && hintTicks_ < kHintTicks)
    hintTimer_ = performWithDelay(
        kHintEveryMs, [this] { hint(); }, kHintTicks - hintTicks_);
}

void WordSearch::hint() {
  ++hintTicks_;
  if (hintTicks_ % 12 != 0) return;
  std::vector<int> order;
  for (int i = 1; i <= grid_.wordCount(); ++i) order.push_back(i);
  shuffleSopa(order);
  for (int i : order) {
    const PlacedWord& w = grid_.words()[static_cast<size_t>(i - 1)];
    if (w.found) continue;
    // Only a word still hidden is pointed at; with every word found no hint comes.
    playEffect(kHintSound);
    pk::Text* t = letter(w.startRow, w.startCol);
    if (!t) return;
    showHint(board().centre({w.startCol, w.startRow}), kLetterSize * 0.75);
    pk::TweenManager& tweens = engine().tweens();
    tweens.cancel(t);
    t->xScale = t->yScale = 1;
    pk::TweenSequence(tweens)
        .to(t->shared_from_this(), {.xScale = 2.0f, .yScale = 2.0f},
            {.time = 500, .easing = pk::easing::outExpo})
        .to(t->shared_from_this(), {.xScale = 1.0f, .yScale = 1.0f},
            {.time = 1500, .easing = pk::easing::outBounce})
        .start();
    return;
  }
}

std::string WordSearch::wordPicturePath(int familia, int idioma, int index) {
  return "palabras/" + std::to_string(familia) + "/" + std::to_string(WordLists::columnOf(idioma)) +
         "_" + std::to_string(index) + ".png";
}

void WordSearch::addWordPicture(pk::Group& entry, const std::vector<std::string>& list,
                                const std::string& word, float size) {
  // The word's small picture before it, where the asset tree has one for this word: pictures
  // are drawn per language column of the word file and the word's place in that list as
  // stored (not every word has one). Without the picture the entry stays as it was.
  const auto at = std::find(list.begin(), list.end(), word);
  if (at == list.end()) return;
  const std::string path =
      wordPicturePath(familia_, g().IDIOMA, static_cast<int>(at - list.begin()) + 1);
  if (!engine().assets().exists(path)) return;
  auto picture = engine().display().newImage(&entry, path);
  picture->name = "wordPicture";
  const float side = std::max(1.0f, std::max(picture->naturalWidth(), picture->naturalHeight()));
  picture->xScale = picture->yScale = size / side;
  const float half = entry.contentBounds().xMax - entry.x;
  picture->x = -half - size * 0.6f;
  for (int i = 0; i < entry.numChildren(); ++i)
    entry.child(i)->x += size * 0.6f;  // the picture and the word, centred together
}

pk::Color WordSearch::readableOnFrame(pk::Color c) {
  // WCAG contrast against the list's pale pink; darkened in small steps to 3.2:1 or more.
  auto lin = [](float v) {
    return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  auto lum = [&](pk::Color x) {
    return 0.2126f * lin(x.r) + 0.7152f * lin(x.g) + 0.0722f * lin(x.b);
  };
  const float frame = lum(kFrameColour);
  for (int i = 0; i < 40 && (frame + 0.05f) / (lum(c) + 0.05f) < kFoundContrast; ++i) {
    c.r *= 0.93f;
    c.g *= 0.93f;
    c.b *= 0.93f;
  }
  return c;
}

void WordSearch::strikeThrough(pk::Group& entry, const pk::EmbossedText& text) {
  const float half = text.naturalWidth() / 2 + 6;
  auto line =
      engine().display().newLine(&entry, text.x - half, text.y + 4, text.x + half, text.y + 4);
  line->strokeWidth = 6;
  line->strokeColor = text.fill;
  line->strokeColor.a = 0.85f;
  line->name = "foundMark";
}

void WordSearch::victoria() {
  engine().console().print("victoria");
  cancelTimer(hintTimer_);
  playEffect(kAplausos);
  playEffect(kWins[engine().random().between(0, 2)]);
  gate_ = false;
  nextTimer_ = winFlow(kNextPuzzleMs, [this] { NuevaSopa(); });
}

pk::Text* WordSearch::letter(int row, int col) const {
  if (row < 1 || col < 1 || row > WordGrid::kSize || col > WordGrid::kSize) return nullptr;
  return letters_[static_cast<size_t>(row - 1)][static_cast<size_t>(col - 1)].get();
}

pk::Group* WordSearch::entry(int i) const {
  if (i < 1 || i > static_cast<int>(entries_.size())) return nullptr;
  return entries_[static_cast<size_t>(i - 1)].get();
}

pk::EmbossedText* WordSearch::entryText(int i) const {
  if (i < 1 || i > static_cast<int>(entryTexts_.size())) return nullptr;
  return entryTexts_[static_cast<size_t>(i - 1)].get();
}

bool WordSearch::hintRunning() const {
  return engine().timers().pending(hintTimer_);
}

bool WordSearch::nextPending() const {
  return engine().timers().pending(nextTimer_);
}

}  // namespace pimka
