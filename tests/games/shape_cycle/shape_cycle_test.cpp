// The shape cycle played from a fresh profile, as a child plays it: menu tile 3 opens shape
// holes, every win pays through the celebration and 7000 ms later hands over to the next
// game (holes, symmetry, silhouettes, shadows, holes again) without the menu in between.
#include "engine/display/image_button.hpp"
#include "shape_fixture.hpp"

namespace pimka::testing {
namespace {

TEST_F(ShapeTest, OnePassOfTheCyclePays102060And10AndComesBackToShapeHoles) {
  start();
  openShapeHolesFromMenu();
  ASSERT_EQ(balance(), 1000);

  // Shape holes at nivel 1: four holes; a fixed 10 hearts however many badges showed.
  ShapeHoles& h = huecos();
  EXPECT_EQ(h.grid().cells(), 4);
  placeEveryPiece(h);
  EXPECT_EQ(g().PREMIO, 4 * 5);
  ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 3000));
  EXPECT_EQ(balance(), 1010);
  const double won = now();
  ASSERT_TRUE(runUntil([&] { return scene() == "simetria"; }, 8000));
  EXPECT_NEAR(now() - won, 7000, 50);

  // Symmetry: five hearts a half.
  Symmetry& s = simetria();
  placeEveryPiece(s);
  ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 3000));
  EXPECT_EQ(balance(), 1030);
  ASSERT_TRUE(runUntil([&] { return scene() == "siluetas"; }, 8000));

  // Silhouettes: 3 x 4 outlines, five hearts each.
  Silhouettes& si = siluetas();
  EXPECT_EQ(si.grid().cells(), 12);
  placeEveryPiece(si);
  ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 3000));
  EXPECT_EQ(balance(), 1090);
  ASSERT_TRUE(runUntil([&] { return scene() == "sombras"; }, 8000));

  // Shadows: six turns, then 10 hearts.
  Shadows& sh = sombras();
  for (int turn = 1; turn <= 6; ++turn) {
    EXPECT_EQ(sh.turnCounter(), turn);
    placeShadow(sh);
    if (turn < 6) {
      ASSERT_TRUE(runUntil([&] { return sh.turnCounter() == turn + 1; }, 1000));
      EXPECT_EQ(overlay(), "") << "turn " << turn << " is no win";
    }
  }
  ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 1000));
  EXPECT_EQ(balance(), 1100);
  EXPECT_EQ(sh.turnCounter(), 1);
  ASSERT_TRUE(runUntil([&] { return scene() == "huecos"; }, 8000));
  EXPECT_FALSE(g().MainMenu);

  // Every scene of the pass played its win sounds; nothing the games play was left unloaded.
  // The holes' win sound; the shadows draw theirs at random from win1..win6, so it may be
  // heard once more.
  EXPECT_GE(plays("mp3/win6.mp3"), 1);
  EXPECT_EQ(plays("mp3/win1.mp3") >= 1 && plays("mp3/win4.mp3") >= 1, true);
  int jingles = 0;
  for (int k = 1; k <= 5; ++k) jingles += plays("mp3/positive" + std::to_string(k) + ".mp3");
  // Three turn jingles (holes, symmetry, silhouettes) and the silhouettes' presentations.
  EXPECT_GE(jingles, 3 + 12);
  for (const std::string& line : engine().console().all())
    EXPECT_NE(line.rfind("sound rule:", 0), 0u) << line;
}

TEST_F(ShapeTest, TheGridsRiseOnEveryThirdWinAndNivelCarriesAcrossTheGames) {
  start();
  waitForMenu();
  const std::string games[] = {"huecos", "simetria", "siluetas"};
  // Cells by nivel: holes and symmetry 4, 12, 16; silhouettes 12, 16, 24.
  const int kCells[3][3] = {{4, 12, 16}, {4, 12, 16}, {12, 16, 24}};
  // The nivel each game plays at in passes 1 to 3 of the cycle from the menu.
  const int kNivel[3][3] = {{1, 1, 1}, {1, 1, 1}, {1, 2, 3}};
  for (int pass = 0; pass < 3; ++pass) {
    for (int gi = 0; gi < 3; ++gi) {
      engine().scenes().gotoScene(games[gi], pk::SceneEffect::Fade, 500);
      ASSERT_TRUE(runUntil([&] { return scene() == games[gi]; }, 3000));
      SCOPED_TRACE(games[gi] + " in pass " + std::to_string(pass + 1));
      EXPECT_EQ(g().nivel, kNivel[pass][gi]);
      int cells = 0;
      if (gi == 0) {
        placeEveryPiece(huecos());
        cells = huecos().grid().cells();
      } else if (gi == 1) {
        placeEveryPiece(simetria());
        cells = simetria().grid().cells();
      } else {
        placeEveryPiece(siluetas());
        cells = siluetas().grid().cells();
      }
      EXPECT_EQ(cells, kCells[gi][kNivel[pass][gi] - 1]);
      ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 3000));
      ASSERT_TRUE(runUntil([&] { return overlay() == ""; }, 7000));
    }
  }
  EXPECT_EQ(g().nivel, 3);
  EXPECT_EQ(huecos().winCounter(), 1);
  EXPECT_EQ(simetria().winCounter(), 1);
  // Silhouettes won its third game with nivel already at 3: its counter goes on growing.
  EXPECT_EQ(siluetas().winCounter(), 4);
}

}  // namespace
}  // namespace pimka::testing

namespace pimka::testing {
namespace {

int playEvents(pk::Engine& e) {
  int n = 0;
  for (const pk::AudioEvent& ev : e.audio().allEvents())
    if (ev.kind == pk::AudioEvent::Kind::Play) ++n;
  return n;
}

// With both switches off every game of the cycle plays through in silence and pays the same.
// (The celebration's own sounds are its business; only the games' time is counted.)
TEST_F(ShapeTest, TheWholeCyclePlaysSilentlyWithSoundAndMusicOff) {
  start();
  waitForMenu();
  g().SoundOn = false;
  g().MusicOn = false;
  g().nivel = 1;
  // Counted from before each game shows to its celebration, and from the celebration's end
  // to the next game's start.
  int before = playEvents(engine());
  engine().scenes().gotoScene("huecos", pk::SceneEffect::Fade, 500);
  ASSERT_TRUE(runUntil([&] { return scene() == "huecos"; }, 3000));
  const int paid[] = {1010, 1030, 1090, 1100};
  const char* next[] = {"simetria", "siluetas", "sombras", "huecos"};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(scene());
    if (k == 0) placeEveryPiece(huecos());
    if (k == 1) placeEveryPiece(simetria());
    if (k == 2) placeEveryPiece(siluetas());
    if (k == 3)
      for (int turn = 1; turn <= 6; ++turn) placeShadow(sombras());
    ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 3000));
    EXPECT_EQ(playEvents(engine()), before) << "not one sound while playing";
    EXPECT_EQ(balance(), paid[k]);
    ASSERT_TRUE(runUntil([&] { return overlay() == ""; }, 7000));
    advance(550);  // its fade-out
    before = playEvents(engine());
    ASSERT_TRUE(runUntil([&] { return scene() == next[k]; }, 2000));
  }
  EXPECT_FALSE(huecos().effectLoaded("mp3/coloca1.mp3")) << "nothing was loaded either";
}

}  // namespace
}  // namespace pimka::testing
