// The whack game, scene "whack": eight holes in a garden; a mole or Pimka pops out of a random
// hole now and then. Each mole tapped pays 10 hearts and lights one heart of the ring round
// the badge; tapping Pimka empties the ring. A full ring wins the round (the celebration);
// seven rounds, each needing two more moles and popping faster, then back to the menu.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "frame/game_scene.hpp"

namespace pk {
class Group;
class Image;
class ImageButton;
class Sprite;
}  // namespace pk

namespace pimka {

class Whack : public GameScene {
 public:
  static constexpr int kHoles = 8;
  static constexpr int kRounds = 7;
  static constexpr int kStartTarget = 6;  // raised by 2 as each round starts: 8 .. 20
  static constexpr double kStartInterval = 3000;
  static constexpr double kRoundSpeedUp = 0.9;  // of the base interval, each round
  static constexpr double kHitSpeedUp = 0.95;   // of the current interval, each mole hit
  static constexpr int kHeartsPerMole = 10;
  static constexpr int kMoleChances = 69;  // in 100
  static constexpr double kFirstPopUpMs = 4000;
  static constexpr double kNextRoundMs = 7000;
  static constexpr double kMenuAfterMs = 9000;
  static constexpr int kClouds = 6;

  explicit Whack(App& app);

  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;
  void hide(pk::ScenePhase phase) override;

  // --- the game's steps ---
  void NuevoNivel();  // starts a round
  void popUp();       // one mole or Pimka out of a random hole
  void roundWon();
  void finjuego();  // the menu, after the seventh round

  // The length of one pop-up (ms): the sprites' animation "conejo".
  double popUpMs() const;
  // The pop-up interval never goes below one pop-up's length.
  double intervalFloor() const { return popUpMs(); }

  // --- what the game holds now (tests and tools look) ---
  int roundsWon() const { return roundsWon_; }
  int target() const { return target_; }
  int hits() const { return hits_; }
  double baseInterval() const { return base_; }
  double interval() const { return interval_; }
  bool poppingUp() const;
  bool roundPending() const;
  pk::Group* hole(int i) const { return holes_.at(static_cast<size_t>(i - 1)).get(); }
  pk::Sprite* pimka(int i) const { return pimkas_.at(static_cast<size_t>(i - 1)).get(); }
  pk::Sprite* mole(int i) const { return moles_.at(static_cast<size_t>(i - 1)).get(); }
  bool tocado(const pk::Sprite* sprite) const;
  // Heart i (from 1) of the ring.
  pk::Image* ringHeart(int i) const { return ring_.at(static_cast<size_t>(i - 1)).get(); }
  int ringSize() const { return static_cast<int>(ring_.size()); }
  pk::Sprite* butterfly(int i) const { return butterflies_.at(static_cast<size_t>(i - 1)).get(); }
  pk::ImageButton* homeButton() const { return home_.get(); }

  // A change of the screen's shape lays the round in play out again for the new shape: the
  // same garden, the hearts of the ring lit as they were, a mole or Pimka that was up going on
  // from where she was, the next pop-up when it was due. Not between a won round and the
  // next (the rebuild waits for the next round).
  bool keepsLevel() const override;
  std::any keepProgress() override;
  void restoreProgress(const std::any& progress) override;

 private:
  // One pop-up sprite as the display held it.
  struct KeptSprite {
    bool visible = true, playing = false;
    int frame = 1;
  };
  // What the display held when the screen changed shape; the rest is the scene's own state.
  struct KeptRound {
    double nextPopUpMs = 0;
    std::array<KeptSprite, kHoles> pimkas{}, moles{};
    std::vector<float> cloudsX;
  };
  static KeptSprite keep(const pk::Sprite& sprite);
  static void restore(pk::Sprite& sprite, const KeptSprite& kept);
  // The home button's place and look, for its keep-out before it is added.
  HomeButton homeOptions();
  void buildHole(int i);
  void buildRing();
  void driftCloud(int i, double from, int passesLeft);
  // Cloud i at `x`, going on with the drift it began `elapsedMs` ago from `from`.
  void resumeCloud(int i, double x, double from, double elapsedMs);
  // The how-to-play hand, tapping a mole that is up.
  void showTheWay();
  void moveButterflies();
  bool moleTouched(int i, pk::TouchEvent& event);
  bool pimkaTouched(int i, pk::TouchEvent& event);
  void lightHeart(int n);
  void emptyRing();
  void schedulePopUp(double delayMs);

  // --- the game (fresh at every entry) ---
  int roundsWon_ = 0;
  int target_ = kStartTarget;
  int hits_ = 0;
  double base_ = kStartInterval;
  double interval_ = kStartInterval;
  int music_ = 1;
  pk::TimerHandle popTimer_, roundTimer_;
  pk::FrameHandle butterfliesMoving_;
  // Whether each hole's Pimka and mole has been hit in its current pop-up.
  std::array<bool, kHoles> pimkaHit_{}, moleHit_{};
  // The butterflies' clock starts when the game is first loaded; their phase is drawn once.
  double startMark_ = -1;
  int phi_ = 0;

  // --- the view ---
  double holesClearOf_ = 0;  // the right edge of the home button's keep-out
  std::vector<std::shared_ptr<pk::Image>> clouds_;
  std::vector<double> cloudsFrom_;  // where each cloud's drift of this round began
  double driftStart_ = 0;           // when it began
  std::vector<std::shared_ptr<pk::Group>> holes_;
  std::vector<std::shared_ptr<pk::Sprite>> pimkas_, moles_, butterflies_;
  std::vector<std::shared_ptr<pk::Image>> ring_;
  std::shared_ptr<pk::Group> badge_;
  std::shared_ptr<pk::ImageButton> home_;
};

}  // namespace pimka
