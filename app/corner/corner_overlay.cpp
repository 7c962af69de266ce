// The grown-ups' corner: its screen, the children's settings, the guarded changes and the
// credits page.
#include "app/corner/corner_overlay.hpp"

#include <algorithm>
#include <cmath>

#include "app/app.hpp"
#include "app/children/child_avatar.hpp"
#include "app/children/progress.hpp"
#include "app/corner/corner_texts.hpp"
#include "app/globals.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/file_read.hpp"
#include "engine/display/display.hpp"
#include "engine/display/fit.hpp"
#include "engine/display/scroll_view.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/render/assets.hpp"
#include "engine/scene/scene_manager.hpp"

namespace pimka {
namespace {

constexpr pk::Color kInk{0.80f, 0.24f, 0.50f, 1};   // the deep pink of the options' labels
constexpr pk::Color kDark{0.30f, 0.15f, 0.25f, 1};  // the house's plum ink
constexpr float kColumnX = 80, kFirstChildY = 150, kChildStep = 118, kChildScale = 0.55f;
constexpr float kControlsY = 165, kControlScale = 0.8f, kLabelSize = 22, kLabelWidth = 106;
constexpr float kGridX = 262, kGridY = 340, kCellW = 150, kCellH = 118;
constexpr int kGridColumns = 5;
constexpr float kDot = 3.5f, kDotStep = 10;
// Long notices are shown a paragraph per text, so no single text grows taller than a texture.
constexpr float kNoticeSize = 17, kNoticeWidth = 760;

// A control: its picture (a touchable group named `name`) with a label beneath.
std::shared_ptr<pk::Group> control(pk::Display& d, pk::Group& layer, const std::string& name,
                                   const std::string& picture, const std::string& label, float x,
                                   const std::string& font) {
  // Picture and label sit at positions relative to the group, so moving the group moves both. The
  // label is shrunk to 106 wide, which keeps it inside the 120 between one control's x and the
  // next.
  auto g = d.newGroup(layer);
  g->name = name;
  g->x = x;
  g->y = kControlsY;
  auto icon = d.newImage(g, picture);
  icon->xScale = icon->yScale = kControlScale;
  auto text = d.newText(g, label, 0, 68, font, kLabelSize);
  text->setColor(kDark);
  pk::fitToWidth(*text, kLabelWidth);
  return g;
}

// The listener returns true in every phase but runs `fn` only when the touch ends, so pressing and
// dragging do not repeat the action.
void onTap(const std::shared_ptr<pk::Group>& g, std::function<void()> fn) {
  g->touchListener = [fn = std::move(fn)](pk::TouchEvent& e) {
    if (e.phase == pk::TouchPhase::Ended) fn();
    return true;
  };
}

// Splits a text at its blank lines.
std::vector<std::string> paragraphs(const std::string& text) {
  // Lines are gathered in `current` until a blank one closes the paragraph, and single line breaks
  // inside a paragraph are kept: "a\nb\n\n\nc" gives "a\nb" and "c". Text with nothing but blank
  // lines gives an empty list.
  std::vector<std::string> out;
  std::string current;
  size_t pos = 0;
  // The bound includes the end of the text, so text ending in a line break yields one last empty
  // line. After a final line without a break, `pos` becomes size + 1 and the loop ends.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) {
      // Several blank lines in a row push nothing more, because `current` is already empty. The
      // `clear` is needed after the move, which leaves the string in an unspecified state.
      if (!current.empty()) out.push_back(std::move(current));
      current.clear();
    } else {
      current += current.empty() ? line : "\n" + line;
    }
    pos = end + 1;
  }
  if (!current.empty()) out.push_back(std::move(current));
  return out;
}

}  // namespace

// The notices file stands alone when it is there: the font licences are looked for only without
// it, and just those that exist are listed.
std::vector<std::string> CornerOverlay::noticesPaths(const pk::Assets& assets) {
  if (assets.exists(kNotices)) return {kNotices};
  std::vector<std::string> licences;
  for (const char* rel : {"fonts/OFL-Nunito.txt", "fonts/OFL-Fredoka.txt"}) {
    if (assets.exists(rel)) licences.push_back(rel);
  }
  return licences;
}

