// The memory game, scene "torbellino": a few objects to memorise for six seconds, then round
// after round the same objects on face-up cards with exactly one new object added; the child
// taps the new one. Each win pays 5 hearts; every fourth win (every win once nivel is 3)
// opens the celebration. The object count and the win counter last for the whole run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/game_scene.hpp"

namespace pk {
class Group;
class ImageButton;
}  // namespace pk

namespace pimka {

class MemoryGame : public GameScene {
 public:
  static constexpr double kMemoriseAfterMs = 400;
  static constexpr double kMemoriseMs = 6000;
  // The tick and the cross: badges on the card's top-right corner (card units).
  static constexpr double kBadgeScale = 0.85;
  static constexpr double kBadgeAt = 108;
  static constexpr double kNextRoundMs = 2200;
  static constexpr double kNextRoundAfterCelebrationMs = 7200;
  static constexpr int kHeartsPerWin = 5;
  // Little ones: two objects to memorise (three cards in the first round), and after two
  // misses in a row the next round has one card fewer, never fewer than three.
  static constexpr int kLittleOnesFirst = 2;

  struct Card {
    std::shared_ptr<pk::Group> group;
    int figure = 0;
    int id = 0;  // 1 for the new figure
    int cell = 0;
    int back = 1;     // the card picture "images/cartaN.png"
    double turn = 0;  // its rotation
    bool answered = false;
  };

  explicit MemoryGame(App& app) : GameScene(app) {}

  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;

  void comienzaJuego();
  void comienzapuzzle();
  void fijacoordenadas();
  void colocafiguras();
  void victoria();
  void brillos(double x, double y);

  // The instruction in the player's language.
  static const std::string& instruction(int idioma);

  // --- what the game holds (tests and tools look) ---
  int objectCount() const { return count_; }
  int winCounter() const { return wins_; }
  int newFigure() const { return newFigure_; }
  bool inputOn() const { return input_; }
  double cardScale() const { return scale_; }
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  const std::vector<int>& figures() const { return figures_; }
  const std::vector<Card>& cards() const { return cards_; }
  // Cell centres, numbered row by row from 1 (index 0 is cell 1).
  const std::vector<std::pair<double, double>>& cells() const { return cells_; }
  pk::Group* memoriseLayer() const { return memorise_.get(); }
  const std::vector<std::shared_ptr<pk::Group>>& memoriseCards() const { return shown_; }
  pk::ImageButton* homeButton() const { return home_.get(); }
  bool roundPending() const;

  // A change of the screen's shape lays the game out again for the new shape where it stands:
  // the memorise screen with the same objects and the time left to look; the round in play
  // with the same objects on the same cells and the cards already answered marked again; a
  // won round with its tick until the next round comes when it would have come. Not in the
  // short steps between them (the first 400 ms, the memorise screen's fade, the tick
  // springing in): the rebuild waits for them.
  bool keepsLevel() const override;
  std::any keepProgress() override;
  void restoreProgress(const std::any& progress) override;

 private:
  std::shared_ptr<pk::Group> makeCard(pk::Group& parent, int figure, int back, double turn);
  void cardTouched(size_t index, pk::Vec2 at = {});
  // The memorise screen with `leftMs` of its time to look left.
  void showMemorise(double leftMs);
  void addCountdown(pk::Group& parent, double leftMs);
  // The next round after `delayMs`; after the celebration, Pimka's break first when it is due.
  void nextRoundIn(double delayMs, bool afterCelebration);
  void startRound(double delayMs);
  // The cells of this round's grid over the screen's visible width.
  void layCells();
  // The round's cards on their cells; dealt one by one, or all at once (a rebuild).
  void placeCards(bool deal);
  // A wrong card's cross, growing in or (a rebuild) at once; the right card's tick at once.
  void markAnswer(Card& card, bool animate);
  // The how-to-play hand, pointing at the new object.
  void showTheWay();

  // --- kept for the run ---
  bool opened_ = false;
  int count_ = 0;  // C
  int wins_ = 1;   // Q
  int missesInRow_ = 0;
  bool easeBack_ = false;
  // --- the round ---
  std::vector<int> figures_;
  int newFigure_ = 0;
  int rows_ = 1, cols_ = 1;
  double scale_ = 1;
  std::vector<std::pair<double, double>> cells_;
  std::vector<int> assignment_;
  std::vector<Card> cards_;
  bool input_ = false;
  pk::TimerHandle startTimer_, roundTimer_;
  // The memorise screen's backs, and the clock's times its look and the wait for the next
  // round end (a rebuild goes on with what is left of them).
  std::vector<int> memoriseBacks_;
  double memoriseEndsAt_ = 0;
  double nextRoundAt_ = 0;
  bool afterCelebration_ = false;
  // --- the view ---
  std::shared_ptr<pk::Group> cardLayer_, particleGroup_, memorise_;
  std::vector<std::shared_ptr<pk::Group>> shown_;
  std::shared_ptr<pk::ImageButton> home_;
};

}  // namespace pimka
