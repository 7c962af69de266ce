// The options overlay: its screen, the switches, the flags with their pulse and spring, the
// three buttons and every way of closing.
#include "app/options/options_overlay.hpp"

#include <algorithm>
#include <string>

#include "app/app.hpp"
#include "app/corner/corner_texts.hpp"
#include "app/globals.hpp"
#include "app/options/options_texts.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/device/device.hpp"
#include "engine/display/display.hpp"
#include "engine/display/fit.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/tween_sequence.hpp"

namespace pimka {
namespace {

using pk::easing::outElastic;

constexpr const char* kPopupSound = "mp3/ui_menu_popup_message_06.mp3";
constexpr float kPanelScale = 1.45f;
constexpr float kLabelSize = 48, kButtonLabelSize = 32;
constexpr float kSwitchOffset = 150;  // a switch stands this far right of its label
constexpr float kButtonScale = 0.9f;
constexpr float kFlagSpacing = 104, kFlagY = 210;
constexpr double kPulseMs = 600, kSpringMs = 500;
constexpr double kBlinkPauseMs = 1000, kBlinkMs = 100;
// Room left for a label inside its button, in the button's own units.
constexpr float kButtonTextMargin = 36;
// The switch labels: a deep pink that reads on the pale panel; the gap kept to the controls
// either side, and the inner left edge of the panel.
constexpr pk::Color kLabelColor{0.80f, 0.24f, 0.50f, 1};
constexpr float kLabelGap = 12;
constexpr float kPanelInnerLeft = 90;

bool isAndroid(const std::string& platform) {
  return platform == "Android";
}

bool isWindows(const std::string& platform) {
  return platform == "Win" || platform == "Windows";
}

}  // namespace

OptionsOverlay::MoreGames OptionsOverlay::moreGamesFor(const std::string& platformName) {
  if (isAndroid(platformName)) return {"abriendo market google", true};
  if (isWindows(platformName)) return {"abriendo market google", false};
  return {"abriendo market apple", false};
}

void OptionsOverlay::create(pk::Group& view) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  const auto cx = static_cast<float>(gl.ANCHO / 2), cy = static_cast<float>(gl.ALTO / 2);
  closing_ = false;

  // Everything not covered by a control falls through to this rectangle, which closes.
  background_ =
      d.newRect(view, cx, cy, static_cast<float>(1.3 * gl.ANCHOt), static_cast<float>(gl.ALTOt));
  background_->setFillColor(1.0f, 0.7529411764705882f, 0.8313725490196079f);
  background_->touchListener = [this](pk::TouchEvent& e) {
    if (e.phase == pk::TouchPhase::Began) close();
    return true;
  };

  for (const char* path : {"menus/fondomg.png", "menus/marcog.png"}) {
    auto panel = d.newImage(view, path);
    panel->x = cx;
    panel->y = cy;
    panel->xScale = panel->yScale = kPanelScale;
  }

  buildCharacter(view);
  buildSwitches(view);
  buildFlags(view);
  buildButtons(view);

  close_ = d.newImageButton(view, "backx.png", "backx.png");
  close_->name = "close";
  // At 930 it would stick out of a 4:3 screen, at 60 out of the top of every screen: kept
  // whole inside the visible edges.
  close_->x = std::min(930.f, static_cast<float>(gl.RIGHT) - close_->naturalWidth() / 2);
  close_->y = std::max(60.f, static_cast<float>(gl.TOP) + close_->naturalHeight() / 2);
  close_->onRelease = [this](pk::TouchEvent&) { close(); };
  buildGrownUps(view);
}

void OptionsOverlay::buildGrownUps(pk::Group& view) {
  // In the top corner opposite the close button, kept whole inside the visible edge.
  pk::Display& d = engine().display();
  const Globals& gl = g();
  grownUps_ = d.newImageButton(view, "children/key.png", "children/key.png");
  grownUps_->name = "grownUps";
  grownUps_->xScale = grownUps_->yScale = 0.6f;
  grownUps_->x = static_cast<float>(gl.LEFT) + 60;
  grownUps_->y = 50;
  auto label = d.newText(view, cornerTexts(gl.IDIOMA).title, grownUps_->x, 100, gl.mfont, 18);
  label->setColor(kLabelColor);
  pk::fitToWidth(*label, 110);
  grownUps_->onRelease = [this](pk::TouchEvent&) {
    engine().audio().play(g().soundButton);
    app().gate().ask([this] {
      pk::OverlayOptions o;
      o.effect = pk::SceneEffect::Fade;
      o.time = kCloseMs;
      o.isModal = true;
      scenes().showOverlay("corner", o);
    });
  };
}

