// The tilt maze's pictures "maze/": for each of the six themes a wall bar (top<T>, also shown
// turned for the upright walls), a ball (ball<T>) and a seamless 256 x 256 background tile
// (fondo<T>), and the flag in the exit (bandera). Themes: garden hedges, sweets, ice, toy
// bricks, clouds, seaside. Sizes follow the game's maze units: walls are 144 x 24 bodies, the
// ball a circle of radius 36, a cell 128 across.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "art/kit.hpp"
#include "art/picture_batch.hpp"
#include "core/group.hpp"
#include "games/maze/maze_layout.hpp"

namespace assetgen::maze {
namespace {

using namespace art;

constexpr double kPi = 3.14159265358979323846;

// The wall picture: a bar of the body's length and thickness with a little room for the ink
// and a soft shadow straight below (the picture is also shown turned, so the shadow stays
// short and centred).
constexpr int kWallW = ::pimka::maze_layout::kWallPictureW;
constexpr int kWallH = ::pimka::maze_layout::kWallPictureH;
constexpr double kBarX = 5, kBarY = 5, kBarW = 146, kBarH = 25;
constexpr Shadow kWallShadow{0, 2, 2.5, 0.3};

// The ball picture: the body is a circle of radius 36; the ink line sits on it.
constexpr int kBallSize = 84;
constexpr double kBallR = ::pimka::maze_layout::kBallRadius + 1;
constexpr Shadow kBallShadow{2, 3, 3, 0.3};

constexpr int kTile = ::pimka::maze_layout::kTile;

void barPath(cairo_t* cr, double r) {
  pathRoundedRect(cr, kBarX, kBarY, kBarW, kBarH, r);
}

// Clips to the bar and calls `inside` to paint its pattern, then draws the ink round it.
void bar(cairo_t* cr, double radius, Rgb base, const std::function<void(cairo_t*)>& inside) {
  cairo_save(cr);
  barPath(cr, radius);
  cairo_clip(cr);
  setColor(cr, base);
  cairo_paint(cr);
  inside(cr);
  cairo_restore(cr);
  barPath(cr, radius);
  strokeInk(cr, 0.8);
}

Surface wall(int theme) {
  return drawWithShadow(
      kWallW, kWallH,
      [theme](cairo_t* cr) {
        switch (theme) {
          case 1:  // a trimmed hedge: leafy bumps, two greens, a few white blossoms
            bar(cr, 11, pal::kGrassDark, [](cairo_t* cr) {
              Dice d(11);
              for (int i = 0; i < 26; ++i) {
                const double x = kBarX + 4 + i * 5.6, y = kBarY + d.uniform(4, 21);
                pathCircle(cr, x, y, d.uniform(5, 8));
                setColor(cr, i % 2 ? pal::kGrass : pal::kGrass.lighter(0.15));
                cairo_fill(cr);
              }
              for (int i = 0; i < 6; ++i) {
                pathCircle(cr, kBarX + 14 + i * 24, kBarY + (i % 2 ? 8 : 16), 2.6);
                setColor(cr, pal::kWhite);
                cairo_fill(cr);
              }
              cairo_rectangle(cr, kBarX, kBarY, kBarW, 5);
              setColor(cr, pal::kWhite, 0.25);
              cairo_fill(cr);
            });
            break;
          case 2:  // a candy stick: pink and white stripes with a gloss
            bar(cr, 12.5, pal::kWhite, [](cairo_t* cr) {
              for (int i = -2; i < 16; ++i) {
                const double x = kBarX + i * 12;
                cairo_move_to(cr, x, kBarY + kBarH);
                cairo_line_to(cr, x + 6, kBarY + kBarH);
                cairo_line_to(cr, x + 18, kBarY);
                cairo_line_to(cr, x + 12, kBarY);
                cairo_close_path(cr);
                setColor(cr, pal::kCrosa);
                cairo_fill(cr);
              }
              pathRoundedRect(cr, kBarX + 8, kBarY + 4, kBarW - 16, 6, 3);
              setColor(cr, pal::kWhite, 0.55);
              cairo_fill(cr);
            });
            break;
          case 3:  // a bar of ice: pale blue, lighter facets and a bright edge
            bar(cr, 7, Rgb{0.70, 0.90, 1.0}, [](cairo_t* cr) {
              for (int i = 0; i < 7; ++i) {
                const double x = kBarX + 6 + i * 21;
                cairo_move_to(cr, x, kBarY + kBarH);
                cairo_line_to(cr, x + 10, kBarY);
                cairo_line_to(cr, x + 18, kBarY);
                cairo_line_to(cr, x + 8, kBarY + kBarH);
                cairo_close_path(cr);
                setColor(cr, pal::kWhite, 0.35);
                cairo_fill(cr);
              }
              cairo_rectangle(cr, kBarX, kBarY + kBarH - 6, kBarW, 6);
              setColor(cr, Rgb{0.45, 0.72, 0.95}, 0.6);
              cairo_fill(cr);
              pathRoundedRect(cr, kBarX + 6, kBarY + 3, kBarW - 12, 4, 2);
              setColor(cr, pal::kWhite, 0.8);
              cairo_fill(cr);
            });
            break;
          case 4:  // toy bricks: three bright bricks side by side with round studs
            bar(cr, 5, pal::kRed, [](cairo_t* cr) {
              const Rgb colours[] = {pal::kRed, pal::kSun, pal::kBlue};
              const double w = kBarW / 3;
              for (int b = 0; b < 3; ++b) {
                const double x = kBarX + b * w;
                cairo_rectangle(cr, x, kBarY, w, kBarH);
                setColor(cr, colours[b]);
                cairo_fill(cr);
                for (int s = 0; s < 3; ++s) {
                  pathCircle(cr, x + w / 6 + s * w / 3, kBarY + kBarH / 2, 5);
                  setColor(cr, colours[b].lighter(0.35));
                  cairo_fill(cr);
                  pathCircle(cr, x + w / 6 + s * w / 3, kBarY + kBarH / 2, 5);
                  strokeDevice(cr, colours[b].darker(0.25), 1.5);
                }
                cairo_move_to(cr, x + w, kBarY);
                cairo_line_to(cr, x + w, kBarY + kBarH);
                strokeDevice(cr, pal::kInk, 2, 0.7);
              }
            });
            break;
          case 5:  // a cloud bank: white puffs with a lilac shade underneath
            bar(cr, 12.5, Rgb{0.86, 0.88, 1.0}, [](cairo_t* cr) {
              for (int i = 0; i < 10; ++i) {
                pathCircle(cr, kBarX + 7 + i * 14.8, kBarY + 9 + (i % 2) * 2, 10.5);
                setColor(cr, pal::kWhite);
                cairo_fill(cr);
              }
            });
            break;
          default:  // seaside: a driftwood plank with a rope and a shell or two
            bar(cr, 6, pal::kWood, [](cairo_t* cr) {
              for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, kBarX, kBarY + 7 + i * 6);
                for (double x = 0; x <= kBarW; x += 8)
                  cairo_line_to(cr, kBarX + x, kBarY + 7 + i * 6 + std::sin(x / 13 + i) * 1.5);
                strokeDevice(cr, pal::kBrown, 1.4, 0.55);
              }
              for (int k : {0, 1}) {
                const double x = kBarX + 30 + k * 86;
                cairo_rectangle(cr, x, kBarY, 9, kBarH);
                setColor(cr, Rgb{0.95, 0.92, 0.80});
                cairo_fill(cr);
                for (int t = 0; t < 4; ++t) {
                  cairo_move_to(cr, x, kBarY + t * 7);
                  cairo_line_to(cr, x + 9, kBarY + t * 7 + 5);
                  strokeDevice(cr, pal::kBrown, 1.2, 0.8);
                }
              }
              pathCircle(cr, kBarX + 74, kBarY + 12.5, 6);
              setColor(cr, pal::kPinkLight);
              cairo_fill(cr);
              pathCircle(cr, kBarX + 74, kBarY + 12.5, 6);
              strokeDevice(cr, pal::kPinkDeep, 1.5);
            });
            break;
        }
      },
      kWallShadow);
}

