// The options overlay: the switches and the flags saved to the profile and the store, the
// current flag's pulse, which touches close it and which do not, the three
// buttons per platform, the sounds, Pimka's blink and the texts fitting their places.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/options/options_texts.hpp"
#include "app/shell/shell_fixture.hpp"
#include "engine/device/device.hpp"
#include "engine/display/embossed_text.hpp"
#include "engine/display/image.hpp"
#include "engine/display/image_button.hpp"
#include "engine/display/rect.hpp"
#include "engine/tween/tween_manager.hpp"

namespace pimka::testing {
namespace {

constexpr const char* kPopup = "mp3/ui_menu_popup_message_06.mp3";

class OptionsTest : public ShellTest {
 protected:
  // Start-up to the menu, then the overlay opened by the back key.
  OptionsOverlay& open(Screen screen = kSixteenByNine, const std::string& locale = "en_US",
                       const std::string& platform = "") {
    start(screen, locale, platform);
    toMenu();
    openOptions();
    return *options();
  }
};

// --- switches ---

struct SwitchCase {
  const char* name;
  bool music;  // the music switch, else the sound switch
  bool startsOn;
  const char* line;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
  *os << c.name;
}

class OptionsSwitchTest : public OptionsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(OptionsSwitchTest, TouchFlipsTheSwitchAndSavesIt) {
  const SwitchCase& c = GetParam();
  const char* field = c.music ? "MusicOn" : "SoundOn";
  start();
  toMenu();
  // The profile as a player left it.
  bool& global = c.music ? g().MusicOn : g().SoundOn;
  global = c.startsOn;
  g().TablaSettings[field] = c.startsOn;
  openOptions();
  OptionsOverlay& o = *options();
  pk::Group& sw = c.music ? *o.musicOnOffSwitch() : *o.soundOnOffSwitch();
  pk::Image& off = c.music ? *o.musicOff() : *o.soundOff();
  ASSERT_EQ(off.visible, !c.startsOn) << "the switch is built from the switch's value";
  const int clicks = plays("mp3/click1.mp3"), stops = stopAlls();

  touchBeganOn(sw);
  EXPECT_EQ(off.visible, c.startsOn);
  EXPECT_EQ(global, !c.startsOn);
  EXPECT_EQ(g().TablaSettings[field], !c.startsOn);
  EXPECT_EQ(storedProfile()[field], !c.startsOn);
  EXPECT_EQ(lines(c.line), 1);
  EXPECT_EQ(plays("mp3/click1.mp3"), clicks + 1) << "the click plays whatever SoundOn says";
  EXPECT_EQ(stopAlls(), stops + (c.startsOn ? 1 : 0)) << "switching off stops all audio";
  // The overlay stays; the other switch is untouched.
  engine().advance(500);
  EXPECT_EQ(overlayName(), "options");
  EXPECT_TRUE(c.music ? g().SoundOn : g().MusicOn);

