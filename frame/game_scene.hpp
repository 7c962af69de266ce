// The base every game scene derives from: what all thirteen games share. Hearts awarded with
// one recognisable burst and collected in PREMIO, sparkle bursts, the shuffle, level music,
// sound effects that follow the sound switch, the home button, the win flow that hands over to
// the celebration and goes on by a timer, the background fill and the clean-up when the scene
// hides. A game passes its own values as parameters; nothing here is copied into a game.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_scene.hpp"
#include "app/game_catalog.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/timer/timer_manager.hpp"
#include "frame/demo_hand.hpp"
#include "frame/emitter.hpp"
#include "frame/safe_area.hpp"
#include "frame/shuffle_table.hpp"

namespace pk {
class Group;
class Image;
class ImageButton;
}  // namespace pk

namespace pimka {

class HintRing;
class WrongMove;

// The heart award burst's values; the defaults are the common form, each game changes the few
// its table row names.
struct HeartAward {
  pk::Group* particleLayer = nullptr;  // where the hearts fly; null = the scene's view
  pk::Group* badgeLayer = nullptr;     // where the "+N" badge shows; null = the scene's view
  double radiusRange = 100;
  double particleDuration = 1000;  // ms
  int particleCount = 0;           // 0 = one heart per heart won
  double badgeScale = 0.6;         // the badge grows from 0.1 to this
  double growMs = 600;             // over this long (linear)
  double fadeAtMs = 500;           // and from here fades out over 100 ms, then goes
  double heartOpacity = 0.9;       // of the badge's heart picture
  std::string soundFirst;          // an effect played before anything else ("" = none)
  bool saveAfterAdding = false;    // save the profile once PREMIO is raised
};

// A sparkle burst: the game's emitter values, count and images (prefix + k + ".png").
struct SparkleBurst {
  double radiusRange = 60;
  double particleRotation = 720;  // fixed end rotation bound, or the top of the random draw
  bool randomRotation = true;     // draw the bound from 1..particleRotation for each burst
  double initScale = 0.2, endScale = 0.6;
  double initAlpha = 0.8, endAlpha = 0;
  double particleDuration = 1200;  // ms
  int count = 40;
  std::string prefix = "brillo";  // "brillo" or "particle"
  int kFrom = 1, kTo = 3;         // k drawn for every particle
  pk::Group* layer = nullptr;     // null = the scene's view

  // The star burst the games fire at a find (the values above), with its own count.
  static SparkleBurst stars(int count = 40) {
    SparkleBurst b;
    b.count = count;
    return b;
  }
  // The hint burst: 20 particles 0..4 growing from 0.1 to `endScale` over 950 ms.
  static SparkleBurst hints(double radiusRange, double endScale) {
    SparkleBurst b;
    b.radiusRange = radiusRange;
    b.initScale = 0.1;
    b.endScale = endScale;
    b.particleDuration = 950;
    b.count = 20;
    b.prefix = "particle";
    b.kFrom = 0;
    b.kTo = 4;
    return b;
  }
};

// Sparkles on a circle: sparkle i (1..count) from its own emitter at
// (x + radius * sin(angleStep * i), y + radius * cos(angleStep * i)), the angle in radians,
// lasting durationBase + durationStep * i ms; one image prefix + k + ".png", k drawn in
// kFrom..kTo for each.
struct SparkleRing {
  int count = 30;
  double radius = 90;
  double angleStep = 7.2;
  double radiusRange = 80;
  double particleRotation = 720;  // the top of a random whole number drawn for each sparkle
  double initScale = 0.4, endScale = 1;
  double initAlpha = 1, endAlpha = 0;
  double durationBase = 100, durationStep = 100;  // ms
  std::string prefix = "brillo";
  int kFrom = 1, kTo = 3;
  pk::Group* layer = nullptr;  // null = the scene's view
};

// How a background wider screens see is stretched horizontally.
enum class BackgroundStretch {
  None,
  WhenNarrower,  // width below ANCHOt: x scale ANCHOt / width
  Wide1280,      // a 1280-wide picture when LEFT < -160: x scale ANCHOt / 1280 (a wider
                 // picture: ANCHOt / width, and only when it is narrower than ANCHOt)
};

struct HomeButton {
  std::string image = "bhome.png";  // or "bhomex.png"
  std::string pressedImage = "bhomep.png";
  // Default (LEFT + 50, ALTO - 50); a place that would leave part of the picture outside the
  // visible area is moved in the least that keeps it whole.
  std::optional<double> x, y;
  double scale = 1;
  double alpha = 1;
  // The button sound; empty = the shared SoundButton while SoundOn.
  std::function<void()> sound;
  // A pending timer of the game that the press cancels (it must outlive the scene's view).
  pk::TimerHandle* pendingTimer = nullptr;
};

enum class MusicPlays { Forever, FourTimes };

class GameScene : public AppScene {
 public:
  static constexpr double kHomeFadeMs = 500;
  static constexpr const char* kCelebration = "celebration";
  static constexpr const char* kBreak = "breakTime";

