// Off-screen rendering of small scenes, checked pixel by pixel: letter-boxing, tint, alpha,
// blend modes, transforms, shapes, text, blur, masks, clipping, screenshots and the caches
// that keep steady frames free of work.
#include "engine/render/renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/console.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/render/assets.hpp"
#include "engine/render/picture_files.hpp"

namespace pk {
namespace {

using testing::Rgba;

struct LetterboxCase {
  int w, h;
  float scale, offsetX, offsetY, left, right, top, bottom;
};

class LetterboxSizes : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxSizes, CanvasIsScaledUniformlyAndCentred) {
  const auto& c = GetParam();
  Letterbox lb = Renderer::letterboxFor(c.w, c.h);
  EXPECT_NEAR(lb.scale, c.scale, 1e-4);
  EXPECT_NEAR(lb.offsetX, c.offsetX, 1e-3);
  EXPECT_NEAR(lb.offsetY, c.offsetY, 1e-3);
  EXPECT_NEAR(lb.left, c.left, 1e-3);
  EXPECT_NEAR(lb.right, c.right, 1e-3);
  EXPECT_NEAR(lb.top, c.top, 1e-3);
  EXPECT_NEAR(lb.bottom, c.bottom, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LetterboxSizes,
    ::testing::Values(LetterboxCase{1280, 720, 1, 160, 0, -160, 1120, 0, 720},
                      LetterboxCase{960, 720, 1, 0, 0, 0, 960, 0, 720},
                      LetterboxCase{1920, 1080, 1.5f, 240, 0, -160, 1120, 0, 720},
                      LetterboxCase{2048, 1536, 2.1333333f, 0, 0, 0, 960, 0, 720},
                      // Taller than 4:3: bands above and below.
                      LetterboxCase{960, 960, 1, 0, 120, 0, 960, -120, 840}));

class RenderTest : public ::testing::Test {
 protected:
  RenderTest()
      : assets_(folder_.root(), console_),
        display_(assets_),
        renderer_(RendererConfig{1280, 720, true}, console_) {
    console_.setEcho(false);
    // A red background over the whole visible area, as the app puts behind every scene.
    bg_ = display_.newRect(stage_.background(), 480, 360, 1.2f * 1280, 720);
    bg_->setFillColor(1, 0, 0);
  }
  ~RenderTest() override {
    if (frame_) SDL_FreeSurface(frame_);
  }
  // Renders and keeps the frame; pixel() reads it in screen pixels.
  void render() {
    if (frame_) SDL_FreeSurface(frame_);
    frame_ = renderer_.capture(stage_);
    ASSERT_NE(frame_, nullptr);
  }
  Rgba pixel(int x, int y) const { return testing::pixelAt(frame_, x, y); }
  // The screen pixel of a canvas point on 1280 x 720 (canvas x 0 is pixel 160).
  Rgba at(float cx, float cy) const {
    return pixel(static_cast<int>(cx + 160), static_cast<int>(cy));
  }