void ballOutline(cairo_t* cr, double cx, double cy) {
  pathCircle(cr, cx, cy, kBallR);
  strokeInk(cr);
}

Surface ball(int theme) {
  return drawWithShadow(
      kBallSize, kBallSize,
      [theme](cairo_t* cr) {
        const double c = kBallSize / 2.0 - 1.5;
        cairo_save(cr);
        pathCircle(cr, c, c, kBallR);
        cairo_clip(cr);
        switch (theme) {
          case 1: {  // a ladybird, seen from above
            setColor(cr, pal::kRed);
            cairo_paint(cr);
            pathEllipse(cr, c, c - 26, 22, 16);
            setColor(cr, pal::kInk);
            cairo_fill(cr);
            cairo_move_to(cr, c, c - 14);
            cairo_line_to(cr, c, c + kBallR);
            strokeDevice(cr, pal::kInk, 3);
            for (auto [dx, dy] :
                 {std::pair{-16.0, -2.0}, {16, -2}, {-12, 18}, {12, 18}, {-25, 10}, {25, 10}}) {
              pathCircle(cr, c + dx, c + dy, 6);
              setColor(cr, pal::kInk);
              cairo_fill(cr);
            }
            pathCircle(cr, c - 8, c - 28, 3.5);
            pathCircle(cr, c + 8, c - 28, 3.5);
            setColor(cr, pal::kWhite);
            cairo_fill(cr);
            break;
          }
          case 2: {  // a swirl lollipop sweet
            setColor(cr, pal::kWhite);
            cairo_paint(cr);
            for (int arm = 0; arm < 3; ++arm) {
              cairo_new_path(cr);
              for (double t = 0; t <= 1; t += 0.02) {
                const double a = arm * 2 * kPi / 3 + t * 2.6 * kPi, r = t * (kBallR + 4);
                cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
              }
              strokeDevice(cr, arm == 0 ? pal::kCrosa : arm == 1 ? pal::kSun : pal::kMint, 9);
            }
            break;
          }
          case 3: {  // a snowball with sparkles
            cairo_pattern_t* g = cairo_pattern_create_radial(c - 10, c - 12, 4, c, c, kBallR + 4);
            cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
            cairo_pattern_add_color_stop_rgb(g, 1, 0.72, 0.86, 0.98);
            cairo_set_source(cr, g);
            cairo_paint(cr);
            cairo_pattern_destroy(g);
            for (auto [dx, dy] : {std::pair{12.0, 14.0}, {-14, 16}, {18, -8}}) {
              pathStar(cr, c + dx, c + dy, 5, 2, 4);
              setColor(cr, pal::kBlue.lighter(0.3));
              cairo_fill(cr);
            }
            break;
          }
          case 4: {  // a toy marble in primary colours
            const Rgb colours[] = {pal::kRed, pal::kSun, pal::kBlue, pal::kGrass};
            for (int q = 0; q < 4; ++q) {
              cairo_move_to(cr, c, c);
              cairo_arc(cr, c, c, kBallR + 4, q * kPi / 2, (q + 1) * kPi / 2);
              cairo_close_path(cr);
              setColor(cr, colours[q]);
              cairo_fill(cr);
            }
            pathCircle(cr, c, c, 12);
            setColor(cr, pal::kWhite);
            cairo_fill(cr);
            pathCircle(cr, c, c, 12);
            strokeInk(cr, 0.6);
            break;
          }
          case 5: {  // a little sun to fly among the clouds
            setColor(cr, pal::kSun);
            cairo_paint(cr);
            pathCircle(cr, c, c, kBallR - 8);
            setColor(cr, pal::kYellow);
            cairo_fill(cr);
            for (double dx : {-10.0, 10.0}) {
              pathEllipse(cr, c + dx, c - 4, 3.5, 5);
              setColor(cr, pal::kInk);
              cairo_fill(cr);
            }
            cairo_arc(cr, c, c + 4, 11, 0.2 * kPi, 0.8 * kPi);
            strokeDevice(cr, pal::kInk, 3);
            pathCircle(cr, c - 20, c + 6, 5);
            pathCircle(cr, c + 20, c + 6, 5);
            setColor(cr, pal::kCheek, 0.8);
            cairo_fill(cr);
            break;
          }
          default: {  // a beach ball
            const Rgb colours[] = {pal::kRed,   pal::kWhite, pal::kBlue,
                                   pal::kWhite, pal::kSun,   pal::kWhite};
            for (int q = 0; q < 6; ++q) {
              cairo_move_to(cr, c, c);
              cairo_arc(cr, c, c, kBallR + 4, q * kPi / 3 - kPi / 2, (q + 1) * kPi / 3 - kPi / 2);
              cairo_close_path(cr);
              setColor(cr, colours[q]);
              cairo_fill(cr);
            }
            pathCircle(cr, c, c, 7);
            setColor(cr, pal::kWhite);
            cairo_fill(cr);
            break;
          }
        }
        cairo_restore(cr);
        gloss(cr, c, c, kBallR, kBallR, 0.4);
        ballOutline(cr, c, c);
      },
      kBallShadow);
}