  // And back.
  touch(pk::TouchPhase::Ended, centreOf(sw).x, centreOf(sw).y);
  touchBeganOn(sw);
  EXPECT_EQ(off.visible, !c.startsOn);
  EXPECT_EQ(storedProfile()[field], c.startsOn);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, OptionsSwitchTest,
    ::testing::Values(SwitchCase{"SoundOff", false, true, "TablaSettings.soundOn false"},
                      SwitchCase{"SoundOn", false, false, "TablaSettings.soundOn true"},
                      SwitchCase{"MusicOff", true, true, "TablaSettings.MusicOn false"},
                      SwitchCase{"MusicOn", true, false, "TablaSettings.MusicOn true"}),
    [](const auto& info) { return std::string(info.param.name); });

// Sound off silences the menu's music too, though MusicOn stays; the music is back the next
// time the menu is shown. Music on starts nothing at once.
TEST_F(OptionsTest, SoundOffStopsTheMusicUntilTheMenuIsShownAgain) {
  OptionsOverlay& o = open();
  pk::Audio& audio = engine().audio();
  ASSERT_TRUE(audio.isPlaying(pk::Audio::kMusicChannel)) << "the menu's music";
  touchBeganOn(*o.soundOnOffSwitch());
  EXPECT_FALSE(audio.isPlaying(pk::Audio::kMusicChannel));
  EXPECT_TRUE(g().MusicOn);
  touch(pk::TouchPhase::Ended, 0, 0);
  // Music off and on again: still silent.
  touchBeganOn(*o.musicOnOffSwitch());
  touch(pk::TouchPhase::Ended, 0, 0);
  touchBeganOn(*o.musicOnOffSwitch());
  EXPECT_TRUE(g().MusicOn);
  engine().advance(1000);
  EXPECT_FALSE(audio.isPlaying(pk::Audio::kMusicChannel));

  const int tunes = plays("mp3/musicaintro.mp3");
  engine().scenes().hideOverlay();
  engine().scenes().gotoScene("room", pk::SceneEffect::Fade, 300);
  untilShown("room", 1000);
  engine().scenes().gotoScene("intro", pk::SceneEffect::Fade, 300);
  untilShown("intro", 1000);
  EXPECT_EQ(plays("mp3/musicaintro.mp3"), tunes + 1);
  EXPECT_TRUE(audio.isPlaying(pk::Audio::kMusicChannel));
}

// --- flags ---

struct FlagCase {
  const char* locale;
  int idioma;
};

void PrintTo(const FlagCase& c, std::ostream* os) {
  *os << c.locale;
}

class OptionsFlagTest : public OptionsTest, public ::testing::WithParamInterface<FlagCase> {};

// The current flag pulses between tall and wide; the others stand still.
TEST_P(OptionsFlagTest, CurrentFlagPulses) {
  const FlagCase& c = GetParam();
  OptionsOverlay& o = open(kSixteenByNine, c.locale);
  ASSERT_EQ(g().IDIOMA, c.idioma);
  EXPECT_EQ(lines("IDIOMA " + std::to_string(c.idioma)), 1);
  EXPECT_EQ(lines("options did show"), 1);
  const double t0 = now();
  constexpr size_t n = OptionsOverlay::kFlags + 1;  // indexed by language, 1..kFlags
  std::vector<float> loX(n, 9), hiX(n, 0), loY(n, 9), hiY(n, 0);
  // The current flag's look 600, 1200 and 1800 ms in: tall, wide, tall.
  struct Look {
    double at;
    float x, y;
  };
  const Look looks[] = {{600, 0.8f, 1}, {1200, 1, 0.8f}, {1800, 0.8f, 1}};
  size_t next = 0;
  while (now() < t0 + 2500) {
    engine().step();
    for (int i = 1; i <= OptionsOverlay::kFlags; ++i) {
      const pk::Image& f = *o.flag(i);
      loX[i] = std::min(loX[i], f.xScale);
      hiX[i] = std::max(hiX[i], f.xScale);
      loY[i] = std::min(loY[i], f.yScale);
      hiY[i] = std::max(hiY[i], f.yScale);
    }
    if (next < 3 && now() >= t0 + looks[next].at) {
      if (c.idioma <= OptionsOverlay::kFlags) {
        SCOPED_TRACE(looks[next].at);
        // A frame's worth of the change either way.
        EXPECT_NEAR(o.flag(c.idioma)->xScale, looks[next].x, 0.012);
        EXPECT_NEAR(o.flag(c.idioma)->yScale, looks[next].y, 0.012);
      }
      ++next;
    }
  }
  for (int i = 1; i <= OptionsOverlay::kFlags; ++i) {
    SCOPED_TRACE(i);
    const bool pulses = i == c.idioma;
    EXPECT_FLOAT_EQ(loX[i], 0.8f);
    EXPECT_FLOAT_EQ(loY[i], 0.8f);
    EXPECT_NEAR(hiX[i], pulses ? 1 : 0.8f, 1e-3);
    EXPECT_NEAR(hiY[i], pulses ? 1 : 0.8f, 1e-3);
  }
}

// A flag sets the language at once (saved), the old pulse stops, the new flag springs from
// 1.5 back to 0.8 over 500 ms, and then the overlay closes.
TEST_P(OptionsFlagTest, FlagSwitchesTheLanguageSpringsAndCloses) {
  const FlagCase& c = GetParam();
  const int target = c.idioma == 3 ? 5 : 3;
  OptionsOverlay& o = open(kSixteenByNine, c.locale);
  engine().advance(300);  // mid-pulse
  touchBeganOn(*o.flag(target));
  EXPECT_EQ(g().IDIOMA, target);
  EXPECT_EQ(g().TablaSettings["IDIOMA"], target);
  EXPECT_EQ(storedProfile()["IDIOMA"], target);
  if (c.idioma <= OptionsOverlay::kFlags) {
    const pk::Image& old = *o.flag(c.idioma);
    EXPECT_FLOAT_EQ(old.xScale, 0.8f);
    EXPECT_FLOAT_EQ(old.yScale, 0.8f);
    EXPECT_EQ(engine().tweens().countOf(&old), 0);
  }
  EXPECT_FLOAT_EQ(o.flag(target)->xScale, 1.5f);
  EXPECT_FLOAT_EQ(o.flag(target)->yScale, 1.5f);
  engine().advance(400);
  EXPECT_EQ(overlayName(), "options") << "closed before the spring was over";
  ASSERT_TRUE(runUntil([&] { return closed(); }, 200));
  // The menu beneath stays; the next screens speak the new language.
  EXPECT_EQ(scene(), "intro");
  engine().advance(300);
  openOptions();
  EXPECT_STREQ(options()->quitButton()->label()->text().c_str(), optionsTexts(target).quit);
}

// Every language has its flag, German included: a German child who tapped another flag gets
// German back with the seventh, and the row of seven stands centred inside its band.
TEST_F(OptionsTest, GermanComesBackWithItsOwnFlag) {
  OptionsOverlay& o = open(kSixteenByNine, "de_DE");
  ASSERT_EQ(g().IDIOMA, 7);
  touchBeganOn(*o.flag(2));
  ASSERT_EQ(g().IDIOMA, 2);
  ASSERT_TRUE(runUntil([&] { return closed(); }, 1000));
  engine().advance(300);
  openOptions();
  OptionsOverlay& again = *options();
  touchBeganOn(*again.flag(7));
  EXPECT_EQ(g().IDIOMA, 7);
  EXPECT_EQ(storedProfile()["IDIOMA"], 7);
  const float cx = static_cast<float>(g().ANCHO / 2);
  EXPECT_FLOAT_EQ(again.flag(1)->x + again.flag(7)->x, 2 * cx) << "the row is centred";
  EXPECT_FLOAT_EQ(again.flag(4)->x, cx);
}

INSTANTIATE_TEST_SUITE_P(Languages, OptionsFlagTest,
                         ::testing::Values(FlagCase{"es_ES", 1}, FlagCase{"en_US", 2},
                                           FlagCase{"fr_FR", 3}, FlagCase{"it_IT", 4},
                                           FlagCase{"pt_BR", 5}, FlagCase{"ru_RU", 6},
                                           FlagCase{"de_DE", 7}),
                         [](const auto& info) { return std::string(info.param.locale); });

// --- what closes it ---

// The background, the frame, the band behind the flags and Pimka are no controls: a touch
// there closes the overlay at once, changing nothing.
TEST_F(OptionsTest, TouchOutsideTheControlsCloses) {
  struct Spot {
    const char* name;
    float x, y;
  };
  const Spot spots[] = {
      {"background beside the panel", -120, 360},
      {"panel between the buttons", 480, 410},
      {"frame", 480, 20},
      {"band above the flags", 480, 164},
      {"band end", 112, 210},
      {"character", 60, 620},
  };
  for (const Spot& s : spots) {
    SCOPED_TRACE(s.name);
    open();
    const nlohmann::json before = g().TablaSettings;
    touch(pk::TouchPhase::Began, s.x, s.y);
    EXPECT_TRUE(closed());
    engine().advance(250);
    EXPECT_EQ(engine().scenes().overlay(), nullptr);
    EXPECT_EQ(scene(), "intro");
    EXPECT_EQ(g().TablaSettings, before);
  }
}

// A touch on a switch, a flag or a button is the control's own; none of them closes the
// overlay as a stray touch does (a flag closes it only after its spring).
TEST_F(OptionsTest, TouchOnAControlDoesNotClose) {
  using Pick = pk::DisplayObject* (*)(OptionsOverlay&);
  struct Control {
    const char* name;
    Pick pick;
  };
  const Control controls[] = {
      {"sound switch",
       [](OptionsOverlay& o) -> pk::DisplayObject* { return o.soundOnOffSwitch(); }},
      {"music switch",
       [](OptionsOverlay& o) -> pk::DisplayObject* { return o.musicOnOffSwitch(); }},
      {"flag", [](OptionsOverlay& o) -> pk::DisplayObject* { return o.flag(4); }},
      {"rate", [](OptionsOverlay& o) -> pk::DisplayObject* { return o.rateButton(); }},
      {"more games", [](OptionsOverlay& o) -> pk::DisplayObject* { return o.moreGamesButton(); }},
      {"quit", [](OptionsOverlay& o) -> pk::DisplayObject* { return o.quitButton(); }},
      {"close", [](OptionsOverlay& o) -> pk::DisplayObject* { return o.closeButton(); }},
  };
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    OptionsOverlay& o = open();
    touchBeganOn(*c.pick(o));
    engine().advance(300);
    EXPECT_EQ(overlayName(), "options");
    EXPECT_FALSE(o.closing());
  }
}

TEST_F(OptionsTest, CloseButtonClosesOnRelease) {
  OptionsOverlay& o = open();
  pk::ImageButton& x = *o.closeButton();
  EXPECT_EQ(*x.pressedImage().imagePath(), "backx.png");
  // Whole on the screen, at (930, 60) where there is room.
  EXPECT_LE(x.contentBounds().xMax, g().RIGHT);
  EXPECT_FLOAT_EQ(x.x, 930);
  tapOn(x);
  EXPECT_TRUE(closed());
  engine().advance(250);
  EXPECT_EQ(engine().scenes().overlay(), nullptr);
}

// --- buttons ---

TEST_F(OptionsTest, RateClosesAndOpensTheRatePopup) {
  OptionsOverlay& o = open();
  const int buttons = plays("mp3/boton.mp3");
  tapOn(*o.rateButton());
  EXPECT_EQ(plays("mp3/boton.mp3"), buttons + 1);
  EXPECT_EQ(lines("puntuando market"), 0);  // a grown-up first
  answerGate();
  EXPECT_EQ(lines("puntuando market"), 1);
  EXPECT_TRUE(closed());
  ASSERT_EQ(engine().device().openedUrls().size(), 1u);
  EXPECT_EQ(engine().device().openedUrls()[0], engine().device().storeLink("rate"));
}

struct PlatformCase {
  const char* platform;
  const char* line;
  bool quits;  // quit ends the app (else it only closes the overlay)
};

void PrintTo(const PlatformCase& c, std::ostream* os) {
  *os << c.platform;
}

class OptionsPlatformTest : public OptionsTest,
                            public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(OptionsPlatformTest, MoreGamesOpensThePlatformsStore) {
  const PlatformCase& c = GetParam();
  OptionsOverlay& o = open(kSixteenByNine, "en_US", c.platform);
  const int buttons = plays("mp3/boton.mp3");
  tapOn(*o.moreGamesButton());
  EXPECT_EQ(plays("mp3/boton.mp3"), buttons + 1);
  EXPECT_TRUE(engine().device().openedUrls().empty());  // a grown-up first
  answerGate();
  EXPECT_EQ(lines(c.line), 1);
  EXPECT_EQ(lines("abriendo market google") + lines("abriendo market apple"), 1);
  EXPECT_TRUE(closed());
  ASSERT_EQ(engine().device().openedUrls().size(), 1u);
  EXPECT_EQ(engine().device().openedUrls()[0], engine().device().storeLink("moreGames"));
  // The line and the link name the same store.
  const bool apple = engine().device().openedUrls()[0].rfind("itms-apps:", 0) == 0;
  EXPECT_EQ(lines(apple ? "abriendo market apple" : "abriendo market google"), 1);
  EXPECT_FALSE(engine().quitRequested());
}

TEST_P(OptionsPlatformTest, QuitEndsTheAppExceptOnIos) {
  const PlatformCase& c = GetParam();
  OptionsOverlay& o = open(kSixteenByNine, "en_US", c.platform);
  const int buttons = plays("mp3/boton.mp3");
  tapOn(*o.quitButton());
  EXPECT_EQ(plays("mp3/boton.mp3"), buttons + 1);
  // A grown-up is asked first, on a desktop as on a phone or tablet.
  EXPECT_EQ(app().gate().isOpen(), c.quits);
  if (app().gate().isOpen()) {
    EXPECT_FALSE(engine().quitRequested());
    answerGate();
  }
  EXPECT_EQ(engine().quitRequested(), c.quits);
  EXPECT_EQ(closed(), !c.quits);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, OptionsPlatformTest,
    ::testing::Values(PlatformCase{"Android", "abriendo market google", true},
                      PlatformCase{"Win", "abriendo market google", true},
                      PlatformCase{"iPhone OS", "abriendo market apple", false},
                      // Desktops open the links' default, the Android
                      // store, and say so.
                      PlatformCase{"Linux", "abriendo market google", true},
                      PlatformCase{"Mac OS X", "abriendo market google", true}),
    [](const auto& info) {
      std::string n = info.param.platform;
      std::erase(n, ' ');
      return n;
    });

// --- sounds ---

// The pop-up sound needs SoundOn; the buttons' and switches' sounds play regardless.
TEST_F(OptionsTest, PopupSoundOnlyWithSoundButButtonsAlways) {
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn);
    start();
    toMenu();
    g().SoundOn = soundOn;
    openOptions();
    EXPECT_EQ(plays(kPopup), soundOn ? 1 : 0);
    tapOn(*options()->rateButton());
    EXPECT_EQ(plays("mp3/boton.mp3"), 1);
  }
}

