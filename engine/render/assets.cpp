// Asset files: safe path resolution, the image cache with placeholders, the font table with
// its fallback, and the text picture cache.
#include "engine/render/assets.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/core/console.hpp"
#include "engine/core/file_read.hpp"
#include "engine/render/image_data.hpp"

namespace pk {

namespace fs = std::filesystem;

namespace {

// The largest picture decoded: a side of 8192 and 32 M pixels (128 MB as RGBA). A small
// file may claim any size in its header; one past this is refused before decoding.
constexpr uint32_t kMaxImageSide = 8192;
// 8192 x 4096 is exactly this limit and passes; 8192 x 8192 keeps to the side limit but has
// 67,108,864 pixels and is refused.
constexpr uint64_t kMaxImagePixels = uint64_t{32} << 20;

enum class Header { Fine, NotPng, TooLarge };

// Checks the PNG signature and the size its header claims (every picture of the game is a
// PNG; anything else is a damaged asset).
Header checkPngHeader(const std::string& start, uint32_t& width, uint32_t& height) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The length test comes first so that the later reads stay inside the string: the two sizes sit
  // at offsets 16 and 20 and end at byte 24.
  if (start.size() < 24 || std::memcmp(start.data(), kSignature, 8) != 0 ||
      start.compare(12, 4, "IHDR") != 0) {
    return Header::NotPng;
  }
  // PNG sizes are big-endian. Reading through unsigned char keeps bytes above 127 from turning
  // negative; 00 00 03 C0 gives 960.
  auto be32 = [&](size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(start.data() + at);
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
  };
  width = be32(16);
  height = be32(20);
  // A zero side is also answered with TooLarge. Width and height are already set here, so the
  // caller can print the claimed size.
  if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide ||
      uint64_t{width} * height > kMaxImagePixels) {
    return Header::TooLarge;
  }
  return Header::Fine;
}

// Takes over `s`: it is either returned as it is or freed after the conversion, so callers must go
// on with the result only. Null comes back for a null input or a failed conversion.
SDL_Surface* toRgba(SDL_Surface* s) {
  if (!s) return nullptr;
  if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return c;
}

// ".." is refused only as a whole path part, so "a..b.png" passes. A NUL is refused because
// c_str() users would see a shorter path than the one checked here.
bool safeRelative(const std::string& rel) {
  if (rel.empty() || rel[0] == '/' || rel[0] == '\\') return false;
  if (rel.find('\0') != std::string::npos || rel.find('\\') != std::string::npos) return false;
  for (const auto& part : fs::path(rel)) {
    if (part == "..") return false;
  }
  return true;
}

// Rounds to whole pixels but never below 1, since callers divide by the result: 12.4 gives 12,
// 12.5 gives 13, 0.3 gives 1.
int pixelSizeFor(float size) {
  return std::max(1, static_cast<int>(std::lround(size)));
}

}  // namespace

Assets::Assets(std::string root, Console& console) : root_(std::move(root)), console_(console) {
  ttfStarted_ = TTF_Init() == 0;
  IMG_Init(IMG_INIT_PNG);
  const char* ahead = std::getenv("PIMKA_READ_AHEAD");
  readAheadAllowed_ = !(ahead && std::strcmp(ahead, "0") == 0);
}

Assets::~Assets() {
  reader_.reset();  // its worker reads files through this object
  keptAt_.clear();
  kept_.clear();
  texts_.clear();
  images_.clear();
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  fonts_.clear();
  if (ttfStarted_) TTF_Quit();
}

// An empty result means the path was refused. With an empty root the path stays relative to the
// working directory.
std::string Assets::resolve(const std::string& rel) const {
  if (!safeRelative(rel)) return {};
  if (root_.empty()) return rel;
  return root_ + "/" + rel;
}

bool Assets::exists(const std::string& rel) const {
  std::string full = resolve(rel);
  // With an error code a file system failure counts as "not there" instead of throwing.
  std::error_code ec;
  return !full.empty() && fs::is_regular_file(full, ec);
}