  explicit GameScene(App& app);
  ~GameScene() override;

  // Runs the clean-up in the phase chosen with cleanUpOn (will by default). A game that
  // overrides hide calls this too.
  void hide(pk::ScenePhase phase) override;
  // A change of the screen's shape builds the game again for the new shape, in place, only
  // when the game keeps its level across a rebuild (keepsLevel, below); a game that does not
  // is shown fitted into the new shape until the next scene is entered.
  bool rebuildsOnResize() const final { return keepsLevel(); }
  void rebuildBegins() final;
  void rebuildEnds() final;

  // --- hearts ---
  // Prints "monedas N", adds N to PREMIO and shows the burst at (x, y) of the chosen layers.
  // Returns the badge (it removes itself after its fade). N must be 1 or more.
  std::shared_ptr<pk::Group> heartAward(int amount, double x, double y,
                                        const HeartAward& style = {});
  // A fresh emitter of the burst's values, `count` sparkles at (x, y).
  void sparkleBurst(double x, double y, const SparkleBurst& burst);
  // Sparkles on a circle round (x, y) (the shape games' star burst).
  void sparkleRing(double x, double y, const SparkleRing& ring = {});

  // --- the shuffle on the app's generator (a null list throws, see shuffle_table.hpp) ---
  template <class T>
  void shuffleTable(std::vector<T>* list) {
    pimka::shuffleTable(engine().random(), list);
  }
  template <class T>
  void shuffleTable(std::vector<T>& list) {
    pimka::shuffleTable(engine().random(), &list);
  }

  // --- sound ---
  // Stops all audio, then, if MusicOn, plays "mp3/musica" + k + ".mp3" looped for ever or four
  // times in all. k is 1..5. While rebuilding() it does nothing: the music that plays goes on
  // (the caller's draw of k is made all the same, so the run's draws are those without the
  // rebuild).
  void playLevelMusic(int k, MusicPlays plays = MusicPlays::Forever);
  // k drawn from 1..5 on the app's generator.
  int randomMusic();
  // Forgets the effects of the last showing and, only if SoundOn now, loads these. Call it
  // when the scene has appeared.
  void loadSoundEffects(const std::vector<std::string>& paths);
  // Plays an effect loaded by loadSoundEffects; silent (false) when sound was off then. One
  // that was never passed to loadSoundEffects is silent too and breaks the sound rule: the
  // console says so once ("sound rule: PATH is played by SCENE but not loaded ...").
  bool playEffect(const std::string& path, pk::PlayOptions options = {});
  bool effectLoaded(const std::string& path) const;

  // --- the home button and the win ---
  // Adds the button to `parent` (scaled and faded as asked). On release: its sound, the
  // named pending timer cancelled, then "intro" with a 500 ms zoom-in-out with fade.
  std::shared_ptr<pk::ImageButton> addHomeButton(pk::Group& parent, const HomeButton& options);
  // Where addHomeButton puts the button's picture for these options (canvas units); any time
  // after the scene's create has begun, before or after the button is added.
  Area homeButtonArea(const HomeButton& options) const;
  // That area with kHomeClearance round it: what a game keeps its play field and every other
  // touch target out of.
  Area homeKeepOut(const HomeButton& options) const {
    return homeButtonArea(options).grown(kHomeClearance);
  }
  // This game's row of the catalog (found by the scene's name). A game scene that has no row
  // is a programming error (std::logic_error).
  const GameInfo& gameInfo() const;
  // Marks `level` (from 1) won in the game's own record list: level `level` := -1 in a
  // VALORES list, or the game's LEVELS entry := `level`. The mark is saved with the next save
  // of the profile, the celebration's payout (winFlow), so the mark and the level's hearts
  // are one write; a scene that hides before any save saves it then.
  void markLevelDone(int level);
  // The last level won as kept in LEVELS, 0 for none; a stored value below 0 or above the
  // game's level count (when it has one) reads as 0, so the game starts at level 1.
  int lastLevel() const;
  // Opens "celebration" as a modal overlay with a fade of `fadeMs` and, in the same step,
  // starts the continuation: `next` runs `delayMs` later on a timer the scene holds.
  // When today's play time is up by then, the break comes instead of `next`.
  pk::TimerHandle winFlow(double delayMs, std::function<void()> next, double fadeMs = 300);
  // At the end of a level: when today's play time has reached the child's limit, goes to
  // Pimka's break and returns true; otherwise does nothing.
  bool takeBreakIfDue();

