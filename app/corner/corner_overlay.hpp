// The grown-ups' corner "corner", opened from the options (after the grown-ups' gate) over the
// menu: the children who share the device down the left (tap one to see them, `addChild` adds
// one), and for the one chosen their avatar (a tap changes the animal), `littleOnes`,
// `playTime` (a tap steps off, 15, 30, 45, 60 minutes), `startAfresh` and `removeChild` (each
// behind the gate again and a second confirmation), their progress at a glance per game
// (levels done as dots, hearts earned) and the `credits` page with the third-party notices that
// ship with the data.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_scene.hpp"

namespace pk {
class Assets;
class Group;
class Rect;
}  // namespace pk

namespace pimka {

class CornerOverlay : public AppScene {
 public:
  static constexpr double kCloseMs = 200;
  // The third-party notices that ship with the data (the asset generator copies them in).
  static constexpr const char* kNotices = "NOTICES.md";
  // What the credits page reads (asset-relative): the notices, else (a tree without them) the
  // licences that ship beside the fonts; empty when the data holds none.
  static std::vector<std::string> noticesPaths(const pk::Assets& assets);

  using AppScene::AppScene;
  void create(pk::Group& view) override;
  void hide(pk::ScenePhase phase) override;

  // The child whose settings and progress are shown.
  int selected() const { return selected_; }
  bool confirming() const { return confirm_ != nullptr; }
  bool showingCredits() const { return credits_ != nullptr; }

 private:
  void build();
  void rebuildSoon();
  void buildChildren(pk::Group& layer);
  void buildControls(pk::Group& layer);
  void buildProgress(pk::Group& layer);
  void addChild();
  void askToConfirm(const std::string& question, std::function<void()> onYes);
  void closeConfirm();
  void openCredits();
  void closeCredits();
  void close();

  int selected_ = 1;
  bool closing_ = false;
  bool rebuildPending_ = false;
  std::shared_ptr<pk::Rect> background_;
  std::shared_ptr<pk::Group> content_, confirm_, credits_;
};

}  // namespace pimka