// --- Pimka ---

// Her eyes are closed (the overlay shown) for 100 ms at a time, after 1 to 4 s open.
TEST_F(OptionsTest, PimkaBlinks) {
  OptionsOverlay& o = open();
  EXPECT_FLOAT_EQ(o.character()->x, static_cast<float>(150 + g().LEFT));
  EXPECT_FLOAT_EQ(o.character()->y, 720);
  std::vector<double> shut, opened;
  bool was = o.eyes()->visible;
  const double t0 = now();
  while (now() < t0 + 30000) {
    engine().step();
    const bool v = o.eyes()->visible;
    if (v && !was) shut.push_back(now());
    if (!v && was) opened.push_back(now());
    was = v;
  }
  ASSERT_GE(shut.size(), 7u);
  ASSERT_GE(opened.size(), shut.size() - 1);
  double shortest = 1e9, longest = 0;
  for (size_t i = 0; i + 1 < shut.size(); ++i) {
    EXPECT_NEAR(opened[i] - shut[i], 100, 17);
    const double pause = shut[i + 1] - opened[i];
    // Times are seen a frame at a time.
    EXPECT_GE(pause, 1000 - 17);
    EXPECT_LE(pause, 4000 + 17);
    shortest = std::min(shortest, pause);
    longest = std::max(longest, pause);
  }
  EXPECT_GT(longest - shortest, 200) << "the pauses are random";
}