  testing::AssetFolder folder_;
  Console console_;
  Assets assets_;
  Display display_;
  Stage stage_;
  Renderer renderer_;
  RectRef bg_;
  SDL_Surface* frame_ = nullptr;
};

void expectColour(Rgba got, Rgba want, int tol = 3) {
  EXPECT_NEAR(got.r, want.r, tol);
  EXPECT_NEAR(got.g, want.g, tol);
  EXPECT_NEAR(got.b, want.b, tol);
}

TEST_F(RenderTest, LetterBoxPutsCanvasZeroAtPixel160AndTheBandIsVisible) {
  folder_.solid("w.png", 100, 100, {255, 255, 255, 255});
  auto img = display_.newImage(stage_.scenes(), "w.png");
  img->anchorX = img->anchorY = 0;
  render();
  EXPECT_EQ(frame_->w, 1280);
  EXPECT_EQ(frame_->h, 720);
  expectColour(pixel(165, 5), {255, 255, 255});
  expectColour(pixel(255, 95), {255, 255, 255});
  expectColour(pixel(155, 5), {255, 0, 0});  // canvas x -5: the band left of the canvas
  expectColour(pixel(265, 5), {255, 0, 0});
  expectColour(pixel(2, 700), {255, 0, 0});  // LEFT = -160 is on screen
  expectColour(pixel(1277, 700), {255, 0, 0});
}

TEST_F(RenderTest, BlackFillDrawsASilhouetteWhereThePictureIsOpaque) {
  // An opaque green disc of radius 30 in a clear 100 x 100 picture.
  folder_.png("disc.png", 100, 100, [](int x, int y) {
    int dx = x - 50, dy = y - 50;
    return dx * dx + dy * dy < 900 ? Rgba{0, 255, 0, 255} : Rgba{0, 255, 0, 0};
  });
  auto img = display_.newImage(stage_.scenes(), "disc.png");
  img->x = 300;
  img->y = 300;
  img->setFillColor(0, 0, 0);
  render();
  expectColour(at(300, 300), {0, 0, 0});
  expectColour(at(320, 300), {0, 0, 0});
  expectColour(at(345, 345), {255, 0, 0});  // clear corner of the picture: background
  // Without the tint the picture shows its own colour.
  img->setFillColor(1, 1, 1);
  render();
  expectColour(at(300, 300), {0, 255, 0});
}

TEST_F(RenderTest, AlphaBlendsAndZeroAlphaDrawsNothing) {
  folder_.solid("w.png", 50, 50, {255, 255, 255, 255});
  auto half = display_.newImage(stage_.scenes(), "w.png");
  half->x = 100;
  half->y = 100;
  half->alpha = 0.5f;
  auto none = display_.newImage(stage_.scenes(), "w.png");
  none->x = 300;
  none->y = 100;
  none->alpha = 0;
  // Group alpha multiplies.
  auto g = display_.newGroup(stage_.scenes());
  g->alpha = 0.5f;
  auto quarter = display_.newImage(g, "w.png");
  quarter->x = 500;
  quarter->y = 100;
  quarter->alpha = 0.5f;
  render();
  expectColour(at(100, 100), {255, 128, 128}, 4);
  expectColour(at(300, 100), {255, 0, 0});
  expectColour(at(500, 100), {255, 64, 64}, 4);
}

TEST_F(RenderTest, BlendModesMultiplyAndAdd) {
  folder_.solid("grey.png", 50, 50, {128, 128, 128, 255});
  folder_.solid("green.png", 50, 50, {0, 255, 0, 255});
  auto mul = display_.newImage(stage_.scenes(), "grey.png");
  mul->x = 100;
  mul->y = 100;
  mul->blendMode = BlendMode::Multiply;
  auto add = display_.newImage(stage_.scenes(), "green.png");
  add->x = 300;
  add->y = 100;
  add->blendMode = BlendMode::Add;
  render();
  expectColour(at(100, 100), {128, 0, 0});
  expectColour(at(300, 100), {255, 255, 0});
}

TEST_F(RenderTest, RotationScaleAndAnchorGoThroughOnePath) {
  folder_.solid("bar.png", 200, 20, {0, 0, 255, 255});
  auto bar = display_.newImage(stage_.scenes(), "bar.png");
  bar->x = 400;
  bar->y = 300;
  bar->rotation = 90;
  render();
  expectColour(at(400, 380), {0, 0, 255});  // now vertical
  expectColour(at(480, 300), {255, 0, 0});
  // Anchor at the left end, non-uniform scale: spans x 400..800, y 290..310 after 2 x 1.
  bar->rotation = 0;
  bar->anchorX = 0;
  bar->xScale = 2;
  render();
  expectColour(at(790, 300), {0, 0, 255});
  expectColour(at(395, 300), {255, 0, 0});
  expectColour(at(600, 315), {255, 0, 0});
}

TEST_F(RenderTest, ShapesFillStrokeAndTestTheirOutline) {
  auto c = display_.newCircle(stage_.scenes(), 200, 200, 50);
  c->setFillColor(1, 1, 1);
  auto ring = display_.newCircle(stage_.scenes(), 400, 200, 47);
  ring->setFillColor(0, 0, 0, 0);
  ring->strokeWidth = 4;
  ring->setStrokeColor(0, 0, 1);
  auto rr = display_.newRoundedRect(stage_.scenes(), 650, 200, 200, 100, 40);
  rr->setFillColor(0, 1, 0);
  auto line = display_.newLine(stage_.scenes(), 100, 500, 500, 500);
  line->strokeWidth = 10;
  line->setStrokeColor(1, 1, 0);
  render();
  expectColour(at(200, 200), {255, 255, 255});
  expectColour(at(240, 240), {255, 0, 0});  // in the square, outside the circle
  expectColour(at(400, 153), {0, 0, 255});  // on the ring
  expectColour(at(400, 200), {255, 0, 0});  // clear inside
  expectColour(at(650, 200), {0, 255, 0});
  expectColour(at(553, 153), {255, 0, 0});  // the rounded-off corner
  expectColour(at(300, 503), {255, 255, 0});
  expectColour(at(300, 508), {255, 0, 0});
}

TEST_F(RenderTest, TextIsDrawnInItsColourAndEmbossedTextHasItsEdges) {
  auto t = display_.newText(stage_.scenes(), "MMMM", 300, 300, "frankfurter", 60);
  t->setColor({0, 0, 1, 1});
  render();
  Bounds b = t->contentBounds();
  int blue = 0;
  for (int y = static_cast<int>(b.yMin); y < b.yMax; ++y)
    for (int x = static_cast<int>(b.xMin); x < b.xMax; ++x) {
      Rgba p = at(static_cast<float>(x), static_cast<float>(y));
      if (p.b > 200 && p.r < 60) ++blue;
    }
  EXPECT_GT(blue, 200);

  t->removeSelf();
  auto e = display_.newEmbossedText(stage_.scenes(), "MMMM", 300, 300, "frankfurter", 60);
  e->setColor({0, 0, 1, 1});
  e->setEmbossColor({1, 1, 1, 1}, {0, 0, 0, 1});
  render();
  int white = 0, black = 0;
  for (int y = static_cast<int>(b.yMin) - 2; y < b.yMax + 2; ++y)
    for (int x = static_cast<int>(b.xMin) - 2; x < b.xMax + 2; ++x) {
      Rgba p = at(static_cast<float>(x), static_cast<float>(y));
      if (p.r > 240 && p.g > 240 && p.b > 240) ++white;
      if (p.r < 15 && p.g < 15 && p.b < 15) ++black;
    }
  EXPECT_GT(white, 20);
  EXPECT_GT(black, 20);
}

TEST_F(RenderTest, BlurSpreadsThePictureBeyondItsEdge) {
  folder_.solid("sq.png", 60, 60, {255, 255, 255, 255});
  auto img = display_.newImage(stage_.scenes(), "sq.png");
  img->x = 300;
  img->y = 300;  // spans 270..330
  render();
  expectColour(at(335, 300), {255, 0, 0});
  img->setFillColor(0, 0, 0);
  img->blur = 16;
  img->blurY = 8;
  render();
  Rgba right = at(336, 300), below = at(300, 336);
  // Six units out to the right the shadow still darkens the red; below, the smaller vertical
  // blur has faded out already.
  EXPECT_LT(right.r, 235);
  EXPECT_GT(right.r, 20);
  EXPECT_GT(below.r, right.r);
  expectColour(at(300, 300), {0, 0, 0}, 6);
}

TEST_F(RenderTest, AWideBlurOfALargePictureStaysInPlace) {
  // Left half black, right half white, a full screen of it, blurred 20 as a backdrop is.
  folder_.png("back.png", 1280, 720, [](int x, int) {
    return x < 640 ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255};
  });
  auto img = display_.newImage(stage_.scenes(), "back.png");
  img->x = 480;
  img->y = 360;
  img->blur = 20;
  render();
  // Far from the edge the colours are untouched; at the edge they meet half way.
  expectColour(at(300, 360), {0, 0, 0}, 4);
  expectColour(at(700, 360), {255, 255, 255}, 4);
  Rgba edge = at(480, 360);
  EXPECT_NEAR(edge.r, 128, 40);
  // The blur is symmetric about the edge: as much darkening on one side as lightening on
  // the other.
  Rgba left = at(472, 360), right = at(488, 360);
  EXPECT_NEAR(left.r + right.r, 255, 24);
  EXPECT_LT(left.r, edge.r);
  EXPECT_GT(right.r, edge.r);
}

TEST_F(RenderTest, AMaskShowsOnlyItsWhitePart) {
  folder_.solid("w.png", 200, 200, {255, 255, 255, 255});
  folder_.png("half.png", 100, 100, [](int x, int) {
    return x < 50 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
  });
  auto mask = display_.newMask("half.png");
  auto img = display_.newImage(stage_.scenes(), "w.png");
  img->x = 300;
  img->y = 300;
  img->mask = mask;
  render();
  expectColour(at(280, 300), {255, 255, 255});
  expectColour(at(320, 300), {255, 0, 0});
  expectColour(at(230, 300), {255, 0, 0});  // outside the mask picture
  img->maskRotation = 180;
  render();
  expectColour(at(280, 300), {255, 0, 0});
  expectColour(at(320, 300), {255, 255, 255});
}

TEST_F(RenderTest, AMaskedGroupMasksItsSpritesAndTheyStayMasked) {
  folder_.solid("sheet.png", 200, 100, {0, 255, 0, 255});  // two frames of 100 x 100
  folder_.png("round.png", 60, 60, [](int x, int y) {
    int dx = x - 30, dy = y - 30;
    return dx * dx + dy * dy < 400 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
  });
  auto hole = display_.newGroup(stage_.scenes());
  hole->x = 500;
  hole->y = 400;
  hole->xScale = hole->yScale = 0.8f;
  hole->mask = display_.newMask("round.png");
  auto sheet = display_.newImageSheet("sheet.png", 100, 100);
  auto s = display_.newSprite(hole, sheet, {{"pop", 1, 2, {}, 200, 1}});
  s->play();
  render();
  expectColour(at(500, 400), {0, 255, 0});
  expectColour(at(500 + 20, 400), {255, 0, 0});  // 25 units out in the group: masked off
  s->advance(150);
  render();
  expectColour(at(500, 400), {0, 255, 0});
  expectColour(at(500 + 20, 400), {255, 0, 0});
}

TEST_F(RenderTest, AScrollViewClipsItsContentToItsWindow) {
  auto view = display_.newScrollView(stage_.scenes(), 300, 300, 200, 200);  // 200..400
  auto big = display_.newRect(view, 0, 0, 2000, 2000);
  big->setFillColor(0, 1, 0);
  render();
  expectColour(at(300, 300), {0, 255, 0});
  expectColour(at(205, 205), {0, 255, 0});
  expectColour(at(195, 300), {255, 0, 0});
  expectColour(at(300, 405), {255, 0, 0});
  // A view scrolled beyond the screen's left edge still clips correctly.
  view->x = -150;
  render();
  expectColour(at(-100, 300), {0, 255, 0});
  expectColour(at(0, 300), {255, 0, 0});
}

TEST_F(RenderTest, ScreenshotWritesAPngAtThePixelSize) {
  std::string path = folder_.root() + "/shot.png";
  ASSERT_TRUE(renderer_.screenshot(stage_, path));
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 1280);
  EXPECT_EQ(s->h, 720);
  SDL_FreeSurface(s);
  EXPECT_FALSE(renderer_.screenshot(stage_, folder_.root() + "/no/such/folder/shot.png"));
}