// Reads the header first, so an oversized picture is turned away before SDL_image allocates for
// it. The caller owns the surface. `quietWhenMissing` silences only a file that cannot be read;
// one that is there but does not decode is still reported.
SDL_Surface* Assets::decodeSurface(const std::string& rel, bool quietWhenMissing) {
  std::string full = resolve(rel);
  SDL_Surface* s = nullptr;
  const std::optional<std::string> start = full.empty() ? std::nullopt : readFileStart(full, 24);
  uint32_t width = 0, height = 0;
  // An unreadable file keeps Fine here, which sends it to the "missing" message below; the test of
  // `start` keeps it from being decoded.
  const Header header = start ? checkPngHeader(*start, width, height) : Header::Fine;
  if (start && header == Header::Fine) s = toRgba(IMG_Load(full.c_str()));
  if (s) {
    ++imagesDecoded_;
    return s;
  }
  if (header == Header::TooLarge) {
    console_.printOnce("damaged asset: " + rel + " claims " + std::to_string(width) + " x " +
                       std::to_string(height) + " pixels");
  } else if (!quietWhenMissing || start) {
    console_.printOnce("missing asset: " + rel);
  }
  return nullptr;
}

std::shared_ptr<ImageData> Assets::decode(const std::string& rel, bool quietWhenMissing) {
  SDL_Surface* s = decodeSurface(rel, quietWhenMissing);
  return s ? std::make_shared<ImageData>(rel, s) : nullptr;
}

std::shared_ptr<ImageData> Assets::image(const std::string& rel) {
  if (recording_ && recordedSet_.insert(rel).second) recorded_.push_back(rel);
  auto it = images_.find(rel);
  if (it != images_.end()) {
    if (std::shared_ptr<ImageData> data = it->second.lock()) {
      keep(data);
      return data;
    }
  }
  std::shared_ptr<ImageData> data;
  if (std::optional<std::shared_ptr<ImageData>> ahead =
          reader_ ? reader_->take(rel) : std::nullopt) {
    data = std::move(*ahead);
    // The screen's density may have changed since it was queued.
    if (data && !dense_) data->dense.reset();
  } else {
    data = decode(rel, false);
  }
  if (!data) {
    data = placeholder(rel);
    data->path = rel;
  } else if (dense_) {
    attachDense(*data);
  }
  images_[rel] = data;
  keep(data);
  trimAfterNew(*data);
  return data;
}

// Runs on the reader's worker (or on the main thread when it asks first): it touches only
// what is safe from either, the asset root, the console (locked) and the count of decodes.
std::shared_ptr<ImageData> Assets::readJob(const AheadPicture& job) {
  SDL_Surface* s = decodeSurface(job.path, false);
  if (!s) return nullptr;
  auto data = std::make_shared<ImageData>(job.path, s);
  if (job.dense) attachDense(*data);
  if (job.premultiply) data->premultipliedPixels();
  return data;  // the copy, when asked for, is made ready by the reader afterwards
}

void Assets::readAhead(const std::vector<AheadPicture>& pictures, const std::string& group) {
  if (!readsAhead()) return;
  std::vector<AheadPicture> jobs;
  for (const AheadPicture& p : pictures) {
    auto it = images_.find(p.path);
    if (it != images_.end() && !it->second.expired()) continue;
    AheadPicture job = p;
    job.group = group;
    job.dense = dense_;
    job.prepareDense = job.prepareDense && dense_;
    jobs.push_back(std::move(job));
  }
  if (jobs.empty()) return;
  if (!reader_) {
    reader_ =
        std::make_unique<PictureReader>([this](const AheadPicture& job) { return readJob(job); });
  }
  reader_->read(std::move(jobs));
}

void Assets::adoptReadAhead() {
  if (reader_) adopt(reader_->takeFinished(readAheadHold_));
}

void Assets::endReadAhead(const std::string& group) {
  if (reader_) adopt(reader_->endGroup(group));
}

