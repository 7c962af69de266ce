// The read-ahead lists on disk: one text key holding a JSON object with the file's kind, its
// version, the program that wrote it and the lists themselves.
#include "app/ahead_pictures_file.hpp"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/assets.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/preference_store.hpp"

namespace pimka {
namespace {
using Json = nlohmann::json;
constexpr const char* kKey = "lists";
constexpr const char* kKind = "pimka read-ahead lists";
}  // namespace

AheadPicturesFile::AheadPicturesFile(pk::Engine& engine, std::string build)
    : engine_(engine), build_(std::move(build)) {}

AheadPicturesFile::~AheadPicturesFile() {
  engine_.scenes().setAheadListsChanged({});
}

void AheadPicturesFile::attach() {
  if (!engine_.assets().readsAhead()) return;
  load();
  engine_.scenes().setAheadListsChanged([this] { save(); });
}

void AheadPicturesFile::load() {
  pk::Console& console = engine_.console();
  const std::optional<std::string> text = engine_.store().getText(kCategory, kKey);
  if (!text) return;  // first run, or a file without the lists (said by the store if damaged)
  const auto ignore = [&](const std::string& why) {
    console.print("read-ahead lists ignored (" + why + "); written afresh when a screen closes");
  };
  if (text->size() > kMaxBytes) return ignore("too large");
  const Json doc = Json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return ignore("damaged");
  const auto field = [&](const char* name) {
    auto it = doc.find(name);
    return it == doc.end() ? Json() : *it;
  };
  if (field("kind") != kKind) return ignore("not a list of ours");
  if (field("version") != kVersion) return ignore("another version's");
  if (field("build") != build_) return ignore("written by another build");
  std::string why;
  if (!engine_.scenes().restoreAheadLists(field("screens"), &why)) return ignore(why);
  // Entries left out (pictures gone since, screens no longer there) leave the file too, or a
  // list that then never changes would keep naming them.
  if (engine_.scenes().aheadLists() != field("screens")) save();
}

bool AheadPicturesFile::save() {
  Json doc = {{"kind", kKind},
              {"version", kVersion},
              {"build", build_},
              {"screens", engine_.scenes().aheadLists()}};
  const std::string text = doc.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > kMaxBytes) {
    engine_.console().print("read-ahead lists not written: too large");
    return false;
  }
  const bool saved = engine_.store().setText(kCategory, kKey, text);
  if (saved) ++saves_;
  return saved;
}

}  // namespace pimka
