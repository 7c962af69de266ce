// The two shops through the real scenes: buying a dress with the starting hearts, too few
// hearts, an owned choice saved at once, the bags tab at every opening, closing without a
// change, an object bought that falls in beside Pimka, slides that scroll and never buy, and
// the order of the two saves of a purchase.
#include <algorithm>

#include "engine/display/embossed_text.hpp"
#include "frame/heart_counter.hpp"
#include "room_fixture.hpp"

namespace pimka::testing {
namespace {

// The index of the first of `a` and then `b` among the console lines since start, -1 if absent.
int lineIndex(pk::Console& console, const std::string& line, int from = 0) {
  const auto& all = console.all();
  for (int i = from; i < static_cast<int>(all.size()); ++i)
    if (all[static_cast<size_t>(i)] == line) return i;
  return -1;
}

TEST_F(RoomTest, BuyingADressTakesItsPriceSavesBothRecordsAndDressesHerAnew) {
  openRoom();
  untilCharacter();
  ClothesShop& shop = openClothes();
  ASSERT_EQ(overlayName(), "tiendavest");
  ASSERT_EQ(&shop, overlayAs<ClothesShop>());
  EXPECT_EQ(shop.category(), 1);
  EXPECT_EQ(shop.counter()->value(), 1000);
  tapOn(*shop.tab(2));
  EXPECT_EQ(shop.category(), 2);
  EXPECT_FLOAT_EQ(shop.tab(2)->alpha, 1);
  EXPECT_FLOAT_EQ(shop.tab(1)->alpha, 0.01f);
  advance(1500);
  const int saves = static_cast<int>(engine().console().all().size());
  tapOn(*shop.item(3));
  EXPECT_EQ(lines("object 3 was touched"), 1);
  EXPECT_EQ(lines("precio 150"), 1);
  EXPECT_EQ(plays("mp3/boton2.mp3"), 1);
  EXPECT_EQ(shop.counter()->value(), 850);
  // The wardrobe record is saved before the profile: a run cut between the two keeps the
  // dress and the hearts, never loses the hearts without the dress.
  const int compras = lineIndex(engine().console(), "saving Compras App", saves);
  const int prefs = lineIndex(engine().console(), "saving Preferencias App", saves);
  ASSERT_GE(compras, 0);
  ASSERT_GE(prefs, 0);
  EXPECT_LT(compras, prefs);
  untilClosed();
  EXPECT_EQ(storedBalance(), 850);
  EXPECT_EQ(storedCompras().at("Vestidos").at(2), 0);
  EXPECT_EQ(storedCompras().at("Vestido"), 3);
  EXPECT_EQ(g().numMonedas, 850);
  // The room rebuilt her in the new dress.
  advance(2000);
  EXPECT_TRUE(wears("zp/images/vestido3.png"));
  EXPECT_TRUE(wears("zp/images/vestidomanga3.png"));
  EXPECT_FALSE(wears("zp/images/vestido1.png"));
  EXPECT_EQ(lines("Vestido 3"), 1);
  // The next run finds both records as they were left.
  stop();
  start();
  EXPECT_EQ(app().wallet().balance(), 850);
  EXPECT_EQ(comprasInt("Vestido"), 3);
}

TEST_F(RoomTest, ABalanceExactlyThePriceBuysAndShowsZero) {
  openRoom();
  app().records().setSettingsField(g().TablaSettings, "numMonedas", 150);
  app().SalvaPrefs();
  ClothesShop& shop = openClothes();
  ASSERT_NE(shop.counter()->text().textContent(), nullptr);
  EXPECT_EQ(*shop.counter()->text().textContent(), "00150");
  tapOn(*shop.tab(3));
  advance(1500);
  tapOn(*shop.item(1));  // shoe 1 costs 150
  EXPECT_EQ(*shop.counter()->text().textContent(), "00000");
  untilClosed();
  EXPECT_EQ(storedBalance(), 0);
  EXPECT_EQ(storedCompras().at("Zapato"), 1);
}

TEST_F(RoomTest, TooFewHeartsChangeNothing) {
  openRoom();
  app().records().setSettingsField(g().TablaSettings, "numMonedas", 100);
  app().SalvaPrefs();
  ClothesShop& shop = openClothes();
  const auto before = storedCompras();
  tapOn(*shop.item(2));  // bag 2: 150
  EXPECT_EQ(plays("mp3/wrong4.mp3"), 1);
  advance(1000);
  EXPECT_EQ(overlayName(), "tiendavest");
  EXPECT_FALSE(shop.changed());
  EXPECT_EQ(storedBalance(), 100);
  EXPECT_EQ(storedCompras(), before);
  // The shop still takes a choice: bag 1 (none) is free.
  tapOn(*shop.item(1));
  EXPECT_TRUE(shop.changed());
}

TEST_F(RoomTest, AnOwnedChoiceIsWornAndSavedAtOnce) {
  openRoom(kSixteenByNine, [](Records& rec, nlohmann::json& t) {
    rec.setComprasListEntry(t, "Bolsos", 7, 0);
    rec.setComprasField(t, "Bolso", 7);
  });
  untilCharacter();
  EXPECT_TRUE(wears("zp/images/bolso7.png"));
  ClothesShop& shop = openClothes();
  EXPECT_EQ(shop.item(7)->numChildren(), 1);  // owned: no price tag
  tapOn(*shop.item(1));                       // bag 1: take the bag off
  EXPECT_EQ(plays("mp3/coloca5.mp3"), 1);
  EXPECT_EQ(storedCompras().at("Bolso"), 0);  // saved before the shop has even closed
  EXPECT_EQ(storedBalance(), 1000);
  untilClosed();
  advance(2000);
  EXPECT_TRUE(wears("zp/images/bolso0.png"));
}

TEST_F(RoomTest, EveryOpeningStartsOnBagsAndClosingChangesNothing) {
  openRoom();
  untilCharacter();
  ClothesShop& shop = openClothes();
  // A fresh profile: item 1 of bags has no tag, shoe 1 has one.
  EXPECT_EQ(shop.item(1)->numChildren(), 1);
  tapOn(*shop.tab(3));
  EXPECT_EQ(shop.item(1)->numChildren(), 3);  // picture, tag, price
  const auto before = storedCompras();
  const int builds = lines("Vestido 1");
  tapOn(*shop.closeButton());
  untilClosed();
  advance(1500);
  EXPECT_EQ(lines("Vestido 1"), builds);  // the room was not rebuilt
  EXPECT_EQ(storedCompras(), before);
  ClothesShop& again = openClothes();
  EXPECT_EQ(again.category(), 1);
  EXPECT_FLOAT_EQ(again.tab(1)->alpha, 1);
}

TEST_F(RoomTest, AVerticalSlideFromAnItemScrollsAndBuysNothing) {
  openRoom();
  ClothesShop& shop = openClothes();
  tapOn(*shop.tab(4));  // 49 bows: a long list
  advance(1500);
  const pk::Vec2 c = centreOf(*shop.item(6));
  drag(c.x, c.y, c.x, c.y - 200, 300);
  advance(100);
  EXPECT_LT(shop.list()->contentPosition().y, -50);
  EXPECT_FALSE(shop.changed());
  EXPECT_EQ(overlayName(), "tiendavest");
  EXPECT_EQ(storedBalance(), 1000);
  // A tap that stops the gliding list only stops it.
  drag(c.x, c.y + 100, c.x, c.y - 250, 120);
  ASSERT_TRUE(shop.list()->isScrolling());
  tap(c.x, c.y);
  EXPECT_FALSE(shop.changed());
  EXPECT_EQ(storedBalance(), 1000);
}

TEST_F(RoomTest, ATapWhileTheShopGlidesInChooses) {
  openRoom();
  tapOn(*room()->objectsButton());
  untilOverlay("tiendaobjs");
  auto& shop = *overlayAs<ObjectsShop>();
  advance(300);  // the list is still gliding down into place
  ASSERT_TRUE(shop.list()->isScrolling());
  tapOn(*shop.item(2));
  EXPECT_EQ(g().nObjeto, 2);
  untilClosed();
  EXPECT_EQ(storedBalance(), 850);
}

TEST_F(RoomTest, SlidingOntoAnItemDoesNotBuyIt) {
  openRoom();
  ClothesShop& shop = openClothes();
  const pk::Vec2 a = centreOf(*shop.item(2)), b = centreOf(*shop.item(3));
  // Sideways from bag 2 onto bag 3 (the list does not scroll sideways) and lift.
  drag(a.x, a.y, b.x, b.y, 300);
  EXPECT_FALSE(shop.changed());
  EXPECT_EQ(storedBalance(), 1000);
  EXPECT_EQ(plays("mp3/boton2.mp3"), 0);
}

TEST_F(RoomTest, ABoughtObjectFallsInBesideHerAndLaterLiesWhereItIsStored) {
  RoomScene& r = openRoom();
  untilCharacter();
  ObjectsShop& shop = openObjects();
  // A fresh profile: every object has its price tag, 150 for the first four, 380 for the last.
  for (int i = 1; i <= 96; ++i) ASSERT_EQ(shop.item(i)->numChildren(), 3) << i;
  tapOn(*shop.item(1));
  EXPECT_EQ(lines("precio 150"), 1);
  EXPECT_EQ(g().nObjeto, 1);
  untilClosed();
  EXPECT_EQ(storedBalance(), 850);
  EXPECT_EQ(storedCompras().at("Objetos").at(0), 0);
  EXPECT_EQ(g().nObjeto, 0);  // used once by the rebuild
  advance(1600);              // it has landed
  pk::Image* teddy = r.object(1);
  ASSERT_NE(teddy, nullptr);
  const float p = RoomScene::characterX(r.scroll()->contentPosition().x);
  EXPECT_NEAR(teddy->x, p < 1070 ? p - 450 : p + 150, 1);
  EXPECT_NEAR(teddy->y, 600, 0.5);
  EXPECT_GE(plays("mp3/toys1.mp3") + plays("mp3/toys2.mp3") + plays("mp3/toys3.mp3"), 1);
  // Where it landed is its place from now on: stored at once, and the next rebuild keeps it.
  EXPECT_NEAR(storedCompras().at("ObjetosX").at(0).get<double>(), teddy->x, 0.01);
  EXPECT_NEAR(storedCompras().at("ObjetosY").at(0).get<double>(), teddy->y, 0.01);
  const float x = teddy->x, y = teddy->y;
  r.actualiza();
  EXPECT_NEAR(r.object(1)->x, x, 0.01);
  EXPECT_NEAR(r.object(1)->y, y, 0.01);
}

// Objects bought one after another once all fell on the creation place (800, 600), in a pile;
// each now lands on a place of its own near her, on screen and clear of the others.
TEST_F(RoomTest, ObjectsBoughtOneAfterAnotherEachLandOnAFreePlaceNearHer) {
  // Four on a 16:9 screen, then four more on 4:3 on the same device, among the first four
  // (the first two rows of the shop, on screen without scrolling its list).
  const Screen screens[] = {kSixteenByNine, kFourByThree};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(screens[k].name);
    RoomScene& r = openRoom(screens[k], [this](Records& rec, nlohmann::json&) {
      rec.setSettingsField(g().TablaSettings, "numMonedas", 5000);
      app().SalvaPrefs();
    });
    untilCharacter();
    const int first = 1 + 4 * k, last = 4 * (k + 1);
    for (int i = first; i <= last; ++i) {
      ObjectsShop& shop = openObjects();
      tapOn(*shop.item(i));
      untilClosed();
      advance(1600);
    }
    const float s = r.scroll()->contentPosition().x;
    const float p = RoomScene::characterX(s);
    const auto stored = storedCompras();
    for (int i = first; i <= last; ++i) {
      pk::Image* a = r.object(i);
      ASSERT_NE(a, nullptr) << i;
      EXPECT_NEAR(stored.at("ObjetosX").at(i - 1).get<double>(), a->x, 0.01) << i;
      EXPECT_NEAR(stored.at("ObjetosY").at(i - 1).get<double>(), a->y, 0.01) << i;
      // On screen as the room is scrolled now, and near her (within a screen's width).
      EXPECT_GE(a->x - a->naturalWidth() / 2, -s - 0.5f) << i;
      EXPECT_LE(a->x + a->naturalWidth() / 2, -s + g().ANCHOt + 0.5f) << i;
      EXPECT_LT(std::fabs(a->x - p), g().ANCHOt) << i;
      for (int j = 1; j < i; ++j) {
        pk::Image* b = r.object(j);
        ASSERT_NE(b, nullptr) << j;
        const bool apart = std::fabs(a->x - b->x) >= (a->naturalWidth() + b->naturalWidth()) / 2 ||
                           std::fabs(a->y - b->y) >= (a->naturalHeight() + b->naturalHeight()) / 2;
        EXPECT_TRUE(apart) << i << " lies on " << j;
      }
    }
    stop();
  }
}

TEST_F(RoomTest, ChoosingAnOwnedObjectBringsItWithoutChangingTheRecord) {
  RoomScene& r = openRoom(kSixteenByNine, [](Records& rec, nlohmann::json& t) {
    rec.setComprasListEntry(t, "Objetos", 9, 0);
  });
  ObjectsShop& shop = openObjects();
  EXPECT_EQ(shop.item(9)->numChildren(), 1);
  const auto before = storedCompras();
  tapOn(*shop.item(9));
  EXPECT_EQ(plays("mp3/coloca5.mp3"), 1);
  untilClosed();
  EXPECT_EQ(storedCompras(), before);
  EXPECT_EQ(storedBalance(), 1000);
  advance(100);
  const float p = RoomScene::characterX(r.scroll()->contentPosition().x);
  advance(1600);
  EXPECT_NEAR(r.object(9)->x, p < 1070 ? p - 450 : p + 150, 2);
}

TEST_F(RoomTest, ClosingTheObjectsShopLeavesTheRoomAlone) {
  openRoom();
  untilCharacter();
  ObjectsShop& shop = openObjects();
  const int builds = lines("Vestido 1");
  tapOn(*shop.closeButton());
  untilClosed();
  advance(1500);
  EXPECT_EQ(g().nObjeto, 0);
  EXPECT_EQ(lines("Vestido 1"), builds);
}

TEST_F(RoomTest, OnlyTheFirstChoiceCounts) {
  openRoom();
  ObjectsShop& shop = openObjects();
  tapOn(*shop.item(1));
  tapOn(*shop.item(2));  // during the first one's pop
  untilClosed();
  EXPECT_EQ(storedBalance(), 850);
  EXPECT_NE(storedCompras().at("Objetos").at(1), 0);
}

TEST_F(RoomTest, ClosingAShopSparesTheRoomsOwnTransitions) {
  RoomScene& r = openRoom(kSixteenByNine, [](Records& rec, nlohmann::json& t) {
    rec.setComprasListEntry(t, "Objetos", 90, 0);
  });
  ObjectsShop& shop = openObjects();
  tapOn(*shop.closeButton());
  untilClosed();
  // Object 90 pops 2700 ms after the rebuild; the shop's closing did not stop that.
  EXPECT_GT(engine().tweens().countOf(r.object(90)), 0);
}

}  // namespace
}  // namespace pimka::testing