void Assets::adopt(std::vector<std::pair<std::string, std::shared_ptr<ImageData>>> read) {
  for (auto& [rel, data] : read) {
    if (!data) continue;  // unreadable: said on the console; a placeholder when asked for
    auto it = images_.find(rel);
    if (it != images_.end() && !it->second.expired()) continue;
    if (!dense_) data->dense.reset();
    images_[rel] = data;
    keep(data);
  }
}

void Assets::startRecording() {
  recording_ = true;
  recorded_.clear();
  recordedSet_.clear();
}

std::vector<std::string> Assets::stopRecording() {
  recording_ = false;
  recordedSet_.clear();
  return std::exchange(recorded_, {});
}

std::vector<Assets::AheadPicture> Assets::whatWasMade(const std::vector<std::string>& paths) const {
  std::vector<AheadPicture> out;
  for (const std::string& rel : paths) {
    auto it = images_.find(rel);
    const std::shared_ptr<ImageData> data = it == images_.end() ? nullptr : it->second.lock();
    if (!data || data->placeholder) continue;
    AheadPicture p;
    p.path = rel;
    p.premultiply = data->hasPremultiplied();
    p.prepareDense = data->dense && !data->dense->preparing.load(std::memory_order_acquire) &&
                     data->dense->hasPremultiplied();
    out.push_back(std::move(p));
  }
  return out;
}

void Assets::keep(const std::shared_ptr<ImageData>& data) {
  auto at = keptAt_.find(data.get());
  if (at != keptAt_.end()) {
    kept_.splice(kept_.end(), kept_, at->second);
    return;
  }
  kept_.push_back(data);
  keptAt_.emplace(data.get(), std::prev(kept_.end()));
}

// A screen that makes hundreds of small texts at once would otherwise walk the cache for
// every one of them.
void Assets::trimAfterNew(const ImageData& data) {
  newBytes_ += data.bytes();
  if (++newPictures_ >= kTrimEveryPictures || newBytes_ >= kTrimEveryBytes) trimCache();
}

void Assets::setCacheBudget(size_t bytes) {
  cacheBudget_ = bytes;
  trimCache();
}

// Only pictures nothing else holds count against the budget: letting go of one that is shown
// would free nothing. The oldest of them go first.
void Assets::trimCache() {
  adoptReadAhead();
  newPictures_ = 0;
  newBytes_ = 0;
  size_t idle = 0;
  for (const auto& data : kept_) {
    if (data.use_count() == 1) idle += data->bytes();
  }
  for (auto it = kept_.begin(); it != kept_.end() && idle > cacheBudget_;) {
    if (it->use_count() != 1) {
      ++it;
      continue;
    }
    idle -= std::min(idle, (*it)->bytes());
    keptAt_.erase(it->get());
    it = kept_.erase(it);
  }
  // The names of pictures gone for good.
  std::erase_if(images_, [](const auto& e) { return e.second.expired(); });
  std::erase_if(texts_, [](const auto& e) { return e.second.expired(); });
}

Assets::CacheUse Assets::cacheUse() const {
  CacheUse use;
  for (const auto& data : kept_) {
    const size_t b = data->bytes();
    ++use.pictures;
    use.bytes += b;
    if (data.use_count() == 1) {
      ++use.idle;
      use.idleBytes += b;
    }
  }
  return use;
}

