// The asset root: images decoded once, placeholders for missing files with one console line
// each, safe paths, fonts through the font table with a fallback, and the text cache.
#include "engine/render/assets.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/console.hpp"
#include "engine/display/display.hpp"
#include "engine/render/image_data.hpp"
#include "engine/render/picture_files.hpp"

namespace pk {
namespace {

// Counts exact matches of the whole line over everything the console has kept, so a result of 1
// means reported once in the entire test.
int countLines(const Console& c, const std::string& line) {
  return static_cast<int>(std::count(c.all().begin(), c.all().end(), line));
}

// Each test gets its own asset folder, console and caches, so the decode and render counters start
// fresh. The member order matters: `assets_` is built from the folder and the console, and
// `display_` from `assets_`.
class AssetsTest : public ::testing::Test {
 protected:
  AssetsTest() : assets_(folder_.root(), console_), display_(assets_) { console_.setEcho(false); }
  testing::AssetFolder folder_;
  Console console_;
  Assets assets_;
  Display display_;
};

TEST_F(AssetsTest, AnImageIsDecodedOnceAndShared) {
  folder_.solid("images/a.png", 30, 20, {10, 20, 30, 255});
  auto i1 = display_.newImage(nullptr, "images/a.png");
  auto i2 = display_.newImage(nullptr, "images/a.png");
  EXPECT_EQ(assets_.imagesDecoded(), 1);
  // Compares pointers, not pixels: both objects must share one decoded picture.
  EXPECT_EQ(i1->data(), i2->data());
  EXPECT_EQ(i1->naturalWidth(), 30);
  EXPECT_EQ(i1->naturalHeight(), 20);
  EXPECT_FALSE(i1->isPlaceholder());
  EXPECT_EQ(*i1->imagePath(), "images/a.png");
  // The given size belongs to the display object only; the picture behind it is the cached one, so
  // the decode count stays at 1.
  auto r = display_.newImageRect(nullptr, "images/a.png", 90, 10);
  EXPECT_EQ(r->naturalWidth(), 90);
  EXPECT_EQ(assets_.imagesDecoded(), 1);
}

// Pictures nothing shows stay in the cache while they fit its budget, the least recently asked
// for going first; a picture still shown never goes, and one let go is decoded again.
TEST_F(AssetsTest, PicturesNothingShowsStayWithinTheCacheBudget) {
  for (const char* p : {"a.png", "b.png", "c.png"}) folder_.solid(p, 100, 100, {9, 9, 9, 255});
  const size_t one = assets_.image("a.png")->bytes();  // 40 000 bytes of pixels and its record
  ASSERT_GE(one, 40000u);
  assets_.setCacheBudget(2 * one + one / 2);  // room for two idle pictures, not three
  auto shownB = assets_.image("b.png");
  assets_.image("c.png");
  EXPECT_EQ(assets_.imagesDecoded(), 3);
  EXPECT_EQ(assets_.cacheUse().pictures, 3);
  EXPECT_EQ(assets_.cacheUse().idle, 2);  // a and c; b is shown

  assets_.image("a.png");  // asked again: now the most recent, from the cache
  EXPECT_EQ(assets_.imagesDecoded(), 3);

  shownB.reset();  // b is shown no more: three idle pictures, b asked for longest ago
  assets_.trimCache();
  EXPECT_EQ(assets_.cacheUse().idle, 2);
  EXPECT_LE(assets_.cacheUse().idleBytes, assets_.cacheBudget());
  assets_.image("c.png");
  assets_.image("a.png");
  EXPECT_EQ(assets_.imagesDecoded(), 3) << "c and a stayed";
  assets_.image("b.png");
  EXPECT_EQ(assets_.imagesDecoded(), 4) << "b had gone and is decoded again";

  // With no budget at all, what is shown still stays and is shared.
  assets_.setCacheBudget(0);
  auto held = assets_.image("a.png");
  EXPECT_EQ(assets_.cacheUse().idle, 0);
  EXPECT_EQ(assets_.image("a.png"), held);
}

// A removed object is never drawn again, so it gives its picture back even while somebody
// (a scene's member) still holds the object.
TEST_F(AssetsTest, RemovedObjectsGiveTheirPicturesBack) {
  folder_.solid("images/a.png", 30, 20, {10, 20, 30, 255});
  assets_.setCacheBudget(0);
  auto group = display_.newGroup(nullptr);
  auto image = display_.newImage(group, "images/a.png");
  auto text = display_.newText(group, "hello", 0, 0, "frankfurter", 20);
  ASSERT_GT(text->naturalWidth(), 0);  // its letters are made
  const std::weak_ptr<ImageData> picture = image->data();
  const std::weak_ptr<ImageData> letters = assets_.text("frankfurter", 20, "hello");
  ASSERT_FALSE(letters.expired());
  EXPECT_EQ(assets_.cacheUse().pictures, 2);
  group->removeSelf();
  assets_.trimCache();
  EXPECT_TRUE(picture.expired());
  EXPECT_TRUE(letters.expired());
  EXPECT_EQ(image->naturalWidth(), 30) << "its size stays";
  EXPECT_EQ(assets_.cacheUse().pictures, 0);
}

TEST_F(AssetsTest, OpaquePicturesAreKnownAsSuch) {
  // Opaque pictures are drawn without blending; one clear pixel must rule that out.
  folder_.solid("full.png", 8, 8, {1, 2, 3, 255});
  // Only the last pixel differs, and by a single step of alpha (254 instead of 255), so a check
  // that stops early or allows a tolerance would fail here.
  folder_.png("dot.png", 8, 8, [](int x, int y) {
    return testing::Rgba{1, 2, 3, x == 7 && y == 7 ? 254 : 255};
  });
  EXPECT_TRUE(assets_.image("full.png")->opaque);
  EXPECT_FALSE(assets_.image("dot.png")->opaque);
  EXPECT_FALSE(assets_.text("frankfurter", 20, "A")->opaque);
}

TEST_F(AssetsTest, AMissingImageIsAPlaceholderWithOneConsoleLine) {
  auto a = display_.newImage(nullptr, "images/nothere.png");
  auto b = display_.newImage(nullptr, "images/nothere.png");
  // Asking with an explicit size adds no second console line, and the placeholder takes the
  // requested 50, not its own width.
  auto c = display_.newImageRect(nullptr, "images/nothere.png", 50, 50);
  EXPECT_TRUE(a->isPlaceholder());
  EXPECT_GT(a->naturalWidth(), 0);
  EXPECT_EQ(*a->imagePath(), "images/nothere.png");
  EXPECT_EQ(countLines(console_, "missing asset: images/nothere.png"), 1);
  // The box is drawn: it has opaque pixels of more than one colour (the frame, the writing).
  SDL_Surface* s = a->data()->surface;
  // Must be an ASSERT, since the pixel reads below use the surface.
  ASSERT_NE(s, nullptr);
  auto corner = testing::pixelAt(s, 0, 0);
  auto middle = testing::pixelAt(s, s->w / 2, 10);
  EXPECT_EQ(corner.a, 255);
  EXPECT_NE(corner.r, middle.r);
  EXPECT_EQ(c->naturalWidth(), 50);
}

TEST_F(AssetsTest, UnsafePathsAreTreatedAsMissing) {
  folder_.solid("ok.png", 4, 4, {0, 0, 0, 255});
  // Three ways out of the root: climbing directly, an absolute path, and a path that starts inside
  // but climbs one level more than it descends. Each resolves to an empty string.
  for (const std::string p : {"../ok.png", "/etc/passwd", "images/../../x.png"}) {
    EXPECT_EQ(assets_.resolve(p), "") << p;
    EXPECT_FALSE(assets_.exists(p)) << p;
    EXPECT_TRUE(assets_.image(p)->placeholder) << p;
  }
  // An ordinary relative name in the same folder is still found, so it is the form of the paths
  // above that is refused.
  EXPECT_TRUE(assets_.exists("ok.png"));
}

TEST_F(AssetsTest, ADamagedFileIsAPlaceholderToo) {
  folder_.file("images/bad.png", "not a picture");
  EXPECT_TRUE(assets_.image("images/bad.png")->placeholder);
  // A file that exists but cannot be decoded is reported with the same line as one that is absent.
  EXPECT_EQ(countLines(console_, "missing asset: images/bad.png"), 1);
}

TEST_F(AssetsTest, WithoutAFontTableTextFallsBackToAMachineFont) {
  auto t = display_.newText(nullptr, "Hola", 0, 0, "frankfurter", 40);
  EXPECT_GT(t->naturalWidth(), 20);
  EXPECT_GT(t->naturalHeight(), 20);
  EXPECT_EQ(countLines(console_, "missing asset: fonts/fonts.json"), 1);
  // A second font name does not repeat the complaint about the table.
  display_.newText(nullptr, "Otra", 0, 0, "bradbunr", 40);
  EXPECT_EQ(countLines(console_, "missing asset: fonts/fonts.json"), 1);
}

TEST_F(AssetsTest, AFontNamedInTheTableButMissingIsPrintedOnce) {
  folder_.file("fonts/fonts.json",
               R"({"frankfurter": "Display-Black.ttf", "bradbunr": "Badge.ttf"})");
  auto t = display_.newText(nullptr, "A", 0, 0, "frankfurter", 30);
  display_.newText(nullptr, "B", 0, 0, "frankfurter", 50);
  EXPECT_GT(t->naturalWidth(), 0);
  EXPECT_EQ(countLines(console_, "missing asset: fonts/Display-Black.ttf"), 1);
  // The table itself was found; only the font file it names is reported, and once for both sizes.
  EXPECT_EQ(countLines(console_, "missing asset: fonts/fonts.json"), 0);
}

TEST_F(AssetsTest, AFontInTheTableIsUsed) {
  // Copy a machine font in under our own name: the table maps to it and nothing is missing.
  std::string src = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  // The test needs a real font file to copy, so it is skipped where this one is not installed.
  if (!std::filesystem::exists(src)) GTEST_SKIP() << "no DejaVu on this machine";
  std::filesystem::create_directories(folder_.root() + "/fonts");
  std::filesystem::copy_file(src, folder_.root() + "/fonts/Mine.ttf");
  // The table maps a font name to a file name inside the fonts folder, without the folder itself.
  folder_.file("fonts/fonts.json", R"({"frankfurter": "Mine.ttf"})");
  auto t = display_.newText(nullptr, "W", 0, 0, "frankfurter", 30);
  EXPECT_GT(t->naturalWidth(), 0);
  for (const auto& line : console_.all())
    EXPECT_EQ(line.find("missing asset"), std::string::npos) << line;
}

TEST_F(AssetsTest, TextIsRasterisedOncePerFontSizeAndString) {
  auto a = display_.newText(nullptr, "00120", 0, 0, "frankfurter", 62);
  int first = assets_.textsRendered();
  EXPECT_GT(a->naturalWidth(), 0);  // forces the picture
  // The baseline is read after naturalWidth has forced the first picture, so the checks below
  // count only later renderings.
  first = assets_.textsRendered();
  auto b = display_.newEmbossedText(nullptr, "00120", 10, 10, "frankfurter", 62);
  // Embossing, position and colour are not part of the cache key, so `b` reuses the picture made
  // for `a`.
  b->setColor({0.898f, 0.4f, 0.639f, 1});
  EXPECT_EQ(b->naturalWidth(), a->naturalWidth());
  EXPECT_EQ(assets_.textsRendered(), first);  // a hit: same font, size and string
  // The text is rasterised when its size is next asked for, which is why a naturalWidth check
  // stands before each count.
  b->setText("00121");
  EXPECT_GT(b->naturalWidth(), 0);
  EXPECT_EQ(assets_.textsRendered(), first + 1);
  // Going back to the earlier string finds its picture still cached, so the count stays at first +
  // 1.
  b->setText("00120");
  EXPECT_GT(b->naturalWidth(), 0);
  EXPECT_EQ(assets_.textsRendered(), first + 1);
  // Size is part of the key: the same string at 40 needs a picture of its own, making first + 2.
  auto c = display_.newText(nullptr, "00120", 0, 0, "frankfurter", 40);
  EXPECT_LT(c->naturalWidth(), a->naturalWidth());
  EXPECT_EQ(assets_.textsRendered(), first + 2);
}

TEST_F(AssetsTest, EmptyTextHasALineHeightAndNoPicture) {
  auto t = display_.newText(nullptr, "", 0, 0, "frankfurter", 40);
  EXPECT_EQ(t->naturalWidth(), 0);
  EXPECT_GT(t->naturalHeight(), 0);
}

TEST_F(AssetsTest, NewlinesMakeSeveralLines) {
  auto one = display_.newText(nullptr, "abc", 0, 0, "frankfurter", 30);
  auto three = display_.newText(nullptr, "abc\nabc\nabc", 0, 0, "frankfurter", 30);
  // The width is that of the widest line, and the three lines are equal, so it matches the single
  // line.
  EXPECT_NEAR(three->naturalWidth(), one->naturalWidth(), 1);
  // Three lines need not be exactly three times as high; 2.5 leaves room for line spacing while
  // ruling out two lines.
  EXPECT_GT(three->naturalHeight(), 2.5f * one->naturalHeight());
}

}  // namespace
}  // namespace pk