// --- texts ---

struct TextCase {
  const char* locale;
  OptionsTexts words;
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.locale;
}

class OptionsTextTest : public OptionsTest,
                        public ::testing::WithParamInterface<std::tuple<TextCase, Screen>> {};

// Each language shows its own words, and every word fits: a label ends before its switch and
// starts after whatever stands to its left, and a button's label stays inside the button.
TEST_P(OptionsTextTest, TextsAreTheLanguagesAndFit) {
  const auto& [c, screen] = GetParam();
  OptionsOverlay& o = open(screen, c.locale);
  EXPECT_EQ(o.soundLabel()->text(), c.words.sound);
  EXPECT_EQ(o.musicLabel()->text(), c.words.music);
  EXPECT_EQ(o.rateButton()->label()->text(), c.words.rate);
  EXPECT_EQ(o.moreGamesButton()->label()->text(), c.words.moreGames);
  EXPECT_EQ(o.quitButton()->label()->text(), c.words.quit);

  const pk::Bounds sound = o.soundLabel()->contentBounds();
  const pk::Bounds music = o.musicLabel()->contentBounds();
  const pk::Bounds soundSwitch = o.soundOnOffSwitch()->contentBounds();
  const pk::Bounds musicSwitch = o.musicOnOffSwitch()->contentBounds();
  EXPECT_LT(sound.xMax, soundSwitch.xMin);
  EXPECT_GT(music.xMin, soundSwitch.xMax);
  EXPECT_LT(music.xMax, musicSwitch.xMin);
  EXPECT_GT(sound.xMin, 60) << "inside the panel's frame";
  // Both labels one size, and not shrunk past reading.
  EXPECT_FLOAT_EQ(o.soundLabel()->xScale, o.musicLabel()->xScale);
  EXPECT_GT(o.soundLabel()->xScale, 0.6f);
  for (pk::ImageButton* b : {o.rateButton(), o.moreGamesButton(), o.quitButton()}) {
    SCOPED_TRACE(b->label()->text());
    const pk::Bounds text = b->label()->contentBounds();
    const pk::Bounds button = b->normalImage().contentBounds();
    EXPECT_GT(text.xMin, button.xMin + 10);
    EXPECT_LT(text.xMax, button.xMax - 10);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, OptionsTextTest,
    ::testing::Combine(
        ::testing::Values(
            TextCase{"es_ES", {"SONIDO", "MÚSICA", "VALORAR", "MÁS JUEGOS", "SALIR"}},
            TextCase{"en_GB", {"SOUNDS", "MUSIC", "RATE", "MORE GAMES", "QUIT"}},
            TextCase{"fr_FR", {"SONS", "MUSIQUE", "NOTER", "PLUS DE JEUX", "QUITTER"}},
            TextCase{"it_IT", {"SUONI", "MUSICA", "VALUTA", "ALTRI GIOCHI", "ESCI"}},
            TextCase{"pt_PT", {"SONS", "MÚSICA", "AVALIAR", "MAIS JOGOS", "SAIR"}},
            TextCase{"ru_RU", {"ЗВУКИ", "МУЗЫКА", "ОЦЕНИТЬ", "БОЛЬШЕ ИГР", "ВЫЙТИ"}},
            TextCase{"de_AT", {"TÖNE", "MUSIK", "BEWERTEN", "MEHR SPIELE", "BEENDEN"}}),
        ::testing::Values(kFourByThree, kSixteenByNine, kTwentyOneByNine)),
    [](const auto& info) {
      std::string n = std::string(std::get<0>(info.param).locale) + "_" +
                      std::to_string(std::get<1>(info.param).width);
      return n;
    });

}  // namespace
}  // namespace pimka::testing