// "x.png" -> "x@2x.png"; a copy whose size is not exactly twice the picture's is refused
// (it would be drawn out of place) and said on the console. The size is read from the file's
// header; the pixels are read the first time the copy is drawn (most copies of the pictures
// loaded in a run are never drawn).
void Assets::attachDense(ImageData& base) {
  if (base.dense || base.placeholder || base.width <= 0) return;
  const std::string& rel = base.path;
  // At least one character must precede ".png"; the size test also keeps size() - 4 from wrapping
  // around.
  if (rel.size() < 5 || rel.compare(rel.size() - 4, 4, ".png") != 0) return;
  const std::string denseRel = rel.substr(0, rel.size() - 4) + "@2x.png";
  if (!exists(denseRel)) return;
  const std::optional<std::string> start = readFileStart(resolve(denseRel), 24);
  uint32_t width = 0, height = 0;
  if (!start || checkPngHeader(*start, width, height) != Header::Fine) {
    // Called for its message only: the same header check fails again inside, so no surface comes
    // back that would need freeing.
    decodeSurface(denseRel, true);  // says what is wrong with it
    return;
  }
  // A 100 x 50 picture needs a copy of exactly 200 x 100; 199 x 100 is refused.
  if (width != 2u * static_cast<uint32_t>(base.width) ||
      height != 2u * static_cast<uint32_t>(base.height)) {
    console_.printOnce("damaged asset: " + denseRel + " is " + std::to_string(width) + " x " +
                       std::to_string(height) + ", not twice " + rel);
    return;
  }
  auto d = std::make_shared<ImageData>(denseRel, nullptr);
  d->width = static_cast<int>(width);
  d->height = static_cast<int>(height);
  d->drawnOnly = true;  // hit tests, masks and effects read the picture itself
  // The picture can outlive this object, so the loader holds a weak reference and yields null once
  // the owner is gone, instead of following a dangling pointer.
  d->loadPixels = [owner = std::weak_ptr<Assets*>(self_), denseRel]() -> SDL_Surface* {
    const std::shared_ptr<Assets*> assets = owner.lock();
    return assets ? (*assets)->decodeSurface(denseRel, false) : nullptr;
  };
  base.dense = std::move(d);
}

void Assets::setScreenScale(float pixelsPerUnit) {
  const bool dense = pixelsPerUnit >= kDenseScale;
  if (dense == dense_) return;
  dense_ = dense;
  for (auto& [rel, weak] : images_) {
    const std::shared_ptr<ImageData> data = weak.lock();
    if (!data) continue;
    if (dense_) {
      attachDense(*data);
    } else {
      data->dense.reset();
    }
  }
}

std::shared_ptr<ImageData> Assets::placeholder(const std::string& label) {
  const int w = 128, h = 96;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (s) {
    // A loud magenta box with a dark frame, so a missing picture is seen at once.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 60, 0, 60, 255));
    SDL_Rect inner{3, 3, w - 6, h - 6};
    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, 255, 0, 255, 255));
    // The empty name skips the font table and goes straight to the fallback font, so the label
    // does not depend on the game's own font files.
    if (TTF_Font* f = font("", 12)) {
      SDL_Color black{0, 0, 0, 255};
      if (SDL_Surface* t = TTF_RenderUTF8_Blended_Wrapped(f, label.c_str(), black, w - 10)) {
        // Centred vertically but never above y = 5: a label 30 high starts at 33, while one 120
        // high would start at -12 and is moved to 5, its lower end clipped.
        SDL_Rect dst{5, std::max(5, (h - t->h) / 2), t->w, t->h};
        SDL_SetSurfaceBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(t, nullptr, s, &dst);
        SDL_FreeSurface(t);
      }
    }
  }
  return std::make_shared<ImageData>(label, s, true);
}

void Assets::loadFontTable() {
  if (fontTableLoaded_) return;
  // Set before reading, so a missing or damaged table is not read again.
  fontTableLoaded_ = true;
  std::string full = resolve("fonts/fonts.json");
  const std::optional<std::string> text = readWholeFile(full);
  if (!text) {
    console_.printOnce("missing asset: fonts/fonts.json");
    return;
  }
  // Set before parsing: with a damaged table, fontFile() still reports the names it cannot find.
  fontTablePresent_ = true;
  try {
    auto j = nlohmann::json::parse(*text);
    for (auto& [name, file] : j.items()) {
      // get<std::string>() would throw on another type and lose the entries after it.
      if (!file.is_string()) continue;
      std::string f = file.get<std::string>();
      // A file name only: the table never points outside fonts/.
      if (f.find('/') != std::string::npos || !safeRelative(f)) continue;
      fontTable_[name] = f;
    }
  } catch (const std::exception&) {
    console_.printOnce("damaged asset: fonts/fonts.json");
  }
}

