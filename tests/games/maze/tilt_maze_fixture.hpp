// What the tilt maze's scenario tests add to the scenario base: a level entered straight, and
// helpers to pull the ball with a finger, find the ball's cell and solve the maze from its
// walls.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <queue>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "app/scene_registry.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/scene_manager.hpp"
#include "games/maze/tilt_maze.hpp"
#include "menu/menu_scene.hpp"
#include "support/scenario.hpp"

namespace pimka::testing {

class TiltMazeTest : public Scenario {
 protected:
  App& start(int width = 1280, int height = 720, uint64_t seed = 7) {
    return Scenario::start(options(Screen{"custom", width, height}, seed));
  }
  std::string overlay() { return overlayName(); }
  TiltMaze& game() { return need(sceneAs<TiltMaze>("maze"), "the maze"); }

  void waitForMenu() { untilMenu(); }
  // Straight into a level, as the menu's launch step does; returns when the scene is shown
  // (the maze still fading in, the ball without its body).
  TiltMaze& enterLevel(int level) {
    openStraight(
        "maze",
        [&](Globals& gl) {
          gl.nEscena = level;
          gl.nJuego = 6;
          gl.nivel = 1;
        },
        [&] { return game().mazeGroup() != nullptr; });
    return game();
  }
  // Into a level and on until play runs.
  TiltMaze& openLevel(int level) {
    TiltMaze& m = enterLevel(level);
    waitFor([&] { return m.playing(); }, 3000, "play in the maze");
    return m;
  }

  // The maze group's units to canvas units and back.
  pk::Vec2 toCanvas(pk::Vec2 maze) { return game().mazeGroup()->localToContent(maze); }
  pk::Vec2 ballAt() { return {game().ball()->x, game().ball()->y}; }

  // The cell (column, row) whose inside holds a point in maze units; the grid's pitch is 128
  // from the walls' centre lines at x 44 and y 28.
  static std::pair<int, int> cellOf(pk::Vec2 p) {
    return {static_cast<int>(std::floor((p.x - 44) / TiltMaze::kCell)) + 1,
            static_cast<int>(std::floor((p.y - 28) / TiltMaze::kCell)) + 1};
  }

  // The cells from (1, 1) to the exit cell along the maze's open walls, as (column, row).
  static std::vector<std::pair<int, int>> solve(const MazeTable& m) {
    std::vector<std::vector<std::pair<int, int>>> from(
        static_cast<size_t>(m.height),
        std::vector<std::pair<int, int>>(static_cast<size_t>(m.width), {0, 0}));
    std::queue<std::pair<int, int>> open;
    open.push({1, 1});
    from[0][0] = {1, 1};
    while (!open.empty()) {
      auto [x, y] = open.front();
      open.pop();
      const MazeCell& c = m.cell(x, y);
      const std::pair<int, int> next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      const bool wall[] = {c.left_wall, c.right_wall, c.top_wall, c.bottom_wall};
      for (int k = 0; k < 4; ++k) {
        auto [nx, ny] = next[k];
        if (wall[k] || nx < 1 || ny < 1 || nx > m.width || ny > m.height) continue;
        auto& f = from[static_cast<size_t>(ny - 1)][static_cast<size_t>(nx - 1)];
        if (f.first != 0) continue;
        f = {x, y};
        open.push({nx, ny});
      }
    }
    std::vector<std::pair<int, int>> path{{m.width, m.height}};
    while (path.back() != std::pair<int, int>{1, 1}) {
      auto [x, y] = path.back();
      path.push_back(from[static_cast<size_t>(y - 1)][static_cast<size_t>(x - 1)]);
    }
    return {path.rbegin(), path.rend()};
  }

  // Whether the ball's move between two cells went through an open wall.
  static bool openBetween(const MazeTable& m, std::pair<int, int> a, std::pair<int, int> b) {
    if (a == b) return true;
    const int dx = b.first - a.first, dy = b.second - a.second;
    if (std::abs(dx) + std::abs(dy) != 1) return false;
    const MazeCell& c = m.cell(a.first, a.second);
    if (dx == 1) return !c.right_wall;
    if (dx == -1) return !c.left_wall;
    if (dy == 1) return !c.bottom_wall;
    return !c.top_wall;
  }

  // A finger that goes down on the ball and moves along `points` (maze units), `perFrame`
  // maze units each frame; `check` runs after every frame. The finger stays down.
  void pullAlong(const std::vector<pk::Vec2>& points, double perFrame,
                 const std::function<void()>& check = {}) {
    pk::Vec2 at = toCanvas(ballAt());
    engine().input().pushTouch(pk::TouchPhase::Began, at.x, at.y, 1);
    engine().step();
    pk::Vec2 finger = ballAt();
    for (const pk::Vec2& target : points) {
      for (;;) {
        const double dx = target.x - finger.x, dy = target.y - finger.y;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d <= perFrame) {
          finger = target;
        } else {
          finger = {static_cast<float>(finger.x + dx / d * perFrame),
                    static_cast<float>(finger.y + dy / d * perFrame)};
        }
        const pk::Vec2 c = toCanvas(finger);
        engine().input().pushTouch(pk::TouchPhase::Moved, c.x, c.y, 1);
        engine().step();
        if (check) check();
        if (finger.x == target.x && finger.y == target.y) break;
      }
    }
  }
  void lift() {
    const pk::Vec2 c = toCanvas(ballAt());
    engine().input().pushTouch(pk::TouchPhase::Ended, c.x, c.y, 1);
    engine().step();
  }

  bool printed(const std::string& line) { return lines(line) > 0; }
  nlohmann::json stored() { return storedProfile(); }
};

}  // namespace pimka::testing