TEST_F(RenderTest, SteadyFramesMakeNoNewTexturesOrEffects) {
  folder_.solid("w.png", 40, 40, {255, 255, 255, 255});
  folder_.solid("m.png", 40, 40, {255, 255, 255, 255});
  auto mask = display_.newMask("m.png");
  for (int i = 0; i < 50; ++i) {
    auto p = display_.newImage(stage_.scenes(), "w.png");
    p->x = 10.0f * i;
    p->y = 100;
    p->rotation = 7.0f * i;
    p->alpha = 0.5f;
  }
  auto blurred = display_.newImage(stage_.scenes(), "w.png");
  blurred->blur = 10;
  auto masked = display_.newImage(stage_.scenes(), "w.png");
  masked->mask = mask;
  display_.newText(stage_.scenes(), "steady", 100, 600, "frankfurter", 30);
  render();
  int uploads = renderer_.stats().textureUploads;
  int effects = renderer_.effects().computed();
  for (int i = 0; i < 3; ++i) {
    // Moving and fading objects is free; only new pictures cost.
    for (const auto& c : stage_.scenes().children()) {
      c->x += 1;
      c->rotation += 3;
    }
    render();
  }
  EXPECT_EQ(renderer_.stats().textureUploads, uploads);
  EXPECT_EQ(renderer_.effects().computed(), effects);
  // Consecutive quads of one picture share a draw call.
  EXPECT_LT(renderer_.stats().drawCalls, 10);
  EXPECT_GE(renderer_.stats().quads, 52);
}