// Draws `one` at (x, y) and at its copies one tile away, so a thing on the edge continues on
// the opposite edge: the tiles join without a seam.
void wrapped(cairo_t* cr, double x, double y,
             const std::function<void(cairo_t*, double, double)>& one) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) one(cr, x + dx * kTile, y + dy * kTile);
}

Surface tile(int theme) {
  Canvas canvas(kTile, kTile);
  cairo_t* cr = canvas.cr();
  Dice d(static_cast<std::uint64_t>(theme) * 977);
  auto paint = [&](Rgb c) {
    setColor(cr, c);
    cairo_paint(cr);
  };
  switch (theme) {
    case 1:  // lawn with daisies
      paint(Rgb{0.72, 0.90, 0.58});
      for (int i = 0; i < 40; ++i) {
        const double x = d.uniform(0, kTile), y = d.uniform(0, kTile);
        wrapped(cr, x, y, [](cairo_t* cr, double x, double y) {
          cairo_move_to(cr, x, y);
          cairo_line_to(cr, x - 3, y - 8);
          cairo_move_to(cr, x, y);
          cairo_line_to(cr, x + 3, y - 7);
          strokeDevice(cr, Rgb{0.55, 0.80, 0.42}, 2);
        });
      }
      for (int i = 0; i < 7; ++i) {
        const double x = d.uniform(0, kTile), y = d.uniform(0, kTile);
        const Rgb petal = i % 3 == 0 ? pal::kPinkLight : pal::kWhite;
        wrapped(cr, x, y, [petal](cairo_t* cr, double x, double y) {
          for (int p = 0; p < 5; ++p) {
            const double a = p * 2 * kPi / 5;
            pathCircle(cr, x + 5 * std::cos(a), y + 5 * std::sin(a), 4);
          }
          setColor(cr, petal, 0.9);
          cairo_fill(cr);
          pathCircle(cr, x, y, 3);
          setColor(cr, pal::kSun);
          cairo_fill(cr);
        });
      }
      break;
    case 2:  // strawberry icing with sprinkles
      paint(Rgb{1.0, 0.86, 0.92});
      for (int i = 0; i < 46; ++i) {
        const double x = d.uniform(0, kTile), y = d.uniform(0, kTile), a = d.uniform(0, kPi);
        const Rgb c = rainbow(i);
        wrapped(cr, x, y, [a, c](cairo_t* cr, double x, double y) {
          cairo_move_to(cr, x - 5 * std::cos(a), y - 5 * std::sin(a));
          cairo_line_to(cr, x + 5 * std::cos(a), y + 5 * std::sin(a));
          cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
          strokeDevice(cr, c.lighter(0.25), 4);
        });
      }
      break;
    case 3:  // a frozen pond with snowflakes
      paint(Rgb{0.84, 0.94, 1.0});
      for (int i = 0; i < 5; ++i) {
        const double x = d.uniform(0, kTile), y = d.uniform(0, kTile);
        wrapped(cr, x, y, [](cairo_t* cr, double x, double y) {
          cairo_move_to(cr, x - 30, y + 12);
          cairo_line_to(cr, x + 30, y - 12);
          strokeDevice(cr, pal::kWhite, 3, 0.7);
        });
      }
      for (int i = 0; i < 9; ++i) {
        const double x = d.uniform(0, kTile), y = d.uniform(0, kTile), s = d.uniform(5, 9);
        wrapped(cr, x, y, [s](cairo_t* cr, double x, double y) {
          for (int k = 0; k < 3; ++k) {
            const double a = k * kPi / 3;
            cairo_move_to(cr, x - s * std::cos(a), y - s * std::sin(a));
            cairo_line_to(cr, x + s * std::cos(a), y + s * std::sin(a));
          }
          cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
          strokeDevice(cr, Rgb{0.62, 0.82, 0.98}, 2.2);
        });
      }
      break;
    case 4:  // a play mat: soft squares of four colours
      for (int gx = 0; gx < 4; ++gx) {
        for (int gy = 0; gy < 4; ++gy) {
          const Rgb colours[] = {Rgb{1.0, 0.90, 0.70}, Rgb{0.78, 0.92, 1.0}, Rgb{0.86, 0.96, 0.78},
                                 Rgb{1.0, 0.86, 0.90}};
          cairo_rectangle(cr, gx * 64, gy * 64, 64, 64);
          setColor(cr, colours[(gx + gy * 2) % 4]);
          cairo_fill(cr);
          pathCircle(cr, gx * 64 + 32, gy * 64 + 32, 6);
          setColor(cr, pal::kWhite, 0.7);
          cairo_fill(cr);
        }
      }
      break;
    case 5:  // the sky with little clouds
      paint(Rgb{0.70, 0.87, 1.0});
      for (int i = 0; i < 5; ++i) {
        const double x = d.uniform(0, kTile), y = d.uniform(0, kTile), w = d.uniform(44, 70);
        wrapped(cr, x, y, [w](cairo_t* cr, double x, double y) {
          pathCloud(cr, x, y, w, w * 0.55);
          setColor(cr, pal::kWhite, 0.85);
          cairo_fill(cr);
        });
      }
      break;
    default:  // sand with shells and pebbles
      paint(Rgb{0.99, 0.91, 0.72});
      for (int i = 0; i < 60; ++i) {
        const double x = d.uniform(0, kTile), y = d.uniform(0, kTile), r = d.uniform(1, 2.4);
        wrapped(cr, x, y, [r](cairo_t* cr, double x, double y) {
          pathCircle(cr, x, y, r);
          setColor(cr, Rgb{0.88, 0.76, 0.55}, 0.7);
          cairo_fill(cr);
        });
      }
      for (int i = 0; i < 6; ++i) {
        const double x = d.uniform(0, kTile), y = d.uniform(0, kTile), a = d.uniform(-0.6, 0.6);
        const Rgb c = i % 2 ? pal::kPinkLight : pal::kCream;
        wrapped(cr, x, y, [a, c](cairo_t* cr, double x, double y) {
          cairo_save(cr);
          cairo_translate(cr, x, y);
          cairo_rotate(cr, a);
          cairo_move_to(cr, 0, 7);
          cairo_arc(cr, 0, 0, 9, kPi, 2 * kPi);
          cairo_close_path(cr);
          setColor(cr, c);
          cairo_fill_preserve(cr);
          strokeDevice(cr, pal::kBrown.lighter(0.3), 1.5);
          for (int r = -2; r <= 2; ++r) {
            cairo_move_to(cr, 0, 7);
            cairo_line_to(cr, r * 3.6, -8);
          }
          strokeDevice(cr, pal::kBrown.lighter(0.3), 1.2);
          cairo_restore(cr);
        });
      }
      break;
  }
  return std::move(canvas.surface);
}

