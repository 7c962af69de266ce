// The asset root: resolves relative paths, decodes images and rasterises text (once per font,
// size and string) and shares each picture while anything shows it; pictures nothing shows any
// more stay in a cache within a memory budget, the least recently asked for let go first, so a
// screen visited again finds its pictures while the screens left long ago give theirs back.
// Fonts open by name through fonts/fonts.json. Missing files never stop the game: images become
// a visible placeholder box with their path written on it, fonts fall back to a font of the
// machine, and each missing path is printed once on the console as "missing asset: " followed
// by the path.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/picture_reader.hpp"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace pk {

class Console;
struct ImageData;

enum class TextAlign { Left, Center, Right };

class Assets {
 public:
  // `root` is the asset folder (may not exist). The console hears about missing files.
  Assets(std::string root, Console& console);
  ~Assets();
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;

  const std::string& root() const { return root_; }
  Console& console() { return console_; }

  // Full path of a relative asset path; empty when the path is unsafe (absolute, or with a
  // ".." part), which is then treated as missing.
  std::string resolve(const std::string& relPath) const;
  bool exists(const std::string& relPath) const;

  // The picture at `relPath`, decoded on first use and shared afterwards; never null (a
  // placeholder when the file is missing or damaged). Decoded again only when it had left the
  // cache (see cacheBudget()).
  std::shared_ptr<ImageData> image(const std::string& relPath);
  // Reading ahead: a screen's pictures read on a worker thread before it asks for them, so
  // that its create finds them ready (image() takes them over, waiting only for one being
  // read at that moment, reading itself one the worker has not started). The pictures alive
  // now are left out. `premultiply` and `prepareDense` make what the frame would make when it
  // first draws them (for the CPU rasteriser). Nothing happens without threads, or with
  // PIMKA_READ_AHEAD=0 in the environment.
  using AheadPicture = PictureReader::Job;
  // `group` names what they are read for; endReadAhead(group), once it has asked for what it
  // wanted, puts those it did not take into the cache and drops those not yet started.
  void readAhead(const std::vector<AheadPicture>& pictures, const std::string& group = {});
  void endReadAhead(const std::string& group);
  bool readsAhead() const { return readAheadAllowed_ && PictureReader::available(); }
  // Pictures queued or being read ahead now.
  int readingAhead() const { return reader_ ? reader_->waiting() : 0; }
  // Pictures read ahead are held for the screen they were read for, outside the budget (so
  // the pictures of a screen larger than the budget are not let go before it asks for them),
  // until it asks or this long has passed; then they go into the cache like any other.
  static constexpr std::chrono::milliseconds kReadAheadHold{5000};
  void setReadAheadHold(std::chrono::milliseconds hold) { readAheadHold_ = hold; }
  // Notes the image paths asked for from now on (a screen opening), until stopRecording(),
  // which gives them in the order first asked, once each.
  void startRecording();
  std::vector<std::string> stopRecording();
  // For each path whose picture is alive now, what has been made of it (its premultiplied
  // pixels, its double-density copy's): the list to read ahead when its screen comes back.
  std::vector<AheadPicture> whatWasMade(const std::vector<std::string>& paths) const;

  // How many image files have been decoded (tests check that nothing is loaded twice).
  int imagesDecoded() const { return imagesDecoded_.load(); }

  // The bytes of pictures (files and texts, their copies included) that nothing but the cache
  // holds, past which the least recently asked for are let go. Default kCacheBudget.
  static constexpr size_t kCacheBudget = size_t{48} << 20;
  void setCacheBudget(size_t bytes);
  size_t cacheBudget() const { return cacheBudget_; }
  // Lets go of the oldest pictures nothing shows past the budget. Called by the scene manager
  // once a screen has been left, and after every 32 new pictures or 1 MB of them.
  void trimCache();
  // What the cache holds now: every picture it knows of still alive, and the bytes of those
  // that nothing else holds.
  struct CacheUse {
    int pictures = 0;
    size_t bytes = 0;
    int idle = 0;
    size_t idleBytes = 0;
  };
  CacheUse cacheUse() const;