TEST_F(RenderTest, AChangingBlurIsQuantisedToAFewComputations) {
  folder_.solid("w.png", 64, 64, {255, 255, 255, 255});
  auto img = display_.newImage(stage_.scenes(), "w.png");
  int before = renderer_.effects().computed();
  for (int i = 0; i <= 120; ++i) {
    img->blur = 20.0f * (1 - i / 120.0f);  // 20 down to 0 over two seconds
    renderer_.render(stage_);
  }
  int made = renderer_.effects().computed() - before;
  EXPECT_GT(made, 3);
  EXPECT_LE(made, 14);
}

}  // namespace
}  // namespace pk

namespace pk {
namespace {

TEST(LargeScreenText, IsRasterisedAtThePixelSizeAndKeepsItsCanvasSize) {
  testing::AssetFolder folder;
  Console console;
  console.setEcho(false);
  Assets assets(folder.root(), console);
  Display display(assets);
  Stage stage;
  Renderer renderer(RendererConfig{1920, 1080, true}, console);
  auto t = display.newText(stage.scenes(), "WWWW", 480, 360, "frankfurter", 40);
  t->setColor({1, 1, 1, 1});
  float w = t->naturalWidth();
  int before = assets.textsRendered();
  SDL_Surface* frame = renderer.capture(stage);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(assets.textsRendered(), before + 1);  // one sharper copy
  // The letters span about 1.5 x the canvas width in pixels, centred on pixel 960.
  int minX = 1920, maxX = 0;
  for (int x = 0; x < 1920; ++x) {
    for (int y = 500; y < 580; ++y) {
      if (testing::pixelAt(frame, x, y).r > 128) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
    }
  }
  SDL_FreeSurface(frame);
  EXPECT_NEAR(maxX - minX, 1.5f * w, 0.1f * w);
  EXPECT_NEAR((maxX + minX) / 2.0f, 960, 6);
  // Drawing again makes nothing new, and the layout size never changed.
  renderer.render(stage);
  EXPECT_EQ(assets.textsRendered(), before + 1);
  EXPECT_FLOAT_EQ(t->naturalWidth(), w);
}

}  // namespace
}  // namespace pk