// Searches the system once and remembers the outcome, even an empty one when no font is found.
std::string Assets::fallbackFontFile() {
  if (fallbackSearched_) return fallbackFont_;
  fallbackSearched_ = true;
  const char* preferred[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
  std::error_code ec;
  for (const char* p : preferred) {
    if (fs::is_regular_file(p, ec)) return fallbackFont_ = p;
  }
  std::vector<std::string> found;
  for (auto it = fs::recursive_directory_iterator("/usr/share/fonts", ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->path().extension() == ".ttf") found.push_back(it->path().string());
  }
  // Directory order is unspecified; sorting makes the choice repeatable for the same set of fonts.
  std::sort(found.begin(), found.end());
  if (!found.empty()) fallbackFont_ = found.front();
  return fallbackFont_;
}

// Resolves a name through the font table, then the fallback, and caches the answer, so each name
// is looked up and reported once. The result can be empty.
std::string Assets::fontFile(const std::string& name) {
  auto it = fontFiles_.find(name);
  if (it != fontFiles_.end()) return it->second;
  std::string file;
  if (!name.empty()) {
    loadFontTable();
    auto t = fontTable_.find(name);
    if (t != fontTable_.end()) {
      std::string rel = "fonts/" + t->second;
      if (exists(rel)) {
        file = resolve(rel);
      } else {
        console_.printOnce("missing asset: " + rel);
      }
    } else if (fontTablePresent_) {
      // The table is there but does not know this name.
      console_.printOnce("missing asset: fonts/" + name);
    }
  }
  if (file.empty()) file = fallbackFontFile();
  fontFiles_[name] = file;
  return file;
}

TTF_Font* Assets::font(const std::string& name, int pixelSize) {
  if (!ttfStarted_) return nullptr;
  std::string file = fontFile(name);
  if (file.empty()) return nullptr;
  // Keyed by file rather than name, so names that share a file also share the open font.
  auto key = std::make_pair(file, pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
  // The fallback is opened anew for this key, so each cached entry has its own handle to close. If
  // that fails too, the null is cached and the open is not retried.
  if (!f && file != fallbackFontFile()) {
    console_.printOnce("damaged asset: " + file);
    f = TTF_OpenFont(fallbackFontFile().c_str(), pixelSize);
  }
  fonts_[key] = f;
  return f;
}

float Assets::lineHeight(const std::string& fontName, float size) {
  int px = pixelSizeFor(size);
  TTF_Font* f = font(fontName, px);
  // Scales the whole-pixel height back to the asked size: for 12.4 the font is opened at 12, and a
  // height of 14 becomes about 14.47.
  return f ? TTF_FontHeight(f) * (size / px) : 0;
}

std::shared_ptr<ImageData> Assets::text(const std::string& fontName, float size,
                                        const std::string& str, float wrapWidth, TextAlign align) {
  TextKey key{fontName, size, str, wrapWidth, static_cast<int>(align)};
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    if (std::shared_ptr<ImageData> data = it->second.lock()) {
      keep(data);
      return data;
    }
  }

  int px = pixelSizeFor(size);
  TTF_Font* f = font(fontName, px);
  SDL_Surface* s = nullptr;
  if (f && !str.empty()) {
    SDL_Color white{255, 255, 255, 255};
    bool multi = wrapWidth > 0 || str.find('\n') != std::string::npos;
    if (multi) {
      int wrapPx = wrapWidth > 0 ? std::max(1, static_cast<int>(wrapWidth * px / size)) : 0;
      TTF_SetFontWrappedAlign(f, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                 : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_LEFT);
      s = TTF_RenderUTF8_Blended_Wrapped(f, str.c_str(), white, wrapPx);
    } else {
      s = TTF_RenderUTF8_Blended(f, str.c_str(), white);
    }
    s = toRgba(s);
    ++textsRendered_;
  }
  auto data = std::make_shared<ImageData>("text:" + str, s);
  if (!s) {
    data->width = 0;
    data->height = f ? TTF_FontHeight(f) : px;
  }
  texts_[std::move(key)] = data;
  keep(data);
  trimAfterNew(*data);
  return data;
}

}  // namespace pk