  // The screen's pixels per canvas unit. From kDenseScale up, each picture with a
  // double-density file beside it ("x@2x.png" for "x.png", exactly twice the size) carries
  // it as ImageData::dense, for pictures loaded before and after; below, they are let go.
  static constexpr float kDenseScale = 1.5f;
  void setScreenScale(float pixelsPerUnit);
  bool dense() const { return dense_; }

  // The font named `name` ("frankfurter", "bradbunr") at `pixelSize`, or the fallback font;
  // nullptr only when the machine has no TTF at all. The Assets object owns it.
  TTF_Font* font(const std::string& name, int pixelSize);

  // Text rasterised in white (the renderer tints it with the object's colour), cached per
  // (font, size, string, wrap width, alignment). Never null; an empty string or a missing
  // font gives an empty picture (no pixels) whose height is the line height.
  // `size` is in canvas units; `wrapWidth` 0 breaks lines only at '\n'.
  std::shared_ptr<ImageData> text(const std::string& fontName, float size, const std::string& str,
                                  float wrapWidth = 0, TextAlign align = TextAlign::Left);
  int textsRendered() const { return textsRendered_; }
  // The line height of a font at a size, canvas units (0 without any font).
  float lineHeight(const std::string& fontName, float size);

  // A placeholder picture for `label` (a coloured box with the label written on it).
  std::shared_ptr<ImageData> placeholder(const std::string& label);

 private:
  std::string fontFile(const std::string& name);
  std::shared_ptr<ImageData> decode(const std::string& rel, bool quietWhenMissing);
  SDL_Surface* decodeSurface(const std::string& rel, bool quietWhenMissing);
  void attachDense(ImageData& base);
  std::shared_ptr<ImageData> readJob(const AheadPicture& job);
  // Pictures read ahead that nothing took within the hold go into the cache.
  void adoptReadAhead();
  void adopt(std::vector<std::pair<std::string, std::shared_ptr<ImageData>>> read);
  std::string fallbackFontFile();
  void loadFontTable();

  std::string root_;
  Console& console_;
  // Keeps a picture alive while in the budget; most recently asked for at the back.
  void keep(const std::shared_ptr<ImageData>& data);
  void trimAfterNew(const ImageData& data);
  static constexpr int kTrimEveryPictures = 32;
  static constexpr size_t kTrimEveryBytes = size_t{1} << 20;

  std::unordered_map<std::string, std::weak_ptr<ImageData>> images_;
  std::list<std::shared_ptr<ImageData>> kept_;
  std::unordered_map<const ImageData*, std::list<std::shared_ptr<ImageData>>::iterator> keptAt_;
  size_t cacheBudget_ = kCacheBudget;
  int newPictures_ = 0;  // made since the last trim
  size_t newBytes_ = 0;
  // Double-density copies may be read on the renderer's worker thread.
  std::atomic<int> imagesDecoded_{0};
  bool dense_ = false;

  bool recording_ = false;
  std::vector<std::string> recorded_;
  std::unordered_set<std::string> recordedSet_;
  bool readAheadAllowed_ = true;
  std::chrono::milliseconds readAheadHold_ = kReadAheadHold;

  bool fontTableLoaded_ = false;
  bool fontTablePresent_ = false;
  std::map<std::string, std::string> fontTable_;  // name -> file name under fonts/
  std::map<std::string, std::string> fontFiles_;  // name -> resolved file (or fallback)
  std::string fallbackFont_;
  bool fallbackSearched_ = false;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;  // (file, size)

  using TextKey = std::tuple<std::string, float, std::string, float, int>;
  std::map<TextKey, std::weak_ptr<ImageData>> texts_;
  int textsRendered_ = 0;
  bool ttfStarted_ = false;
  // Held by the copies' loaders: a copy drawn after its Assets has gone reads nothing.
  std::shared_ptr<Assets*> self_ = std::make_shared<Assets*>(this);
  // Last: its worker reads through the members above, and is stopped first.
  std::unique_ptr<PictureReader> reader_;
};

}  // namespace pk