void OptionsOverlay::buildCharacter(pk::Group& view) {
  pk::Display& d = engine().display();
  character_ = d.newGroup(view);
  character_->x = static_cast<float>(150 + g().LEFT);
  character_->y = static_cast<float>(g().ALTO);
  auto body = d.newImage(character_, "celebration/zp8.png");
  body->anchorY = 1;
  eyes_ = d.newImage(character_, "celebration/zp8ojos.png");
  eyes_->anchorY = 1;
  eyes_->x = -9;
  eyes_->y = -147;
  eyes_->visible = false;
  blink();
}

void OptionsOverlay::blink() {
  // Eyes open (the overlay hidden), then shut for 100 ms after a pause of 1..4 s.
  const double pause = kBlinkPauseMs + static_cast<double>(engine().random().between(1, 3000));
  performWithDelay(pause, [this] {
    eyes_->visible = true;
    performWithDelay(kBlinkMs, [this] {
      eyes_->visible = false;
      blink();
    });
  });
}

void OptionsOverlay::buildSwitches(pk::Group& view) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  const OptionsTexts& t = optionsTexts(gl.IDIOMA);

  struct Row {
    const char* name;
    const char* text;
    float x;
    bool on;
    std::shared_ptr<pk::EmbossedText>* label;
    std::shared_ptr<pk::Group>* group;
    std::shared_ptr<pk::Image>* off;
    void (OptionsOverlay::*touched)();
  };
  const Row rows[] = {
      {"soundSwitch", t.sound, static_cast<float>(gl.ANCHO / 4 + 20), gl.SoundOn, &soundLabel_,
       &soundSwitch_, &soundOff_, &OptionsOverlay::soundTouched},
      {"musicSwitch", t.music, static_cast<float>(3 * gl.ANCHO / 4 - 120), gl.MusicOn, &musicLabel_,
       &musicSwitch_, &musicOff_, &OptionsOverlay::musicTouched},
  };
  for (const Row& r : rows) {
    auto label = d.newEmbossedText(view, r.text, r.x, 120, gl.mfont, kLabelSize);
    label->setColor(kLabelColor);
    *r.label = label;
    auto sw = d.newGroup(view);
    sw->name = r.name;
    sw->x = r.x + kSwitchOffset;
    sw->y = 120;
    d.newImage(sw, "menus/won.png");
    auto off = d.newImage(sw, "menus/woff.png");
    off->visible = !r.on;
    const auto touched = r.touched;
    sw->touchListener = [this, touched](pk::TouchEvent& e) {
      if (e.phase == pk::TouchPhase::Began) (this->*touched)();
      return true;
    };
    *r.group = sw;
    *r.off = off;
  }
  fitLabels();
}

void OptionsOverlay::fitLabels() {
  // Each label has the room between the control on its left (the panel's edge for the first)
  // and its own switch. A long word is scaled down to that room, both labels alike so they
  // stay one size, and moved left of its point when it would run into its switch.
  const float switchHalf = soundSwitch_->naturalWidth() / 2;
  struct Room {
    pk::EmbossedText* label;
    float lo, hi;
  };
  const Room rooms[] = {
      {soundLabel_.get(), kPanelInnerLeft, soundSwitch_->x - switchHalf - kLabelGap},
      {musicLabel_.get(), soundSwitch_->x + switchHalf + kLabelGap,
       musicSwitch_->x - switchHalf - kLabelGap},
  };
  float scale = 1;
  for (const Room& r : rooms) {
    const float w = r.label->naturalWidth();
    if (w > r.hi - r.lo && w > 0) scale = std::min(scale, (r.hi - r.lo) / w);
  }
  for (const Room& r : rooms) {
    r.label->xScale = r.label->yScale = scale;
    const float half = r.label->naturalWidth() * scale / 2;
    r.label->x = std::clamp(r.label->x, r.lo + half, r.hi - half);
  }
}

