// Every way reading an asset can fail is a missing (or damaged) asset, never an exception or
// a hang: a folder or a FIFO where a file should be, a file too large, and a small picture
// whose header claims an enormous size.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/audio/null_audio.hpp"
#include "engine/audio/sound_length.hpp"
#include "engine/core/console.hpp"
#include "engine/core/file_read.hpp"
#include "engine/core/text_file.hpp"
#include "engine/render/assets.hpp"
#include "engine/render/image_data.hpp"
#include "engine/render/picture_files.hpp"

namespace pk {
namespace {

namespace fs = std::filesystem;

class AssetReads : public ::testing::Test {
 protected:
  AssetReads() { console_.setEcho(false); }
  std::string at(const std::string& rel) const { return folder_.root() + "/" + rel; }
  bool printed(const std::string& line) const {
    return std::find(console_.all().begin(), console_.all().end(), line) != console_.all().end();
  }
  testing::AssetFolder folder_;
  Console console_;
};

TEST_F(AssetReads, WholeFileReadsRefuseFoldersFifosAndOversizedFiles) {
  folder_.file("a.txt", "hello");
  fs::create_directories(at("dir"));
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
  std::string error;
  EXPECT_EQ(readWholeFile(at("a.txt"), &error), "hello");
  EXPECT_EQ(readFileStart(at("a.txt"), 2), "he");
  EXPECT_FALSE(readWholeFile(at("a.txt"), &error, 4));
  EXPECT_NE(error.find("larger than 4 bytes"), std::string::npos) << error;
  for (const char* rel : {"dir", "fifo"}) {  // a FIFO with no writer must not block
    EXPECT_FALSE(readWholeFile(at(rel), &error)) << rel;
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  }
  EXPECT_FALSE(readWholeFile(at("none"), &error));
  EXPECT_FALSE(readWholeFile(std::string("a\0b", 3)));
  EXPECT_FALSE(readLines(folder_.root(), "dir"));
}

TEST_F(AssetReads, AFolderWhereASoundShouldBeIsAMissingSound) {
  fs::create_directories(at("mp3/pop.mp3"));
  EXPECT_FALSE(soundLengthMs(at("mp3/pop.mp3")));
  NullAudio audio(folder_.root(), console_, [] { return 0.0; });
  SoundHandle h;
  EXPECT_NO_THROW(h = audio.loadSound("mp3/pop.mp3"));
  EXPECT_TRUE(h.empty());
  EXPECT_NO_THROW(h = audio.loadStream("mp3/pop.mp3"));
  EXPECT_TRUE(h.empty());
  EXPECT_TRUE(printed("missing asset: mp3/pop.mp3"));
}

// A real 1 x 1 PNG whose header is then made to claim w x h (its checksum no longer matches,
// which matters not: it must be refused before any decoding).
void claimSize(const std::string& path, uint32_t w, uint32_t h) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  const unsigned char bytes[8] = {
      static_cast<unsigned char>(w >> 24), static_cast<unsigned char>(w >> 16),
      static_cast<unsigned char>(w >> 8),  static_cast<unsigned char>(w),
      static_cast<unsigned char>(h >> 24), static_cast<unsigned char>(h >> 16),
      static_cast<unsigned char>(h >> 8),  static_cast<unsigned char>(h)};
  f.seekp(16);
  f.write(reinterpret_cast<const char*>(bytes), 8);
}

TEST_F(AssetReads, PicturesClaimingMoreThanTheLimitAreRefusedBeforeDecoding) {
  struct Case {
    const char* name;
    uint32_t w, h;
  };
  const Case cases[] = {{"huge.png", 60000, 60000},
                        {"wide.png", 8193, 1},
                        {"budget.png", 8192, 8192},
                        {"empty.png", 0, 10}};
  Assets assets(folder_.root(), console_);
  for (const Case& c : cases) {
    folder_.solid(c.name, 1, 1, {1, 2, 3, 255});
    claimSize(at(c.name), c.w, c.h);
    const auto data = assets.image(c.name);
    ASSERT_TRUE(data) << c.name;
    EXPECT_TRUE(data->placeholder) << c.name;
  }
  EXPECT_EQ(assets.imagesDecoded(), 0);
  EXPECT_TRUE(printed("damaged asset: huge.png claims 60000 x 60000 pixels"));
  EXPECT_TRUE(printed("damaged asset: wide.png claims 8193 x 1 pixels"));
}

TEST_F(AssetReads, PicturesWithinTheLimitAndOddFilesInPlaceOfPictures) {
  folder_.solid("tall.png", 1, 8192, {1, 2, 3, 255});
  folder_.file("text.png", "not a picture at all, but long enough to have a header");
  fs::create_directories(at("dir.png"));
  Assets assets(folder_.root(), console_);
  EXPECT_FALSE(assets.image("tall.png")->placeholder);
  EXPECT_TRUE(assets.image("text.png")->placeholder);
  EXPECT_TRUE(assets.image("dir.png")->placeholder);
  EXPECT_EQ(assets.imagesDecoded(), 1);
  EXPECT_TRUE(printed("missing asset: dir.png"));
  EXPECT_TRUE(printed("missing asset: text.png"));
}

}  // namespace
}  // namespace pk
