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

  // One card of the column.
  struct Card {
    std::shared_ptr<pk::Group> group;  // placed in its slot
    std::shared_ptr<pk::Group> body;   // breathes inside it
    int fig = 1;                       // its code: a critter 1..8, or 10 (clock), 11 (bomb)
    int id = 1;                        // its side -1 / +1, or 10 / 11
  };

  explicit Critter(App& app) : GameScene(app) {}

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
  const std::vector<int>& queue() const { return queue_; }
  int queuePointer() const { return queuePointer_; }
  int score() const { return score_; }
  int paid() const { return paid_; }
  int streak() const { return streak_; }
  int longestStreak() const { return longest_; }
  int timeLeft() const { return time_; }
  bool running() const { return running_; }
  bool gateOpen() const { return gate_; }
  bool won() const { return won_; }
  bool over() const { return over_; }
  bool clockRunning() const;
  int backgroundIndex() const { return background_; }
  const std::deque<Card>& column() const { return column_; }
  const std::vector<std::shared_ptr<pk::Group>>& bins() const { return bins_; }
  pk::ImageButton* buttonLeft() const { return left_.get(); }
  pk::ImageButton* buttonRight() const { return right_.get(); }
  pk::ImageButton* homeButton() const { return home_.get(); }
  pk::Image* backdrop() const { return bg_.get(); }
  pk::EmbossedText* scoreText() const { return scoreText_.get(); }
  pk::EmbossedText* timeText() const { return timeText_.get(); }
  pk::EmbossedText* multiplierText() const { return multText_.get(); }
  pk::EmbossedText* warningText() const { return warnText_.get(); }
  pk::Group* endScreen() const { return hudText_.get(); }
  pk::EmbossedText* endTitle() const { return title_.get(); }
  pk::EmbossedText* endHeadline() const { return headline_.get(); }
  pk::EmbossedText* endSecondLine() const { return second_.get(); }
  pk::EmbossedText* endFigureLine() const { return figureLine_.get(); }
  pk::Rect* tapLayer() const { return tapLayer_.get(); }
  pk::Group* effectsLayer() const { return fxLayer_.get(); }

 private:
  static constexpr double kArrowRadius = 110;  // half the arrow's picture
  // The home button's place and look, for its keep-out before it is added.
  HomeButton homeOptions();
  Card makeCard(int code);
  void joinBack();
  void sortCorrect(int direction);
  void sortWrong();
  // Decides what happens with the card now at the front: a critter opens the gate, a clock or
  // a bomb plays out first, an empty column wins.
  void frontArrived();
  void clockCard();
  void bomb();
  void lastCardSorted();
  void tick();
  void showWarning();
  void stopWarning();
  void shake();
  void breathe(const std::weak_ptr<pk::Group>& body, bool wide);
  void throb(const std::weak_ptr<pk::DisplayObject>& obj, bool up);
  void attentionRing();
  void sparkleRing(double x, double y);
  void burst(double x, double y, int sparkles);
  void clearEffects();
  void payOut();
  bool recordHighScore();
  void showEndScreen(bool win);
  void springIn(pk::DisplayObject& text, double delay, double time);
  void showTapLayer();
  void tapLayerTouched();
  void setScore(int s);
  void updateScoreText();
  void updateMultiplier();
  std::shared_ptr<pk::EmbossedText> hudText(pk::Group& parent, const std::string& text, float x,
                                            float y, float size, float r, float g, float b);

  // --- the game ---
  int level_ = 1, kinds_ = 2, queueSize_ = 10;
  int score_ = 0, paid_ = 0, streak_ = 0, longest_ = 0, time_ = 31;
  int background_ = 1, music_ = 0;
  bool running_ = false, gate_ = false, won_ = false, over_ = false;
  int busy_ = 0;  // clock and bomb plays and wrong marks under way
  std::vector<int> queue_;
  int queuePointer_ = 0;
  std::deque<Card> column_;
  double shownScore_ = 0, scoreStep_ = 0;
  double ringAngle_ = 0;
  pk::TimerHandle clock_, ring_;
  pk::FrameHandle scoreListener_;

  // --- the view ---
  std::shared_ptr<pk::Group> bgLayer_, binsLayer_, cardsLayer_, fxLayer_, hud_;
  std::shared_ptr<pk::Image> bg_;
  double bgBaseX_ = 1;
  std::vector<std::shared_ptr<pk::Group>> bins_;
  std::shared_ptr<pk::EmbossedText> scoreText_, timeText_, multText_, warnText_, scoreLabel_;
  pk::FrameHandle celebrationWatch_;
  pk::TimerHandle tapLayerTimer_;
  std::shared_ptr<pk::Rect> scorePlate_;
  bool pressed_ = false;  // the child has pressed an arrow in this game: the score shows
  static constexpr float kMarkScale = 0.55f;  // the wrong mark's badge
  std::shared_ptr<pk::ImageButton> left_, right_, home_;
  std::shared_ptr<pk::Group> hudText_, unlocked_;
  std::shared_ptr<pk::EmbossedText> title_, headline_, second_, figureLine_, exitText_;
  std::shared_ptr<pk::Rect> tapLayer_;
};

}  // namespace pimka