void CornerOverlay::create(pk::Group& view) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  closing_ = false;
  selected_ = app().children().current();
  background_ = d.newRect(view, static_cast<float>(gl.ANCHO / 2), static_cast<float>(gl.ALTO / 2),
                          static_cast<float>(1.3 * gl.ANCHOt), static_cast<float>(gl.ALTOt));
  background_->setFillColor(1.0f, 0.88f, 0.93f);
  background_->name = "corner";
  // The corner is a grown-up's screen: a stray touch does nothing, the close button closes.
  background_->touchListener = [](pk::TouchEvent&) { return true; };
  // Everything that depends on the chosen child goes into this group, so `build` can clear and
  // refill it while the background stays. The confirmation and the credits page hang from the view
  // instead and outlast a rebuild.
  content_ = d.newGroup(view);
  build();
}

// The whole content is made again from the store each time, so a handler only has to change the
// store or `selected_` and ask for a rebuild.
void CornerOverlay::build() {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  const CornerTexts& t = cornerTexts(gl.IDIOMA);
  content_->clear();
  // The chosen child may have been removed since the last build. This comes before the three
  // builders, which all read `selected_`.
  if (!app().children().find(selected_)) selected_ = app().children().current();

  auto title =
      d.newEmbossedText(content_, t.title, static_cast<float>(gl.ANCHO / 2), 48, gl.mfont, 44);
  title->setColor(kInk);
  auto panel = d.newRoundedRect(content_, 555, 405, 770, 610, 36);
  panel->setFillColor(1, 1, 1, 0.55f);

  buildChildren(*content_);
  buildControls(*content_);
  buildProgress(*content_);

  auto close = d.newImageButton(content_, "backx.png", "backx.png");
  close->name = "close";
  // On a narrow screen the button moves in from 930 so that its right half still fits before the
  // edge.
  close->x = std::min(930.f, static_cast<float>(gl.RIGHT) - close->naturalWidth() / 2);
  close->y = 50;
  close->onRelease = [this](pk::TouchEvent&) { this->close(); };
}

void CornerOverlay::rebuildSoon() {
  // Never from inside the touch that asked for it: the listener being run is part of what goes.
  if (rebuildPending_) return;
  // Several requests before the timer fires end in one build. The flag drops before `build` runs,
  // so a request made from then on is scheduled again.
  rebuildPending_ = true;
  performWithDelay(1, [this] {
    rebuildPending_ = false;
    build();
  });
}

void CornerOverlay::buildChildren(pk::Group& layer) {
  pk::Display& d = engine().display();
  ChildrenStore& kids = app().children();
  float y = kFirstChildY;
  for (const Child& c : kids.children()) {
    if (c.slot == selected_) {
      auto ring = d.newCircle(layer, kColumnX - 2, y - 3, 58);
      ring->setFillColor(1, 1, 1, 0.9f);
      ring->name = "selectedRing";
    }
    auto avatar = newChildAvatar(d, layer, c, kColumnX, y, kChildScale);
    // The handler outlives this loop and the store's list can change under it, so it keeps the
    // slot number and not a reference to the child.
    const int slot = c.slot;
    onTap(avatar, [this, slot] {
      selected_ = slot;
      rebuildSoon();
    });
    // After the loop `y` is the first free place in the column, where the add button goes: 386
    // with two children (150 + 2 * 118).
    y += kChildStep;
  }
  if (kids.count() < ChildrenStore::kMost) {
    auto add = d.newGroup(layer);
    add->name = "addChild";
    add->x = kColumnX;
    add->y = y;
    add->xScale = add->yScale = kChildScale;
    d.newImage(add, "children/add.png");
    onTap(add, [this] { addChild(); });
  }
}