void OptionsOverlay::buildFlags(pk::Group& view) {
  pk::Display& d = engine().display();
  const auto cx = static_cast<float>(g().ANCHO / 2);
  // Seven flags, one per language: without one for German a child who tapped another flag
  // could never switch back. The row and its band stay centred, one spacing wider.
  band_ = d.newRoundedRect(view, cx, kFlagY, 640 + (kFlags - 6) * kFlagSpacing, 100, 50);
  band_->alpha = 0.4f;
  for (int i = 1; i <= kFlags; ++i) {
    auto flag = d.newImage(view, "f" + std::to_string(i) + ".png");
    flag->name = "flag" + std::to_string(i);
    flag->x = cx + static_cast<float>((i - (kFlags + 1) / 2.0) * kFlagSpacing);
    flag->y = kFlagY;
    flag->xScale = flag->yScale = kFlagScale;
    flag->touchListener = [this, i](pk::TouchEvent& e) {
      if (e.phase == pk::TouchPhase::Began) flagTouched(i);
      return true;
    };
    flags_[static_cast<size_t>(i - 1)] = flag;
  }
}

void OptionsOverlay::buildButtons(pk::Group& view) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  const OptionsTexts& t = optionsTexts(gl.IDIOMA);
  const auto cx = static_cast<float>(gl.ANCHO / 2);
  const auto alto = static_cast<float>(gl.ALTO);

  struct Row {
    const char* name;
    const char* text;
    float y;
    std::shared_ptr<pk::ImageButton>* button;
    void (OptionsOverlay::*released)();
  };
  const Row rows[] = {
      {"rate", t.rate, alto - 120, &rate_, &OptionsOverlay::rate},
      {"moreGames", t.moreGames, alto - 215, &moreGames_, &OptionsOverlay::moreGamesTouched},
      {"quit", t.quit, alto - 405, &quit_, &OptionsOverlay::quitTouched},
  };
  for (const Row& r : rows) {
    // A browser tab is closed by its reader, never by the game.
    if (r.button == &quit_ && !engine().device().canQuit()) continue;
    pk::ButtonLabel label;
    label.text = r.text;
    label.font = gl.mfont;
    label.size = kButtonLabelSize;
    label.color = {1, 1, 1, 1};
    label.pressedColor = {0, 0, 0, 0.5f};
    auto b = d.newImageButton(view, "menus/botonl.png", "menus/botonlp.png", &label);
    b->name = r.name;
    b->x = cx;
    b->y = r.y;
    b->xScale = b->yScale = kButtonScale;
    pk::fitToWidth(*b->label(), b->normalImage().naturalWidth() - 2 * kButtonTextMargin);
    const auto released = r.released;
    b->onRelease = [this, released](pk::TouchEvent&) { (this->*released)(); };
    *r.button = b;
  }
}

void OptionsOverlay::show(pk::ScenePhase phase) {
  pk::Engine& e = engine();
  if (phase == pk::ScenePhase::Will) {
    if (g().SoundOn) e.audio().play(e.audio().loadSound(kPopupSound));
    return;
  }
  e.console().print("IDIOMA " + std::to_string(g().IDIOMA));
  e.console().print("options did show");
  if (flagOf(g().IDIOMA) != nullptr) pulse(flags_[static_cast<size_t>(g().IDIOMA - 1)]);
}

void OptionsOverlay::pulse(const std::shared_ptr<pk::DisplayObject>& flag) {
  // Narrow and tall, then wide and flat and back, 600 ms each, until stopped.
  pk::TweenSequence(engine().tweens())
      .to(flag, {.xScale = kFlagScale, .yScale = 1}, {.time = kPulseMs})
      .to(flag, {.xScale = 1, .yScale = kFlagScale},
          {.time = kPulseMs, .iterations = 0, .yoyo = true})
      .start();
}

pk::Image* OptionsOverlay::flagOf(int language) const {
  if (language < 1 || language > kFlags) return nullptr;
  return flags_[static_cast<size_t>(language - 1)].get();
}

