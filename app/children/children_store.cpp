// The roster of the children who share the device and the order of the writes that keep it
// whole: a child's records before the roster that names them.
#include "app/children/children_store.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/record_fields.hpp"
#include "app/records.hpp"
#include "app/screen_metrics.hpp"
#include "engine/core/console.hpp"
#include "engine/store/json_depth.hpp"
#include "engine/store/preference_store.hpp"

namespace pimka {
namespace {

// Holds the children in memory, sorted by slot, and writes them as one JSON text. load() comes
// first and fills the list from the stored roster, from a single default child when there is none,
// or from the record files when the roster is damaged. Roster changes are made in memory and then
// saved; addChild and remove put the old state back when that save fails. While stored_ is false,
// setCurrent and noteDevice change memory alone. held_ makes save() refuse, so a damaged roster
// left in place is not overwritten.
constexpr int kRosterVersion = 1;

bool validSlot(int slot) {
  return slot >= 1 && slot <= ChildrenStore::kMost;
}

// Out-of-range values become the fallback, not the nearest bound: an animal of 9 with the range
// 1..6 and fallback 1 gives 1.
int clampTo(int value, int least, int most, int fallback) {
  return value >= least && value <= most ? value : fallback;
}

// A day as the clock writes it (YYYY-MM-DD), else "".
std::string dayOrEmpty(const Json& entry) {
  auto it = entry.find("day");
  if (it == entry.end() || !it->is_string()) return {};
  const std::string day = it->get<std::string>();
  return day.size() == 10 ? day : std::string();
}

}  // namespace

ChildrenStore::ChildrenStore(pk::PreferenceStore& store, pk::Console& console)
    : store_(store), console_(console) {}

std::string ChildrenStore::categoryOf(int slot) {
  return slot <= 1 ? std::string(Records::kCategory) : "child" + std::to_string(slot);
}

const std::vector<int>& ChildrenStore::playTimeSteps() {
  static const std::vector<int> kSteps = {0, 15, 30, 45, 60};
  return kSteps;
}

int ChildrenStore::nextPlayTime(int minutes) {
  const auto& steps = playTimeSteps();
  auto it = std::find(steps.begin(), steps.end(), minutes);
  // The iterator moves on only if the value was found: 30 gives 45, 60 runs off the end and wraps
  // to 0, and a value not in the list, such as 20, also gives 0.
  if (it == steps.end() || ++it == steps.end()) return steps.front();
  return *it;
}

Child* ChildrenStore::find(int slot) {
  for (Child& c : children_) {
    if (c.slot == slot) return &c;
  }
  return nullptr;
}

const Child* ChildrenStore::find(int slot) const {
  return const_cast<ChildrenStore*>(this)->find(slot);
}

void ChildrenStore::load() {
  children_.clear();
  stored_ = false;
  held_ = false;
  current_ = 1;
  std::optional<std::string> text = store_.getText(kCategory, kRosterKey);
  if (!text) {
    // A number or other value where the roster's text belongs is damage too.
    if (auto number = store_.getNumber(kCategory, kRosterKey)) {
      text = formatNumber(*number);
    } else {
      text = store_.getOther(kCategory, kRosterKey);
    }
    if (!text) {
      children_.push_back(Child{});  // today's device: one child, in slot 1
      return;
    }
  }
  if (readRoster(*text)) return;
  Records aside(store_, console_, 2, kCategory);
  const std::string kept = aside.keepAside(kRosterKey, *text);
  console_.print("damaged roster" + (kept.empty() ? std::string() : " kept in " + kept) +
                 "; the children are found again from their records");
  rebuildFromFiles();
  // Written back only when it was kept: a roster that could not be kept aside stays in place,
  // and this run never saves over it.
  held_ = kept.empty();
  if (!held_) save();
}

bool ChildrenStore::readRoster(const std::string& text) {
  // With exceptions off, broken text gives a discarded value that is no object, so it is refused
  // like a roster of the wrong shape and load() rebuilds.
  const Json doc = Json::parse(text, nullptr, false);
  if (!doc.is_object() || !pk::depthWithin(doc, pk::kMaxStoredDepth)) return false;
  auto list = doc.find("children");
  if (list == doc.end() || !list->is_array()) return false;
  std::set<int> slots;
  for (const Json& entry : *list) {
    if (!entry.is_object()) continue;
    Child c;
    c.slot = readInt(entry, "slot", 0);
    // A missing slot reads as 0 and fails validSlot. Such an entry is skipped without losing the
    // others, and of two entries with the same slot the first is kept.
    if (!validSlot(c.slot) || slots.count(c.slot)) continue;
    slots.insert(c.slot);
    c.animal = clampTo(readInt(entry, "animal", 1), 1, kAnimals, 1);
    c.colour = clampTo(readInt(entry, "colour", 1), 1, kColours, 1);
    if (auto n = entry.find("name"); n != entry.end() && n->is_string()) {
      c.name = n->get<std::string>().substr(0, 40);
    }
    c.littleOnes = readBool(entry, "littleOnes", false);
    const int minutes = readInt(entry, "playTime", 0);
    const auto& steps = playTimeSteps();
    c.playTime = std::find(steps.begin(), steps.end(), minutes) != steps.end() ? minutes : 0;
    c.day = dayOrEmpty(entry);
    const double played = readNumber(entry, "playedMs", 0);
    // 864e5 ms is 24 * 60 * 60 * 1000, one whole day; a count outside that range starts again at
    // 0.
    c.playedMs = played >= 0 && played <= 864e5 ? played : 0;
    c.lifted = readBool(entry, "lifted", false);
    children_.push_back(std::move(c));
  }
  if (children_.empty()) return false;
  std::sort(children_.begin(), children_.end(),
            [](const Child& a, const Child& b) { return a.slot < b.slot; });
  const int current = readInt(doc, "current", children_.front().slot);
  // The current child has to be in the list: with slots 1 and 3 stored and 2 named as current,
  // slot 1 plays. The sort above makes front() the lowest slot.
  current_ = find(current) ? current : children_.front().slot;
  if (auto dev = doc.find("device"); dev != doc.end() && dev->is_object()) {
    device_.SoundOn = readBool(*dev, "SoundOn", true);
    device_.MusicOn = readBool(*dev, "MusicOn", true);
    device_.IDIOMA = clampTo(readInt(*dev, "IDIOMA", 2), 1, 7, 2);
  }
  stored_ = true;
  return true;
}

void ChildrenStore::rebuildFromFiles() {
  // Slot 1 is always there; a further slot is a child when its profile is stored. The
  // avatars are dealt again in slot order.
  children_.clear();
  for (int slot = 1; slot <= kMost; ++slot) {
    if (slot > 1 && !store_.getText(categoryOf(slot), Records::kSettingsKey)) continue;
    Child c;
    c.slot = slot;
    // The size before the push gives the next number: records in slots 1 and 3 get avatars 1 and
    // 2. At most four children stay within the six animals and six colours.
    c.animal = c.colour = static_cast<int>(children_.size()) + 1;
    children_.push_back(c);
  }
  current_ = 1;
  stored_ = true;
}

void ChildrenStore::setCurrent(int slot) {
  if (!find(slot) || slot == current_) return;
  current_ = slot;
  if (stored_) save();
}

void ChildrenStore::noteDevice(const DeviceSettings& now) {
  if (now == device_) return;
  device_ = now;
  if (stored_) save();
}

bool ChildrenStore::writeFresh(int slot, int today) {
  // Written directly so that a failed save is seen: the roster must never name a child whose
  // records are not on disk.
  const std::string category = categoryOf(slot);
  Json settings = Records::newSettings(device_.IDIOMA);
  settings["SoundOn"] = device_.SoundOn;
  settings["MusicOn"] = device_.MusicOn;
  const auto dump = [](const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
  };
  return store_.setText(category, Records::kSettingsKey, dump(settings)) &&
         store_.setText(category, Records::kComprasKey, dump(Records::newCompras())) &&
         store_.setNumber(category, Records::kDateKey, today);
}

std::optional<int> ChildrenStore::addChild(const DeviceSettings& device, int today) {
  // The limit also ends the search for a slot: fewer than four distinct slots in 1..4 leave one
  // free, so slots 1 and 3 give 2.
  if (count() >= kMost) return std::nullopt;
  int slot = 1;
  while (find(slot)) ++slot;
  std::set<int> animals, colours;
  for (const Child& c : children_) {
    animals.insert(c.animal);
    colours.insert(c.colour);
  }
  Child c;
  c.slot = slot;
  while (animals.count(c.animal) && c.animal < kAnimals) ++c.animal;
  while (colours.count(c.colour) && c.colour < kColours) ++c.colour;

  // Kept for undoing: device_ has to change before writeFresh, which copies its settings into the
  // new child's profile.
  const DeviceSettings before = device_;
  const bool wasStored = stored_;
  device_ = device;
  // The child's records; a slot's leftovers (a child removed, an add cut short) are
  // written over.
  if (!writeFresh(slot, today)) {
    device_ = before;
    return std::nullopt;
  }
  // The roster: the step that makes the child exist.
  children_.push_back(c);
  std::sort(children_.begin(), children_.end(),
            [](const Child& a, const Child& b) { return a.slot < b.slot; });
  stored_ = true;
  if (!save()) {
    // Erased by slot and not from the back, since the sort may have moved the new child forward.
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [slot](const Child& x) { return x.slot == slot; }),
                    children_.end());
    stored_ = wasStored;
    device_ = before;
    return std::nullopt;
  }
  console_.print("child " + std::to_string(slot) + " added");
  return slot;
}