void CornerOverlay::buildControls(pk::Group& layer) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  const CornerTexts& t = cornerTexts(gl.IDIOMA);
  ChildrenStore& kids = app().children();
  const Child* c = kids.find(selected_);
  if (!c) return;
  // The handlers below capture the slot and look the child up again when tapped, because `c` may
  // no longer be valid by then.
  const int slot = c->slot;

  auto avatar = newChildAvatar(d, layer, *c, 240, kControlsY + 10, 0.68f);
  avatar->name = "selectedAvatar";
  onTap(avatar, [this, slot] {
    app().children().nextAnimal(slot);
    rebuildSoon();
  });

  auto little =
      control(d, layer, "littleOnes", "children/littleones.png", t.littleOnes, 372, gl.mfont);
  auto sw = d.newGroup(little);
  sw->x = 34;
  sw->y = 30;
  sw->xScale = sw->yScale = 0.35f;
  d.newImage(sw, "menus/won.png");
  auto off = d.newImage(sw, "menus/woff.png");
  // The "off" picture shares its place with the "on" one and is shown only while the setting is
  // off.
  off->visible = !c->littleOnes;
  onTap(little, [this, slot] {
    if (g().SoundOn) engine().audio().play(g().SoundBoton);
    const Child* now = app().children().find(slot);
    // The new value is the opposite of what the store holds at the tap, not of what was drawn. If
    // the child is not found, the setting counts as off and true is passed.
    app().children().setLittleOnes(slot, !(now && now->littleOnes));
    rebuildSoon();
  });

  auto play = control(d, layer, "playTime", "children/playtime.png",
                      playTimeLabel(gl.IDIOMA, c->playTime), 492, gl.mfont);
  onTap(play, [this, slot] {
    if (g().SoundOn) engine().audio().play(g().SoundBoton);
    const Child* now = app().children().find(slot);
    // The next step follows from the limit stored now, and a child who is not found counts as
    // having none (0).
    app().children().setPlayTime(slot, ChildrenStore::nextPlayTime(now ? now->playTime : 0));
    rebuildSoon();
  });

  auto afresh = control(d, layer, "startAfresh", "children/afresh.png", t.afresh, 612, gl.mfont);
  onTap(afresh, [this, slot] {
    // The order is gate, question, change: nothing is touched until the gate has been passed and
    // the question answered with yes.
    app().gate().ask([this, slot] {
      askToConfirm(cornerTexts(g().IDIOMA).sureAfresh, [this, slot] {
        app().children().startAfresh(slot, engine().clock().dayOfMonth());
        // Only a reset of the child who is playing concerns the running game. `useChild` comes
        // after the reset so that it takes up the child as reset, not as before.
        if (slot == app().children().current()) app().useChild(slot);
        rebuildSoon();
      });
    });
  });

  // With a single child there is no remove control, so the last one cannot be removed from here.
  if (kids.several()) {
    auto remove = control(d, layer, "removeChild", "children/remove.png", t.remove, 732, gl.mfont);
    onTap(remove, [this, slot] {
      app().gate().ask([this, slot] {
        askToConfirm(cornerTexts(g().IDIOMA).sureRemove, [this, slot] {
          // Read before the removal, since `current()` may name another child afterwards.
          const bool wasCurrent = slot == app().children().current();
          // The game changes child only if the removal succeeded and it was the player who went;
          // `current()` is then asked again for the new player. The selection returns to the
          // current child even when the removal failed.
          if (app().children().remove(slot, engine().clock().dayOfMonth()) && wasCurrent) {
            app().useChild(app().children().current());
          }
          selected_ = app().children().current();
          rebuildSoon();
        });
      });
    });
  }

  auto credits = control(d, layer, "credits", "children/credits.png", t.credits, 862, gl.mfont);
  onTap(credits, [this] { openCredits(); });
}

