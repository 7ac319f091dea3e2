/*
 * Tests how asset files are found, listed and loaded, from folders on disk up to the texts and
 * pictures the engine asks for. The fixture lays out a small tree with a game folder that has a
 * manifest, an author's folder without one, and a file outside both; tests rewrite parts of it
 * before opening the folders. The checks cover which folder wins, the order of listings, how often
 * a picture's header is read, and the problem reported for a manifest that cannot be used.
 */
#include "engine/Assets.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "platform/files/AssetFolders.h"
#include "platform/headless/HeadlessPlatform.h"

namespace fs = std::filesystem;

namespace {

class AssetFolderTest : public testing::Test {
 protected:
  // Clears what an earlier run may have left and builds the tree anew. The manifest test also
  // calls it by hand between cases, so it must work on a tree that already exists.
  void SetUp() override {
    base = fs::temp_directory_path() / ("pictile-assets-" + std::to_string(getpid()));
    fs::remove_all(base);
    Write("game/manifest.txt", "Level_0/text/11.txt\nLevel_0/text/12.txt\nfonts/f.ttf\n");
    Write("game/Level_0/text/11.txt", "game 11");
    Write("game/Level_0/text/12.txt", "game 12");
    Write("game/fonts/f.ttf", "font");
    Write("author/Level_0/text/11.txt", "author 11");  // no manifest: its files are listed
    Write("outside.txt", "secret");
  }
  void TearDown() override { fs::remove_all(base); }
  // Makes missing parent folders and replaces a file of the same name, which is how tests swap the
  // manifest. The stream closes at the end of the statement, so the bytes can be read straight
  // after.
  void Write(const std::string& name, const std::string& bytes) {
    fs::create_directories((base / name).parent_path());
    std::ofstream(base / name, std::ios::binary) << bytes;
  }
  fs::path base;
};

TEST_F(AssetFolderTest, AnAuthorsFolderComesFirstAndTheGamesFillsTheRest) {
  platform::AssetFolders folders({(base / "author").string(), (base / "game").string()});
  // The index is the union of both folders: 11.txt is in both and listed once. The order is by
  // byte value, so "Level_0" comes before "fonts", capitals sorting before small letters.
  EXPECT_EQ(
      folders.Index().Files(),
      (std::vector<std::string>{"Level_0/text/11.txt", "Level_0/text/12.txt", "fonts/f.ttf"}));
  EXPECT_EQ(folders.Read("Level_0/text/11.txt"), "author 11");
  EXPECT_EQ(folders.Read("Level_0/text/12.txt"), "game 12");
  EXPECT_EQ(folders.Read("missing.txt"), std::nullopt);
  // The file does exist one level above both folders, so the empty answer shows a refusal and not
  // a missing file.
  EXPECT_EQ(folders.Read("../outside.txt"), std::nullopt) << "no way out of the folders";
  EXPECT_EQ(folders.Read("/etc/hostname"), std::nullopt);
}

TEST_F(AssetFolderTest, PathsWithoutExtensionAndFoldersListedByAscendingName) {
  // Listed out of order on purpose, and a/5.txt and a/4.png are listed without being written.
  Write("game/manifest.txt", "a/2.txt\na/10.txt\na/1.txt\na/sub/3.txt\na/4.png\na/5.txt\n");
  // Each file holds its own path, so the text that comes back tells which file was read.
  for (const char* f : {"a/2.txt", "a/10.txt", "a/1.txt", "a/sub/3.txt"})
    Write(std::string("game/") + f, f);
  platform::HeadlessPlatform platform((base / "game").string());
  engine::Assets assets(platform);
  EXPECT_EQ(assets.LoadText("a/2"), u"a/2.txt");
  EXPECT_EQ(assets.LoadText("a/9"), std::nullopt);
  // Only texts directly under the folder, in ordinal name order; one listed but missing has no
  // text.
  std::vector<std::pair<std::string, std::optional<std::u16string>>> texts;
  // The order compares names character by character, not as numbers: "1.txt" precedes "10.txt"
  // because '.' sorts before '0', and "10.txt" precedes "2.txt". a/sub/3.txt lies deeper and
  // a/4.png is no text, so both are left out.
  for (const auto& asset : assets.LoadAllTexts("a/")) texts.emplace_back(asset.file, asset.text);
  EXPECT_EQ(texts, (std::vector<std::pair<std::string, std::optional<std::u16string>>>{
                       {"a/1.txt", u"a/1.txt"},
                       {"a/10.txt", u"a/10.txt"},
                       {"a/2.txt", u"a/2.txt"},
                       {"a/5.txt", std::nullopt}}));
  EXPECT_TRUE(assets.LoadPicture("a/4").Empty()) << "listed but not a readable picture";
}

// Counts the picture headers it reads.
class CountingPlatform final : public platform::HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  // Counts the requests that reach the platform, then answers as the base class does. An answer
  // remembered above this call adds nothing to the count.
  std::optional<std::pair<int, int>> PictureSize(const std::string& file) override {
    ++reads[file];
    return HeadlessPlatform::PictureSize(file);
  }
  std::map<std::string, int> reads;
};