bool ChildrenStore::startAfresh(int slot, int today) {
  Child* c = find(slot);
  if (!c) return false;
  if (!writeFresh(slot, today)) return false;
  // Reached once the fresh records are written, so a failed write leaves the played time and the
  // lifted limit alone.
  c->playedMs = 0;
  c->lifted = false;
  if (stored_) save();
  console_.print("child " + std::to_string(slot) + " starts afresh");
  return true;
}

bool ChildrenStore::remove(int slot, int today) {
  if (count() <= 1 || !find(slot)) return false;
  std::vector<Child> before = children_;
  const int currentBefore = current_;
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [slot](const Child& x) { return x.slot == slot; }),
                  children_.end());
  // The guard at the top left at least one child, so front() is valid. Removing the current slot 1
  // of 1, 2 and 3 makes slot 2 current.
  if (current_ == slot) current_ = children_.front().slot;
  if (!save()) {
    children_ = std::move(before);
    current_ = currentBefore;
    return false;
  }
  // Nothing of the child is kept: its slot holds fresh records until another child takes it.
  writeFresh(slot, today);
  console_.print("child " + std::to_string(slot) + " removed");
  return true;
}

void ChildrenStore::setLittleOnes(int slot, bool on) {
  if (Child* c = find(slot)) {
    c->littleOnes = on;
    stored_ = true;
    save();
  }
}

