// The critter game's play state as one value: every step of a level from each phase, so a
// late callback (a card landing, a wrong mark fading) can neither reopen a level that ended
// nor start one that was never pressed, and a win and a game over never both happen.
#include "games/critter/play_state.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pimka::testing {
namespace {

using critter::PlayState;
using Phase = PlayState::Phase;

PlayState at(Phase p) {
  PlayState s;
  switch (p) {
    case Phase::Ready:
      break;
    case Phase::Open:
      s.start();
      break;
    case Phase::Shut:
      s.start();
      s.shut();
      break;
    case Phase::Won:
      s.start();
      s.win();
      break;
    case Phase::Over:
      s.start();
      s.lose();
      break;
  }
  return s;
}

const char* nameOf(Phase p) {
  switch (p) {
    case Phase::Ready:
      return "Ready";
    case Phase::Open:
      return "Open";
    case Phase::Shut:
      return "Shut";
    case Phase::Won:
      return "Won";
    case Phase::Over:
      return "Over";
  }
  return "?";
}

TEST(CritterPlayState, EachPhaseAnswersTheScenesQuestionsOneWay) {
  struct Row {
    Phase phase;
    bool running, gateOpen, won, over, playing;
  };
  const Row rows[] = {
      {Phase::Ready, false, false, false, false, false},
      {Phase::Open, true, true, false, false, true},
      {Phase::Shut, true, false, false, false, true},
      {Phase::Won, true, false, true, false, false},  // stays running until the next level
      {Phase::Over, false, false, false, true, false},
  };
  for (const Row& r : rows) {
    const PlayState s = at(r.phase);
    SCOPED_TRACE(nameOf(r.phase));
    ASSERT_EQ(s.phase(), r.phase);
    EXPECT_EQ(s.running(), r.running);
    EXPECT_EQ(s.gateOpen(), r.gateOpen);
    EXPECT_EQ(s.won(), r.won);
    EXPECT_EQ(s.over(), r.over);
    EXPECT_EQ(s.playing(), r.playing);
    EXPECT_EQ(s.finished(), r.won || r.over);
  }
}

TEST(CritterPlayState, StepsMoveOnlyFromThePhasesTheyBelongTo) {
  struct Step {
    const char* name;
    std::function<void(PlayState&)> run;
    // Where each phase goes: Ready, Open, Shut, Won, Over.
    std::vector<Phase> to;
  };
  const std::vector<Step> steps = {
      {"start",
       [](PlayState& s) { s.start(); },
       {Phase::Open, Phase::Open, Phase::Shut, Phase::Won, Phase::Over}},
      {"shut",
       [](PlayState& s) { s.shut(); },
       {Phase::Ready, Phase::Shut, Phase::Shut, Phase::Won, Phase::Over}},
      {"open",
       [](PlayState& s) { s.open(); },
       {Phase::Ready, Phase::Open, Phase::Open, Phase::Won, Phase::Over}},
      {"win",
       [](PlayState& s) { s.win(); },
       {Phase::Won, Phase::Won, Phase::Won, Phase::Won, Phase::Over}},
      {"lose",
       [](PlayState& s) { s.lose(); },
       {Phase::Over, Phase::Over, Phase::Over, Phase::Won, Phase::Over}},
      {"reset",
       [](PlayState& s) { s.reset(); },
       {Phase::Ready, Phase::Ready, Phase::Ready, Phase::Ready, Phase::Ready}},
  };
  const Phase from[] = {Phase::Ready, Phase::Open, Phase::Shut, Phase::Won, Phase::Over};
  for (const Step& step : steps) {
    for (size_t i = 0; i < std::size(from); ++i) {
      PlayState s = at(from[i]);
      step.run(s);
      EXPECT_EQ(s.phase(), step.to[i]) << step.name << " from " << nameOf(from[i]);
    }
  }
}

TEST(CritterPlayState, OnlyTheFirstEndCounts) {
  PlayState s = at(Phase::Shut);
  EXPECT_TRUE(s.win());
  EXPECT_FALSE(s.lose()) << "the clock running out after the win";
  EXPECT_FALSE(s.win()) << "a second win";
  EXPECT_TRUE(s.won());

  PlayState t = at(Phase::Open);
  EXPECT_TRUE(t.lose());
  EXPECT_FALSE(t.win()) << "the last card landing after the game over";
  EXPECT_TRUE(t.over());
}

}  // namespace
}  // namespace pimka::testing