TEST_F(AssetFolderTest, APicturesSizeIsReadOnceForThePlatformsLifeAndAMissingOneStaysMissing) {
  Write("game/manifest.txt", "ui/lock.png\nui/gone.png\n");
  fs::create_directories(base / "game/ui");
  // copy_file does not create folders, hence the line before it. A real picture is needed, as its
  // header has to be readable.
  fs::copy_file(fs::path(PICTILE_ASSETS) / "ui/lock.png", base / "game/ui/lock.png");
  CountingPlatform platform((base / "game").string());
  // Each pass makes new Assets on the same platform, so sizes remembered inside Assets alone would
  // be read twice.
  for (int engineRun = 0; engineRun < 2; ++engineRun) {
    engine::Assets assets(platform);
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(assets.LoadPicture("ui/lock").Empty());
      EXPECT_TRUE(assets.LoadPicture("ui/gone").Empty());
    }
    EXPECT_EQ(assets.LoadAllPictures("ui/").size(), 2u);
  }
  // One read each after two passes of three loads and a listing. The missing picture counts once
  // as well, so a failed read is remembered like a good one.
  EXPECT_EQ(platform.reads, (std::map<std::string, int>{{"ui/gone.png", 1}, {"ui/lock.png", 1}}));
}

}  // namespace

namespace {

TEST_F(AssetFolderTest, AManifestThatCannotServeIsAProblemNamingIt) {
  const std::string manifest = (base / "game/manifest.txt").string();
  struct Case {
    const char* name;
    // Run after SetUp, so each case spoils an otherwise good tree.
    std::function<void()> make;
    std::string problem;
  };
  const Case cases[] = {
      {"empty", [&] { Write("game/manifest.txt", ""); }, manifest + ": names no files"},
      {"blank lines", [&] { Write("game/manifest.txt", "\n\r\n\n"); },
       manifest + ": names no files"},
      {"binary",
       [&] {
         // The length 9 is given because the bytes end in two zeros, where a plain C string would
         // stop. The literal is split after \x7F since the E of "ELF" would otherwise be read as
         // another hex digit.
         Write("game/manifest.txt", std::string("\x7F"
                                                "ELF\x02\x01\x01\0\0",
                                                9));
       },
       manifest + ": line 1 is not an asset path"},
      {"not UTF-8", [&] { Write("game/manifest.txt", "a.txt\ncaf\xE9.txt\n"); },
       manifest + ": line 2 is not an asset path"},
      {"climbs out", [&] { Write("game/manifest.txt", "a.txt\nb/../../outside.txt\n"); },
       manifest + ": line 2 is not an asset path"},
      {"absolute", [&] { Write("game/manifest.txt", "/etc/passwd\n"); },
       manifest + ": line 1 is not an asset path"},
      {"a folder",
       [&] {
         // The file must go first, as a folder cannot be made under the name of an existing file.
         fs::remove(base / "game/manifest.txt");
         fs::create_directories(base / "game/manifest.txt/inside");
       },
       manifest + ": is a folder, not a regular file"},
      {"a FIFO",
       [&] {
         fs::remove(base / "game/manifest.txt");
         // A plain open of a FIFO for reading waits until someone writes, so its type has to be
         // noticed without such a wait or this case would hang.
         ASSERT_EQ(mkfifo(manifest.c_str(), 0600), 0);
       },
       manifest + ": is a FIFO, not a regular file"},
  };
  for (const Case& c : cases) {
    SetUp();
    c.make();
    // The author's folder has no manifest, which is no problem in itself; the message must name
    // the game's.
    const platform::AssetFolders folders({(base / "author").string(), (base / "game").string()});
    EXPECT_EQ(folders.Problem(), c.problem) << c.name;
  }
  SetUp();
  // Windows line endings and a blank line between names are fine, and the names come out without
  // the \r. Level_0/text/12.txt is on disk but not in this manifest, so it is missing from the
  // index: the manifest decides, not the folder.
  Write("game/manifest.txt", "Level_0/text/11.txt\r\n\r\nfonts/f.ttf\r\n");
  const platform::AssetFolders folders({(base / "game").string()});
  EXPECT_EQ(folders.Problem(), "");
  EXPECT_EQ(folders.Index().Files(),
            (std::vector<std::string>{"Level_0/text/11.txt", "fonts/f.ttf"}));
}

}  // namespace
