// The timed critter game, scene "critter": a column of critter cards comes down the middle;
// the child sends the front card to its home bin with the left and right arrows against a
// 30-second clock. Streaks raise the multiplier, clock cards add time, bombs clear eight
// cards; an empty column wins the level (time bonus, celebration, ten more cards), the clock
// at zero ends the game. The score is paid as hearts at the end of every level and the best
// game is kept as HighScore. Every entry starts a new game.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "frame/game_scene.hpp"
#include "games/critter/card_column.hpp"
#include "games/critter/end_screen.hpp"
#include "games/critter/play_state.hpp"
#include "games/critter/score_display.hpp"

namespace pk {
class EmbossedText;
class Group;
class Image;
class ImageButton;
class Rect;
}  // namespace pk

namespace pimka {

class Critter : public GameScene {
 public:
  static constexpr double kTickMs = 1000;
  // Little ones play the first levels without the clock: no countdown, no time to run out.
  static constexpr int kClocklessLevels = 3;
  static constexpr double kFlyMs = 140;
  static constexpr double kWinAfterMs = 550;
  static constexpr double kCelebrationAtMs = 5100;
  static constexpr double kTapLayerAtMs = 14000;
  static constexpr int kWarnChannel = 15;  // the time warning plays here, so it can be stopped

  using Card = CardColumn::Card;
  using Phase = critter::PlayState::Phase;

  explicit Critter(App& app);

  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;
  void hide(pk::ScenePhase phase) override;

  // The steps of the game.
  void levelStart();
  void ComienzaJuego();
  // The advance step: streak, multiplier, score, and the column moving to its slots.
  void NextIcon(int count);
  // A press of an arrow: -1 left, +1 right.
  void press(int direction);
  void victoria();
  void GameOver();

  // --- what the game holds (tests and tools look) ---
  int level() const { return level_; }
  // This level is played without the clock (little ones, the first levels).
  bool clockless() const;
  int kinds() const { return kinds_; }
  int queueSize() const { return queueSize_; }
  const std::vector<int>& queue() const { return column_.queue(); }
  int queuePointer() const { return column_.queuePointer(); }
  int score() const { return score_; }
  int paid() const { return paid_; }
  int streak() const { return streak_; }
  int longestStreak() const { return longest_; }
  int timeLeft() const { return time_; }
  Phase phase() const { return state_.phase(); }
  bool running() const { return state_.running(); }
  bool gateOpen() const { return state_.gateOpen(); }
  bool won() const { return state_.won(); }
  bool over() const { return state_.over(); }
  bool clockRunning() const;
  int backgroundIndex() const { return background_; }
  const std::deque<Card>& column() const { return column_.cards(); }
  const std::vector<std::shared_ptr<pk::Group>>& bins() const { return column_.bins(); }
  pk::ImageButton* buttonLeft() const { return left_.get(); }
  pk::ImageButton* buttonRight() const { return right_.get(); }
  pk::ImageButton* homeButton() const { return home_.get(); }
  pk::Image* backdrop() const { return bg_.get(); }
  pk::EmbossedText* scoreText() const { return scoreBar_.scoreText(); }
  pk::EmbossedText* timeText() const { return scoreBar_.timeText(); }
  pk::EmbossedText* multiplierText() const { return scoreBar_.multiplierText(); }
  pk::EmbossedText* warningText() const { return scoreBar_.warningText(); }
  pk::Group* endScreen() const { return end_.group(); }
  pk::EmbossedText* endTitle() const { return end_.title(); }
  pk::EmbossedText* endHeadline() const { return end_.headline(); }
  pk::EmbossedText* endSecondLine() const { return end_.secondLine(); }
  pk::EmbossedText* endFigureLine() const { return end_.figureLine(); }
  pk::Rect* tapLayer() const { return tapLayer_.get(); }
  pk::Group* effectsLayer() const { return fxLayer_.get(); }

  // A change of the screen's shape lays the level in play out again for the new shape: the
  // same queue with the same cards on show, the score, the streak and the seconds left, the
  // clock going on from where it was. Not while a clock card, a bomb or a wrong mark plays
  // out, nor once the last card is sorted (the rebuild waits for the gate to open).
  bool keepsLevel() const override;
  std::any keepProgress() override;
  void restoreProgress(const std::any& progress) override;

 private:
  static constexpr double kArrowRadius = 110;  // half the arrow's picture
  // What the display held when the screen changed shape; the rest is the scene's own state.
  struct KeptLevel {
    int onShow = 0;           // cards in the column
    bool landed = false;      // a sorted card was flying to its bin: it has landed
    double nextTickMs = -1;   // until the clock's next second, -1 with no clock going
    float backdropScale = 1;  // the backdrop's clearing: from 1.3 and blur 20 to 1 and 0
    float backdropBlur = 0;
  };
  // The home button's place and look, for its keep-out before it is added.
  HomeButton homeOptions();
  void sortCorrect(int direction);
  void sortWrong();
  // The gate opens when a critter is at the front and nothing plays out.
  void openGateIfClear();
  // Decides what happens with the card now at the front: a critter opens the gate, a clock or
  // a bomb plays out first, an empty column wins.
  void frontArrived();
  void clockCard();
  void bomb();
  void lastCardSorted();
  void tick();
  void stopWarning();
  void shake();
  void attentionRing();
  void sparkleRing(double x, double y);
  void burst(double x, double y, int sparkles);
  void clearEffects();
  void payOut();
  bool recordHighScore();
  void showEndScreen(bool win);
  void showTapLayer();
  void tapLayerTouched();
  void setScore(int s);
  // The level's backdrop at `scale` (1.3 while blurred, 1 when clear) with `blur`.
  void layBackdrop(double scale, double blur);
  // How long the backdrop takes to clear after the first press, from 1.3 to 1.
  double backdropClearMs() const { return 16000 + 3000.0 * level_; }
  // The clock ticking every second, the first tick `firstMs` from now.
  void startClock(double firstMs);
  // The how-to-play hand, pressing the front card's arrow.
  void showTheWay();

  // --- the game ---
  critter::PlayState state_;
  int level_ = 1, kinds_ = 2, queueSize_ = 10;
  int score_ = 0, paid_ = 0, streak_ = 0, longest_ = 0, time_ = 31;
  int background_ = 1, music_ = 0;
  int busy_ = 0;         // clock and bomb plays and wrong marks under way
  bool flying_ = false;  // a sorted card is on its way to its bin
  double ringAngle_ = 0;
  pk::TimerHandle clock_, ring_;
  pk::FrameHandle scoreListener_;

  // --- the view ---
  CardColumn column_;
  ScoreDisplay scoreBar_;
  EndScreen end_;
  std::shared_ptr<pk::Group> bgLayer_, fxLayer_, hud_;
  std::shared_ptr<pk::Image> bg_;
  double bgBaseX_ = 1;
  pk::FrameHandle celebrationWatch_;
  pk::TimerHandle tapLayerTimer_;
  bool pressed_ = false;  // the child has pressed an arrow in this game: the score shows
  static constexpr float kMarkScale = 0.55f;  // the wrong mark's badge
  std::shared_ptr<pk::ImageButton> left_, right_, home_;
  std::shared_ptr<pk::Rect> tapLayer_;
};

}  // namespace pimka