void ChildrenStore::setPlayTime(int slot, int minutes) {
  const auto& steps = playTimeSteps();
  // A refused value returns before stored_ is set, so it cannot bring a roster into being.
  if (std::find(steps.begin(), steps.end(), minutes) == steps.end()) return;
  if (Child* c = find(slot)) {
    c->playTime = minutes;
    stored_ = true;
    save();
  }
}

void ChildrenStore::nextAnimal(int slot) {
  Child* c = find(slot);
  if (!c) return;
  std::set<int> taken;
  for (const Child& o : children_) {
    if (o.slot != slot) taken.insert(o.animal);
  }
  int a = c->animal;
  // Steps round the ring 1..6: from 5, with 6 worn by another child, it tries 6 and then 1. The
  // others wear at most three animals, so a free one is found before the loop runs out.
  for (int i = 0; i < kAnimals; ++i) {
    a = a % kAnimals + 1;
    if (!taken.count(a)) break;
  }
  c->animal = a;
  stored_ = true;
  save();
}

Json ChildrenStore::toJson() const {
  Json doc = Json::object();
  doc["version"] = kRosterVersion;
  doc["current"] = current_;
  doc["device"] = {
      {"SoundOn", device_.SoundOn}, {"MusicOn", device_.MusicOn}, {"IDIOMA", device_.IDIOMA}};
  Json list = Json::array();
  for (const Child& c : children_) {
    // These keys are the ones readRoster looks up, so a renamed one has to change in both places;
    // playedMs is rounded to whole milliseconds.
    list.push_back({{"slot", c.slot},
                    {"animal", c.animal},
                    {"colour", c.colour},
                    {"name", c.name},
                    {"littleOnes", c.littleOnes},
                    {"playTime", c.playTime},
                    {"day", c.day},
                    {"playedMs", std::round(c.playedMs)},
                    {"lifted", c.lifted}});
  }
  doc["children"] = std::move(list);
  return doc;
}

bool ChildrenStore::save() {
  if (held_) {
    console_.print("not saving the roster: the damaged one is kept in place");
    return false;
  }
  // The replace handler writes a substitute for bytes that are not valid UTF-8, where the default
  // would throw. readRoster cuts names at 40 bytes, which can split a character.
  return store_.setText(kCategory, kRosterKey,
                        toJson().dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace pimka
