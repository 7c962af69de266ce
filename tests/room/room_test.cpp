// The room as a child meets it: a fresh profile's room, the worn-none rule, the scroll limits
// on every screen shape, objects dragged to places that outlast a restart, touching Pimka, and
// the faults mended on the way (a stale frame time, a doubled character, an object that flies
// in on every visit, an object touched while it pops).
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/display/scroll_view.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "room_fixture.hpp"

namespace pimka::testing {
namespace {

TEST_F(RoomTest, FreshProfileFreesTheFirstItemsAndDressesHerInHerEverydayThings) {
  RoomScene& r = openRoom();
  // Item 1 of bags, dresses, bows, hats and glasses is free and stored so; shoe 1 still costs.
  const auto stored = storedCompras();
  for (const char* list : {"Bolsos", "Vestidos", "Lazos", "Sombreros", "Gafas"})
    EXPECT_EQ(stored.at(list).at(0), 0) << list;
  EXPECT_EQ(stored.at("Zapatos").at(0), 150);
  // No object is owned, so none shows.
  for (int i = 1; i <= 96; ++i) EXPECT_EQ(r.object(i), nullptr) << i;
  EXPECT_GE(lines("intro"), 1);
  untilCharacter();
  for (const char* line : {"Vestido 1", "Lazo 1", "Bolso 0", "Gafa 0", "Zapato 0", "Sombrero 0",
                           ">>>> vestido", ">>>> lazo", ">>>> mano_i"})
    EXPECT_EQ(lines(line), 1) << line;
  for (const char* path :
       {"zp/images/vestido1.png", "zp/images/lazo1.png", "zp/images/bolso0.png",
        "zp/images/zapato0.png", "zp/images/gafa0.png", "zp/images/sombrero0.png",
        "zp/images/vestidomanga1.png", "zp/images/cabeza.png"})
    EXPECT_TRUE(wears(path)) << path;
  EXPECT_FALSE(r.character()->empty());
  // She stands on the floor, drifted by the parallax.
  EXPECT_NEAR(r.character()->group()->y, 705, 0.5);
  EXPECT_NEAR(r.character()->group()->x, RoomScene::characterX(r.scroll()->contentPosition().x),
              0.5);
}

TEST_F(RoomTest, WithSoundOffTheRoomAndItsShopsAreSilent) {
  start();
  untilShown("intro");
  g().SoundOn = false;
  advance(1500);
  // What the menu played while sound was on does not count.
  const char* const kSounds[] = {"mp3/pop3.mp3",  "mp3/boton1.mp3", "mp3/boton2.mp3",
                                 "mp3/toys1.mp3", "mp3/toys2.mp3",  "mp3/toys3.mp3"};
  std::map<std::string, int> before;
  for (const char* s : kSounds) before[s] = plays(s);
  tapOn(*sceneAs<MenuScene>("intro")->roomButton());
  untilShown("room");
  untilCharacter();
  ObjectsShop& shop = openObjects();
  tapOn(*shop.item(1));
  untilClosed();
  advance(2000);
  for (const char* s : kSounds) EXPECT_EQ(plays(s), before[s]) << s;
  EXPECT_EQ(storedBalance(), 850);  // silence changes nothing else
}

TEST_F(RoomTest, WornNoneOfBagsHatsAndGlassesIsStoredAsZeroButShoeOneStays) {
  openRoom(kSixteenByNine, [](Records& rec, nlohmann::json& t) {
    for (const char* worn : {"Bolso", "Sombrero", "Gafa", "Zapato", "Otro"})
      rec.setComprasField(t, worn, 1);
  });
  const auto stored = storedCompras();
  EXPECT_EQ(stored.at("Bolso"), 0);
  EXPECT_EQ(stored.at("Sombrero"), 0);
  EXPECT_EQ(stored.at("Gafa"), 0);
  EXPECT_EQ(stored.at("Otro"), 0);
  EXPECT_EQ(stored.at("Zapato"), 1);
  untilCharacter();
  EXPECT_TRUE(wears("zp/images/zapato1.png"));
  EXPECT_TRUE(wears("zp/images/bolso0.png"));
}

class RoomScroll : public RoomTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(RoomScroll, RoomScrollsBetweenItsTwoEndsOnly) {
  RoomScene& r = openRoom(GetParam());
  untilCharacter();
  const float limit = r.scrollLimit();
  EXPECT_NEAR(limit, -1090 - 2 * g().LEFT, 0.01);
  // The room picture's right edge meets the screen's right edge at the limit.
  EXPECT_NEAR(2050 + limit, g().ANCHOt, 1.0);
  const float y = 300;
  // Flick far to the right end, then far back to the left end.
  for (int k = 0; k < 4; ++k)
    drag(static_cast<float>(g().RIGHT - 20), y, static_cast<float>(g().LEFT + 20), y, 150);
  advance(1500);
  EXPECT_NEAR(r.scroll()->contentPosition().x, limit, 1.0);
  const float p = r.character()->group()->x;
  EXPECT_NEAR(p, RoomScene::characterX(limit), 1.0);
  for (int k = 0; k < 4; ++k)
    drag(static_cast<float>(g().LEFT + 20), y, static_cast<float>(g().RIGHT - 20), y, 150);
  advance(1500);
  EXPECT_NEAR(r.scroll()->contentPosition().x, 0, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Screens, RoomScroll,
                         ::testing::Values(kSixteenByNine, kFourByThree, kTwentyOneByNine));

TEST_F(RoomTest, EntryScrollsInAndTheFirstStepHasNoStaleTime) {
  RoomScene& r = openRoom();
  advance(800);
  EXPECT_NEAR(r.scroll()->contentPosition().x, -430, 1.0);
  untilCharacter();
  // Leave for a long while and come back: her animation does not jump by the time away.
  tapOn(*r.homeButton());
  untilShown("intro");
  advance(60000);
  advance(1500);
  tapOn(*sceneAs<MenuScene>("intro")->roomButton());
  ASSERT_TRUE(runUntil([&] { return room()->character() != nullptr; }, 3000));
  // Her first step ran in the frame she was built: the idle loop's one second, nothing more.
  EXPECT_FLOAT_EQ(room()->animation()->current()->time, 1.0f);
  frames(1);
  EXPECT_NEAR(room()->animation()->current()->time, 1.0f + 1.4f / 60, 1e-3f);
}

TEST_F(RoomTest, ANewRebuildCancelsAPendingCharacterBuild) {
  RoomScene& r = openRoom();
  untilCharacter();
  r.actualiza();
  advance(300);
  r.actualiza();
  EXPECT_TRUE(r.characterPending());
  advance(1000);
  int characters = 0;
  for (const auto& c : r.scroll()->content().children())
    if (c.get() == r.character()->group().get()) ++characters;
  EXPECT_EQ(characters, 1);
  // One skeleton group in the content: the picture, the objects holder and her.
  EXPECT_EQ(r.scroll()->content().numChildren(), 3);
  EXPECT_EQ(lines("Vestido 1"), 2);  // the entry's build and the last one, not the cancelled
}

TEST_F(RoomTest, DraggedObjectKeepsItsPlaceAcrossARestart) {
  RoomScene& r = openRoom(kSixteenByNine, [](Records& rec, nlohmann::json& t) {
    rec.setComprasListEntry(t, "Objetos", 5, 0);
  });
  advance(2500);  // its pop is over
  pk::Image* duck = r.object(5);
  ASSERT_NE(duck, nullptr);
  const pk::Vec2 c = centreOf(*duck);
  drag(c.x, c.y, c.x - 200, c.y - 150, 400);
  EXPECT_EQ(plays("mp3/click3.mp3"), 1);
  EXPECT_EQ(plays("mp3/click8.mp3"), 1);
  const double x = r.object(5)->x, y = r.object(5)->y;
  EXPECT_NEAR(x, 800 - 200, 1);
  EXPECT_NEAR(y, 600 - 150, 1);
  const auto stored = storedCompras();
  EXPECT_NEAR(stored.at("ObjetosX").at(4).get<double>(), x, 0.01);
  EXPECT_NEAR(stored.at("ObjetosY").at(4).get<double>(), y, 0.01);
  // A new run on the same device: the duck is where she left it.
  stop();
  RoomScene& again = openRoom();
  advance(2500);
  ASSERT_NE(again.object(5), nullptr);
  EXPECT_NEAR(again.object(5)->x, x, 0.01);
  EXPECT_NEAR(again.object(5)->y, y, 0.01);
}

// A place a child can reach: the centre inside the room picture and not under a button at
// the end of the room where that button stays.
void expectReachable(RoomScene& r, const pk::Image& img, const char* what) {
  EXPECT_GE(img.x, 0) << what;
  EXPECT_LE(img.x, 2050) << what;
  EXPECT_GE(img.y, 0) << what;
  EXPECT_LE(img.y, 720) << what;
  // Not under the home button with the room at its left end, nor under a shop button with
  // it at its right end: no scrolling brings an object out from there.
  const pk::Vec2 atLeftEnd{img.x + r.scroll()->x, img.y};
  const pk::Vec2 atRightEnd{img.x + r.scroll()->x + r.scrollLimit(), img.y};
  EXPECT_FALSE(r.homeButton()->contentBounds().contains(atLeftEnd)) << what;
  EXPECT_FALSE(r.clothesButton()->contentBounds().contains(atRightEnd)) << what;
  EXPECT_FALSE(r.objectsButton()->contentBounds().contains(atRightEnd)) << what;
}

TEST_F(RoomTest, ADropOutOfReachIsKeptWithinReachAndStoredThere) {
  for (const Screen& screen : {kSixteenByNine, kFourByThree, kTwentyOneByNine}) {
    SCOPED_TRACE(screen.name);
    RoomScene& r = openRoom(screen, [](Records& rec, nlohmann::json& t) {
      rec.setComprasListEntry(t, "Objetos", 5, 0);
      rec.setComprasListEntry(t, "ObjetosX", 5, 300);
      rec.setComprasListEntry(t, "ObjetosY", 5, 400);
    });
    advance(2500);
    r.scroll()->scrollToPosition(0.0f, std::nullopt);
    advance(100);
    // Down past the bottom edge (y 800 on a room 720 high), then into the corner under
    // the home button, where the room never scrolls it out.
    const pk::Vec2 drops[] = {{300, 800}, {20, 700}};
    for (const pk::Vec2 to : drops) {
      pk::Image* duck = r.object(5);
      ASSERT_NE(duck, nullptr);
      const pk::Vec2 c = centreOf(*duck);
      const pk::Vec2 canvasTo{to.x + r.scroll()->x + r.scroll()->contentPosition().x, to.y};
      drag(c.x, c.y, canvasTo.x, canvasTo.y, 400);
      advance(400);
      expectReachable(r, *duck, "after the drop");
      const auto stored = storedCompras();
      EXPECT_NEAR(stored.at("ObjetosX").at(4).get<double>(), duck->x, 0.01);
      EXPECT_NEAR(stored.at("ObjetosY").at(4).get<double>(), duck->y, 0.01);
    }
    stop();
  }
}

TEST_F(RoomTest, PlacesStoredOutOfReachAreShownWithinReach) {
  RoomScene& r = openRoom(kSixteenByNine, [](Records& rec, nlohmann::json& t) {
    const double places[][2] = {{800, 785}, {2500, 785}, {-300, -50}, {1000, 5000}};
    for (int k = 0; k < 4; ++k) {
      rec.setComprasListEntry(t, "Objetos", 10 + k, 0);
      rec.setComprasListEntry(t, "ObjetosX", 10 + k, places[k][0]);
      rec.setComprasListEntry(t, "ObjetosY", 10 + k, places[k][1]);
    }
  });
  advance(2500);
  for (int i = 10; i < 14; ++i) {
    ASSERT_NE(r.object(i), nullptr) << i;
    expectReachable(r, *r.object(i), "read back");
  }
  EXPECT_NEAR(r.object(10)->x, 800, 0.01);
  EXPECT_NEAR(r.object(10)->y, 720, 0.01);
  // Only shown there: the stored place changes when the child moves it.
  EXPECT_EQ(storedCompras().at("ObjetosY").at(9), 785);
}

TEST_F(RoomTest, TouchingAnObjectWhileItPopsKeepsItWhereItLies) {
  RoomScene& r = openRoom(kSixteenByNine, [](Records& rec, nlohmann::json& t) {
    rec.setComprasListEntry(t, "Objetos", 40, 0);
  });
  // Object 40 pops 1200 ms after the rebuild; touch it in the middle of its pop.
  advance(1500);
  pk::Image* img = r.object(40);
  ASSERT_NE(img, nullptr);
  const pk::Vec2 c = centreOf(*img);
  tap(c.x, c.y);
  advance(2000);
  EXPECT_FLOAT_EQ(img->xScale, 1);
  EXPECT_NEAR(storedCompras().at("ObjetosX").at(39).get<double>(), img->x, 0.01);
  EXPECT_NEAR(storedCompras().at("ObjetosY").at(39).get<double>(), img->y, 0.01);
}

TEST_F(RoomTest, ObjectsWithoutAPictureAreNeverShown) {
  RoomScene& r = openRoom(kSixteenByNine, [](Records& rec, nlohmann::json& t) {
    for (int i : {96, 97, 150, 200}) rec.setComprasListEntry(t, "Objetos", i, 0);
  });
  EXPECT_NE(r.object(96), nullptr);
  EXPECT_EQ(r.objectsLayer()->numChildren(), 1);
}

TEST_F(RoomTest, TouchingHerRestartsAJoyfulAnimationFromTheSetupPose) {
  RoomScene& r = openRoom();
  untilCharacter();
  advance(5000);
  EXPECT_LE(r.playbackSpeed(), RoomScene::kRestSpeed);
  const pk::Bounds b = r.character()->group()->contentBounds();
  tap((b.xMin + b.xMax) / 2, b.yMin + (b.yMax - b.yMin) * 0.3f);
  EXPECT_NEAR(r.playbackSpeed(), RoomScene::kStartSpeed * RoomScene::kSlowDown, 0.01);
  const auto* now = r.animation()->current();
  ASSERT_NE(now, nullptr);
  EXPECT_FALSE(now->loop);
  EXPECT_EQ(now->animation->name.substr(0, 2), "zp");
  EXPECT_EQ(r.animation()->queued(), 1u);
  advance(4000);  // the one-shot is over: back to the idle loop
  EXPECT_EQ(r.animation()->current()->animation->name, "zp4");
  // A slide that starts on her scrolls the room.
  const float s0 = r.scroll()->contentPosition().x;
  const pk::Bounds c = r.character()->group()->contentBounds();
  const float cx = (c.xMin + c.xMax) / 2, cy = c.yMin + (c.yMax - c.yMin) * 0.5f;
  drag(cx, cy, cx - 250, cy, 300);
  advance(500);
  EXPECT_LT(r.scroll()->contentPosition().x, s0 - 100);
}

TEST_F(RoomTest, ADamagedSkeletonFileGivesAnEmptyCharacterAndAConsoleLine) {
  // The asset tree seen through links, with its skeleton file cut short.
  namespace fs = std::filesystem;
  TempDir assets;
  const fs::path real = PIMKA_TEST_ASSET_DIR;
  for (const auto& e : fs::directory_iterator(real))
    if (e.path().filename() != "zp")
      fs::create_directory_symlink(e.path(), assets.file(e.path().filename().string()));
  fs::create_directory(assets.file("zp"));
  fs::create_directory_symlink(real / "zp/images", assets.file("zp/images"));
  const std::string json = readFile((real / "zp/zp.json").string());
  {
    std::ofstream out(assets.file("zp/zp.json"), std::ios::trunc);
    out << json.substr(0, json.size() / 3);
  }
  AppOptions o = options();
  o.assetDir = assets.path();
  start(o);
  untilShown("intro");
  engine().scenes().gotoScene("room");
  untilShown("room");
  ASSERT_TRUE(runUntil([&] { return room()->character() != nullptr; }, 2000));
  advance(2000);
  EXPECT_TRUE(room()->character()->empty());
  EXPECT_EQ(lines("skeleton zp/zp.json: the file is not valid JSON (damaged or cut short)"), 1);
  // The room goes on: objects, scrolling, the shops.
  tapOn(*room()->clothesButton());
  untilOverlay("tiendavest");
}

}  // namespace
}  // namespace pimka::testing