  // --- hints ---
  // The wait before a game's hint: half as long for little ones, who need it sooner.
  double hintDelay(double ms) const;

  // --- showing a child the way (added on top of each game's own rules) ---
  // At the game's first turn: the how-to-play hand plays `nextMove` at once the first time
  // this game is played in the run, and from then on after ten seconds without a right move;
  // it goes the moment a finger comes down. Call it again at each new level (it then waits
  // the idle time). The move is asked for each time the hand shows.
  void howToPlay(DemoHand::NextMove nextMove);
  // The child made a right move: the hand goes and its idle time starts again, the hint
  // stops coming back.
  void rightMove();
  // The kind answer to a wrong move: `touched` (may be null) rocks gently and a soft puff
  // opens at `at` (canvas units), from the next frame on.
  void wrongMove(pk::DisplayObject* touched, pk::Vec2 at);
  // Plays a wrong-move effect softer than the right-move ones (same rule as playEffect).
  bool playWrongEffect(const std::string& path, pk::PlayOptions options = {});
  // The hint ring round `at` (canvas units) for 1.8 s, again every 6 s until a right move.
  void showHint(pk::Vec2 at, double radius);
  // The level is over: no hand, no hint until the next howToPlay.
  void stopHelp();
  const DemoHand& demoHand() const { return *demoHand_; }
  const HintRing& hintRing() const { return *hint_; }
  const WrongMove& wrongMoves() const { return *wrong_; }

  // --- look ---
  // The background picture centred on the canvas, stretched by the rule.
  std::shared_ptr<pk::Image> addBackground(pk::Group& parent, const std::string& path,
                                           BackgroundStretch rule);

  // --- keeping the level in play across a change of the screen's shape ---
  // A game opts in by overriding keepsLevel (true while a rebuild may come now) and the two
  // progress calls. The rebuild then runs, all in one step, no frame between:
  //   1. keepProgress(): the game returns a record of what the child has done in the level
  //      (found items, matched pairs, score, time left...), any type, in a std::any;
  //   2. hide (the clean-up: transitions, timers and sound effects stop, the music plays on;
  //      animations in flight are dropped, so the record says where they were going), the old
  //      view released;
  //   3. create, show will and did on a fresh view, with the new shape's metrics and
  //      rebuilding() true. Where the game calls levelBegins(), the app's generator is put
  //      back to its state when the level began, so the draws that follow arrange the level
  //      again identically (a game whose state already holds the arrangement need not call
  //      it). A game skips what only a new level does (a fresh deal, the how-to-play hand,
  //      the start sounds) while rebuilding() is true;
  //   4. restoreProgress(record): the game puts the child's progress back on the new display
  //      (and re-arms its timers); then the generator goes back to where it stood before.
  // The app asks only while no overlay, the gate, an alert, a scene change or the celebration
  // is on, and asks again each frame until keepsLevel() says yes (so a game says no while a
  // step it cannot resume is under way, e.g. between a won round and the next).
  virtual bool keepsLevel() const { return false; }
  virtual std::any keepProgress() { return {}; }
  virtual void restoreProgress(const std::any& progress) { (void)progress; }
  // Marks the point where the level's arranging draws begin: records the app generator's
  // state, or, during a rebuild, puts it back to what it recorded.
  void levelBegins();

  // --- clean-up ---
  // Stops every transition of the app and all audio, cancels the timers the scene holds and
  // removes its per-frame and tilt listeners. During a rebuild the music is left playing.
  void cleanUp();
  void cleanUpOn(pk::ScenePhase phase) { cleanUpPhase_ = phase; }

 private:
  // The frame listener and touch observer the hand, the wrong-move answer and the hint ring
  // run on, added when the first of them is needed and held until the scene hides.
  void ensureHelpers();

  std::map<std::string, pk::SoundHandle> effects_;
  // A level mark not yet written, and the profile's save count when it was made.
  bool markUnsaved_ = false;
  long long markSavesAt_ = 0;
  pk::ScenePhase cleanUpPhase_ = pk::ScenePhase::Will;
  std::unique_ptr<DemoHand> demoHand_;
  std::unique_ptr<WrongMove> wrong_;
  std::unique_ptr<HintRing> hint_;
  bool helpersOn_ = false;
  bool demoPlayed_ = false;  // the hand has had its first showing in this run
  // The generator at the level's start, and across a rebuild the progress and the generator
  // as they were before it.
  std::optional<pk::Random> levelRandom_;
  std::any keptProgress_;
  std::optional<pk::Random> randomBeforeRebuild_;
};

}  // namespace pimka
