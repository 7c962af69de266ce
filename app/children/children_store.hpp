// The children who share the device: up to four, each with an animal avatar and a colour, their
// own records (hearts, levels, wardrobe, room, high score) and their grown-ups' settings (little
// ones, a daily play time); the device's sound, music and language are shared by all of them.
//
// Where things live in the preference store:
//   - child 1's records in the "app" category, exactly where a one-child device keeps them, so
//     today's file is read as the first child with nothing changed;
//   - child 2..4's records in the categories "child2".."child4", the same keys;
//   - the roster (who is in which slot, avatars, grown-ups' settings, the shared device
//     settings) as one JSON text under "roster" in the "children" category.
// A device without a roster has one child, in slot 1. Adding a child writes that child's fresh
// records first and the roster last: the roster's save (temporary file, fsync, rename) is the one
// step that makes the child exist, so a kill at any moment leaves the old device or the new one.
// A damaged roster is kept aside and rebuilt from the children's record files.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace pk {
class PreferenceStore;
class Console;
}  // namespace pk

namespace pimka {

struct Child {
  int slot = 1;      // 1..4: where the records live; the avatar is named "child" + slot
  int animal = 1;    // 1..ChildrenStore::kAnimals
  int colour = 1;    // 1..ChildrenStore::kColours
  std::string name;  // optional; never asked for (no typing)
  bool littleOnes = false;
  int playTime = 0;     // minutes a day, 0 = no limit; one of ChildrenStore::playTimeSteps()
  std::string day;      // YYYY-MM-DD: the day the two fields below belong to
  double playedMs = 0;  // play time on `day`
  bool lifted = false;  // a grown-up lifted the limit for `day`
};

// The device's settings, shared by every child.
struct DeviceSettings {
  bool SoundOn = true;
  bool MusicOn = true;
  int IDIOMA = 2;
  bool operator==(const DeviceSettings&) const = default;
};

class ChildrenStore {
 public:
  static constexpr int kMost = 4;
  static constexpr int kAnimals = 6;
  static constexpr int kColours = 6;
  static constexpr const char* kCategory = "children";
  static constexpr const char* kRosterKey = "roster";

  // Both must outlive the store. Nothing is read until load().
  ChildrenStore(pk::PreferenceStore& store, pk::Console& console);

  // Reads the roster. Without one the device has one child in slot 1 and nothing is written.
  void load();

  // The store category of a slot's records: "app" for slot 1, "child<slot>" for the others.
  static std::string categoryOf(int slot);
  // The daily limits a tap steps through, in minutes (0 = off).
  static const std::vector<int>& playTimeSteps();
  static int nextPlayTime(int minutes);

  const std::vector<Child>& children() const { return children_; }
  int count() const { return static_cast<int>(children_.size()); }
  bool several() const { return children_.size() >= 2; }
  // True once a roster is stored (a second child was added, or a grown-up changed a setting).
  bool stored() const { return stored_; }
  Child* find(int slot);
  const Child* find(int slot) const;
  int current() const { return current_; }
  // The child who plays now (a slot of the roster; others are ignored). Saved with the roster
  // when one is stored.
  void setCurrent(int slot);

  // The shared settings as stored with the roster; nullopt while none is stored (the first
  // child's profile holds them then).
  std::optional<DeviceSettings> device() const {
    return stored_ ? std::optional<DeviceSettings>(device_) : std::nullopt;
  }
  // Records what the device's settings are now; saves the roster when one is stored and they
  // changed.
  void noteDevice(const DeviceSettings& now);

  // Adds a child in the first free slot with fresh records (profile, wardrobe, gift day
  // `today`) and the first animal and colour no other child wears. `device` is what the
  // device's settings are now (stored with the roster the first time). Returns the slot, or
  // nullopt when four children are there already or a save failed (the roster is then left
  // as it was, so the device stays as it was).
  std::optional<int> addChild(const DeviceSettings& device, int today);
  // Starts a child afresh: fresh records in its slot; the grown-ups' settings stay.
  bool startAfresh(int slot, int today);
  // Removes a child (not the last one): the roster first, then its records are made fresh so
  // nothing of the child stays. When the current child goes, the first one left plays.
  bool remove(int slot, int today);
  // Changes a child's setting and saves the roster (storing one if there was none).
  void setLittleOnes(int slot, bool on);
  void setPlayTime(int slot, int minutes);
  // Steps the avatar to the next animal no other child wears.
  void nextAnimal(int slot);
  // Saves the roster (the play-time counters change through find()). False when the save
  // failed or a damaged roster that could not be kept aside is held in place.
  bool save();

  nlohmann::json toJson() const;

 private:
  bool readRoster(const std::string& text);
  void rebuildFromFiles();
  bool writeFresh(int slot, int today);

  pk::PreferenceStore& store_;
  pk::Console& console_;
  std::vector<Child> children_;
  int current_ = 1;
  bool stored_ = false;
  bool held_ = false;  // a damaged roster that could not be kept aside stays where it is
  DeviceSettings device_;
};

}  // namespace pimka