void CornerOverlay::buildProgress(pk::Group& layer) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  pk::PreferenceStore& store = engine().store();
  const std::string category = ChildrenStore::categoryOf(selected_);
  const int tiles = app().games().tileCount();
  const std::vector<int> hearts = Progress::heartsByTile(store, category, tiles);
  int cell = 0;
  for (int tile = 1; tile <= tiles; ++tile, ++cell) {
    const GameInfo* game = app().games().byTile(tile);
    // `continue` still advances `cell`, so a tile without a game leaves a gap and the others keep
    // their places.
    if (game == nullptr) continue;
    // Cells fill five to a row. Tile 8 is cell 7, column 2 of row 1 counting from 0, which gives x
    // = 262 + 2 * 150 = 562 and y = 340 + 118 = 458.
    const float x = kGridX + static_cast<float>(cell % kGridColumns) * kCellW;
    const float y = kGridY + static_cast<float>(cell / kGridColumns) * kCellH;
    auto group = d.newGroup(layer);
    group->name = "progress" + std::to_string(tile);
    group->x = x;
    group->y = y;
    auto icon = d.newImage(group, game->icon);
    // Sizes are held to at least 1, so a picture that reports no size does not cause a division by
    // zero. The smaller ratio then fits the icon into 70 by 56: one of 140 by 140 is scaled by 0.4
    // to 56 by 56.
    const float w = std::max(1.f, icon->naturalWidth()), h = std::max(1.f, icon->naturalHeight());
    icon->xScale = icon->yScale = std::min(70 / w, 56 / h);
    icon->y = -26;
    // Levels done as dots: pink for done, pale for still to do (ten a row).
    const int done = Progress::levelsDone(store, category, *game);
    // A VALORES game shows all its levels, 20 when its count is unknown: 5 done of 12 gives 5 pink
    // dots and 7 pale. Other games show only the levels done, so they have no pale dots.
    const int levels = game->levelList.rfind("VALORES", 0) == 0
                           ? std::max(1, game->levelCount > 0 ? game->levelCount : 20)
                           : std::min(done, 20);
    // At most 20 dots are drawn, in two rows centred on the icon. Dot 13 is the fourth of the
    // second row: x = (3 - 4.5) * 10 = -15, y = 24.
    for (int i = 0; i < std::min(levels, 20); ++i) {
      auto dot = d.newCircle(group, (static_cast<float>(i % 10) - 4.5f) * kDotStep,
                             14 + static_cast<float>(i / 10) * kDotStep, kDot);
      if (i < done) {
        dot->setFillColor(gl.CROSA.r, gl.CROSA.g, gl.CROSA.b);
      } else {
        dot->setFillColor(0.85f, 0.78f, 0.82f);
      }
    }
    // Hearts earned in the game: the heart picture with the count.
    auto heart = d.newImage(group, "images/corazons.png");
    const float hw = std::max(1.f, heart->naturalWidth());
    heart->xScale = heart->yScale = 22 / hw;
    heart->x = -22;
    heart->y = 42;
    auto count = d.newText(group, std::to_string(hearts[static_cast<size_t>(tile - 1)]), 10, 42,
                           gl.mfont, 20);
    // Anchored at its left edge, the number grows to the right, away from the heart.
    count->anchorX = 0;
    count->setColor(kDark);
  }
}

void CornerOverlay::addChild() {
  Globals& gl = g();
  if (gl.SoundOn) engine().audio().play(gl.SoundBoton);
  // The new child starts with the sound, music and language in use now. When the store gives no
  // slot, the selection stays as it was.
  const std::optional<int> slot =
      app().children().addChild({gl.SoundOn, gl.MusicOn, gl.IDIOMA}, engine().clock().dayOfMonth());
  if (slot) selected_ = *slot;
  rebuildSoon();
}

void CornerOverlay::askToConfirm(const std::string& question, std::function<void()> onYes) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  // An earlier question is taken down first, so at most one is open and `confirm_` always refers
  // to it.
  closeConfirm();
  confirm_ = d.newGroup(view());
  confirm_->name = "confirm";
  auto shade =
      d.newRect(confirm_, static_cast<float>(gl.ANCHO / 2), static_cast<float>(gl.ALTO / 2),
                static_cast<float>(1.3 * gl.ANCHOt), static_cast<float>(gl.ALTOt));
  shade->setFillColor(0.3f, 0.15f, 0.25f, 0.55f);
  shade->touchListener = [](pk::TouchEvent&) { return true; };
  auto panel = d.newRoundedRect(confirm_, 480, 360, 620, 340, 40);
  panel->setFillColor(1, 1, 1);
  auto text = d.newText(confirm_, question, 480, 290, gl.mfont, 32, 540, pk::TextAlign::Center);
  text->setColor(kDark);
  struct Choice {
    const char* name;
    const char* picture;
    float x;
    bool yes;
  };
  // Both buttons share this one function. The delayed call below holds it too, so it is still
  // alive after `closeConfirm` has removed the buttons and their listeners.
  auto yes = std::make_shared<std::function<void()>>(std::move(onYes));
  for (const Choice& c : {Choice{"confirmYes", "children/yes.png", 380, true},
                          Choice{"confirmNo", "children/no.png", 580, false}}) {
    auto b = d.newGroup(confirm_);
    b->name = c.name;
    b->x = c.x;
    b->y = 430;
    d.newImage(b, c.picture);
    const bool isYes = c.yes;
    onTap(b, [this, isYes, yes] {
      // Closed after this frame, so the touch that answers is not cut off from under itself.
      performWithDelay(1, [this, isYes, yes] {
        // The question closes before the action runs, so the action finds `confirm_` empty and
        // could ask another. "No" closes it and does nothing more.
        closeConfirm();
        if (isYes) (*yes)();
      });
    });
  }
}