void OptionsOverlay::flagTouched(int language) {
  pk::TweenManager& tw = engine().tweens();
  Globals& gl = g();
  // The pulse of the language left stops.
  if (pk::Image* current = flagOf(gl.IDIOMA)) {
    tw.cancel(current);
    current->xScale = current->yScale = kFlagScale;
  }
  // The chosen language, kept in the profile.
  gl.IDIOMA = language;
  app().records().setSettingsField(gl.TablaSettings, "IDIOMA", language);
  app().SalvaPrefs();
  // The new flag springs, then the overlay closes.
  const auto& flag = flags_[static_cast<size_t>(language - 1)];
  tw.cancel(flag.get());
  flag->xScale = flag->yScale = kFlagScale;
  tw.from(flag, {.xScale = 1.5f, .yScale = 1.5f},
          {.time = kSpringMs, .easing = outElastic, .onComplete = [this] { close(); }});
}

void OptionsOverlay::soundTouched() {
  pk::Engine& e = engine();
  Globals& gl = g();
  e.audio().play(gl.SoundBoton);
  if (gl.SoundOn) {
    soundOff_->visible = true;
    app().records().setSettingsField(gl.TablaSettings, "SoundOn", false);
    e.console().print("TablaSettings.soundOn false");
    e.audio().stopAll();
  } else {
    soundOff_->visible = false;
    app().records().setSettingsField(gl.TablaSettings, "SoundOn", true);
    e.console().print("TablaSettings.soundOn true");
  }
  gl.SoundOn = app().records().settingsBool(gl.TablaSettings, "SoundOn");
  app().SalvaPrefs();
}

void OptionsOverlay::musicTouched() {
  pk::Engine& e = engine();
  Globals& gl = g();
  e.audio().play(gl.SoundBoton);
  if (gl.MusicOn) {
    musicOff_->visible = true;
    app().records().setSettingsField(gl.TablaSettings, "MusicOn", false);
    e.console().print("TablaSettings.MusicOn false");
    e.audio().stopAll();
  } else {
    // Nothing starts now: the music comes back with the next menu showing or level.
    musicOff_->visible = false;
    app().records().setSettingsField(gl.TablaSettings, "MusicOn", true);
    e.console().print("TablaSettings.MusicOn true");
  }
  gl.MusicOn = app().records().settingsBool(gl.TablaSettings, "MusicOn");
  app().SalvaPrefs();
}

void OptionsOverlay::hide(pk::ScenePhase phase) {
  if (phase == pk::ScenePhase::Will) app().gate().cancel();
}

void OptionsOverlay::rate() {
  engine().audio().play(g().soundButton);
  app().gate().ask([this] {
    pk::Engine& e = engine();
    e.console().print("puntuando market");
    close();
    e.device().showRatePopup();
  });
}

void OptionsOverlay::moreGamesTouched() {
  engine().audio().play(g().soundButton);
  app().gate().ask([this] { openMoreGames(); });
}

void OptionsOverlay::openMoreGames() {
  pk::Engine& e = engine();
  pk::Device& device = e.device();
  close();
  const MoreGames what = moreGamesFor(device.platformName());
  if (auto link = device.storeLink("moreGames")) {
    // The line names the store whose page opens: a desktop gets the store links' default,
    // whatever store its platform would have.
    e.console().print(link->rfind("itms-apps:", 0) == 0 ? "abriendo market apple"
                                                        : "abriendo market google");
    device.openUrl(*link);
  } else {
    e.console().print(what.line);
    e.console().print("device: no more-games link");
  }
  if (what.immersiveAgain) device.setImmersiveSticky();
}

void OptionsOverlay::quitTouched() {
  pk::Engine& e = engine();
  e.audio().play(g().soundButton);
  // An iPhone or iPad app never ends itself.
  if (e.device().storePlatformKey() == "ios") {
    close();
    return;
  }
  // A grown-up is asked first, on a desktop as on a phone: a child's tap on QUIT must not end
  // the game (the --no-gate option lets the gate pass at once).
  app().gate().ask([this] { engine().device().quit(); });
}

void OptionsOverlay::close() {
  if (closing_) return;
  closing_ = true;
  scenes().hideOverlay(pk::SceneEffect::Fade, kCloseMs);
}

}  // namespace pimka