// The flag in the exit: a pink pennant with a heart on a striped pole, on a little mound. The
// game centres the picture in the exit gap at the maze's right edge, so everything is drawn
// in its left part, the pennant flying back over the last cell: nothing passes the edge.
Surface flag() {
  return drawWithShadow(
      116, 124,
      [](cairo_t* cr) {
        constexpr double pole = 47;
        pathEllipse(cr, pole - 10, 110, 26, 8);
        fillOutlined(cr, pal::kGrass);
        pathRoundedRect(cr, pole - 5, 10, 10, 100, 5);
        fillOutlined(cr, pal::kWhite);
        for (int i = 0; i < 4; ++i) {
          cairo_rectangle(cr, pole - 3, 24 + i * 22, 6, 9);
          setColor(cr, pal::kCrosa);
          cairo_fill(cr);
        }
        cairo_move_to(cr, pole - 5, 14);
        cairo_curve_to(cr, pole - 20, 8, pole - 30, 22, pole - 43, 16);
        cairo_line_to(cr, pole - 37, 38);
        cairo_line_to(cr, pole - 44, 58);
        cairo_curve_to(cr, pole - 30, 62, pole - 20, 50, pole - 5, 58);
        cairo_close_path(cr);
        fillOutlinedV(cr, pal::kCrosa.lighter(0.2), pal::kPinkDeep);
        pathHeart(cr, pole - 23, 36, 17);
        setColor(cr, pal::kWhite);
        cairo_fill(cr);
        pathCircle(cr, pole, 9, 7);
        fillOutlined(cr, pal::kSun);
      },
      Shadow{2, 4, 3, 0.28});
}

void makeMaze(GroupContext& ctx) {
  std::vector<Picture> list;
  for (int t = 1; t <= 6; ++t) {
    const std::string n = std::to_string(t);
    list.push_back({"maze/top" + n + ".png", [t] { return wall(t); }});
    list.push_back({"maze/ball" + n + ".png", [t] { return ball(t); }});
    list.push_back({"maze/fondo" + n + ".png", [t] { return tile(t); }});
  }
  list.push_back({"maze/bandera.png", [] { return flag(); }});
  writePictures(ctx, list);
}

ASSET_GROUP_2X("maze", makeMaze, "tools/assetgen/maze/", "tools/assetgen/art/");

}  // namespace
}  // namespace assetgen::maze