void CornerOverlay::closeConfirm() {
  if (!confirm_) return;
  confirm_->removeSelf();
  confirm_.reset();
}

void CornerOverlay::openCredits() {
  pk::Engine& e = engine();
  pk::Display& d = e.display();
  const Globals& gl = g();
  // A second tap while the page is open must not build another, as the handle to the first would
  // be lost and the page could not be closed.
  if (credits_) return;
  credits_ = d.newGroup(view());
  credits_->name = "creditsPage";
  auto page = d.newRect(credits_, static_cast<float>(gl.ANCHO / 2), static_cast<float>(gl.ALTO / 2),
                        static_cast<float>(1.3 * gl.ANCHOt), static_cast<float>(gl.ALTOt));
  page->setFillColor(1.0f, 0.97f, 0.90f);
  page->touchListener = [](pk::TouchEvent&) { return true; };
  auto title = d.newEmbossedText(credits_, cornerTexts(gl.IDIOMA).credits,
                                 static_cast<float>(gl.ANCHO / 2), 48, gl.mfont, 40);
  title->setColor(kInk);

  std::string text;
  // A file that exists but cannot be read still adds its name, so the fallback text appears only
  // when no path was found at all.
  for (const std::string& rel : noticesPaths(e.assets())) {
    // Each file under its own name, so a reader knows which licence is whose.
    text += (text.empty() ? "" : "\n\n") + rel + "\n\n" +
            pk::readWholeFile(e.assets().resolve(rel)).value_or("");
    e.console().print("credits: " + rel);
  }
  if (text.empty()) e.console().print("credits: no notices in the data");
  if (text.empty()) text = cornerTexts(gl.IDIOMA).noNotices;

  auto scroll =
      d.newScrollView(credits_, static_cast<float>(gl.ANCHO / 2), 400, kNoticeWidth + 40, 580);
  scroll->name = "notices";
  // Each paragraph is placed by the measured height of those before it, with 12 between them.
  // Heights of 40 and 60 put the texts at 10 and 62 and leave `y` at 134, for a scroll height of
  // 144.
  float y = 10;
  for (const std::string& para : paragraphs(text)) {
    auto t = d.newText(scroll.get(), para, 20, y, "bradbunr", kNoticeSize, kNoticeWidth);
    t->anchorX = 0;
    t->anchorY = 0;
    t->setColor(kDark);
    y += t->naturalHeight() + 12;
  }
  scroll->setScrollHeight(y + 10);

  auto close = d.newImageButton(credits_, "backx.png", "backx.png");
  close->name = "creditsClose";
  close->x = std::min(930.f, static_cast<float>(gl.RIGHT) - close->naturalWidth() / 2);
  close->y = 50;
  // Closing waits for the timer because it removes the page, and with it the button whose release
  // is being handled.
  close->onRelease = [this](pk::TouchEvent&) { performWithDelay(1, [this] { closeCredits(); }); };
}

void CornerOverlay::closeCredits() {
  if (!credits_) return;
  credits_->removeSelf();
  credits_.reset();
}

void CornerOverlay::hide(pk::ScenePhase phase) {
  // The gate's answers capture `this`, so an open gate is cancelled before the overlay goes;
  // otherwise a late answer could act on a scene that is gone.
  if (phase == pk::ScenePhase::Will) app().gate().cancel();
}

void CornerOverlay::close() {
  if (closing_) return;
  // Set before the fade starts, so another tap during its 200 ms does not refresh the menu and
  // hide the overlay twice. `create` clears it for the next opening.
  closing_ = true;
  // The menu beneath shows the balance and the avatar of whoever plays now.
  parent().call("ActuaMarcador");
  scenes().hideOverlay(pk::SceneEffect::Fade, kCloseMs);
}

}  // namespace pimka
