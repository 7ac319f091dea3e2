/*
 * Checks which bytes count as a picture, from the header alone up to the whole file, and what the
 * engine draws when a file is refused. Broken files are made from one real picture or a hand-built
 * header and listed in a manifest inside a temporary folder, which the headless platform then
 * serves as its assets. The last test turns to writing: a screenshot either replaces the old file
 * completely or leaves it untouched.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/paint/Pictures.h"

namespace {

namespace fs = std::filesystem;

// PNG stores numbers with the highest byte first: 800 is 0x320 and becomes 00 00 03 20.
std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

// The first 24 bytes of a PNG: signature, IHDR's length and tag, width, height.
std::string PngHead(uint32_t w, uint32_t h, std::string tag = "IHDR") {
  // IHDR's data is 13 bytes long. The parts add up to 8 + 4 + 4 + 4 + 4 = 24 bytes, which is all
  // that PngSize needs.
  return std::string("\x89PNG\r\n\x1A\n", 8) + Be32(13) + tag + Be32(w) + Be32(h);
}

// A side of 4096 is the largest accepted and 4097 is refused on either axis, as are a zero side
// and a head one byte short.
TEST(PictureFiles, SizesComeOnlyFromAPngHeaderWithinBounds) {
  // The length is given because the bytes contain zeros, which would end the string early. It
  // matches a PNG head's 24, so the refusal is for the content and not for being short.
  const std::string jpeg("\xFF\xD8\xFF\xE0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0\xFF\xDB\0\x43",
                         24);
  const struct {
    std::string head;
    std::optional<std::pair<int, int>> size;
  } cases[] = {
      {PngHead(800, 600), std::pair{800, 600}},
      {PngHead(4096, 4096), std::pair{4096, 4096}},
      {PngHead(4097, 10), std::nullopt},         // too wide to decode
      {PngHead(10, 4097), std::nullopt},         // too tall
      {PngHead(0x80000000u, 10), std::nullopt},  // read as a negative width before
      {PngHead(0, 10), std::nullopt},
      {PngHead(800, 600, "IDAT"), std::nullopt},  // the first chunk must be IHDR
      {PngHead(800, 600).substr(0, 23), std::nullopt},
      {jpeg, std::nullopt},  // only PNG is decoded
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::PngSize(c.head), c.size) << testing::PrintToString(c.head);
}

// A folder that lasts as long as the object. Its name depends only on the process, so two alive at
// once would share it and the first to go would delete the other's files.
class TempFolder {
 public:
  TempFolder()
      : path(fs::temp_directory_path() / ("pictile-pictures-" + std::to_string(getpid()))) {
    fs::create_directories(path);
  }
  ~TempFolder() {
    // Taking an error code keeps a failed clean-up from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

TEST(PictureFiles, ARefusedPictureIsMissing) {
  TempFolder folder;
  const std::string real =
      platform::AssetFolders({PICTILE_ASSETS}).Read("Level_16/image/3.png").value();
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before the platform reads them.
  std::ofstream(folder.path / "good.png", std::ios::binary) << real;
  // The real picture's first 24 bytes are swapped for a head claiming 100000 x 100000, so only the
  // size is at fault.
  std::ofstream(folder.path / "huge.png", std::ios::binary)
      << PngHead(100000, 100000) << real.substr(24);
  std::ofstream(folder.path / "photo.png", std::ios::binary)
      << "\xFF\xD8\xFF\xE0 a JPEG by another name";
  std::ofstream(folder.path / "manifest.txt") << "good.png\nhuge.png\nphoto.png\n";
  platform::HeadlessPlatform platform(folder.path.string());
  engine::Engine engine(platform, 1);
  EXPECT_EQ(engine.GetAssets().LoadPicture("good").width, 800);
  EXPECT_TRUE(engine.GetAssets().LoadPicture("huge").Empty());
  EXPECT_TRUE(engine.GetAssets().LoadPicture("photo").Empty());
}

// A picture found without reading it draws, when it shows, as a loaded one: sized then, fitted
// in its rectangle, and drawn as no picture at all when its file is refused.
TEST(PictureFiles, APictureFoundUnreadIsReadWhenItFirstDraws) {
  TempFolder folder;
  const std::string real =
      platform::AssetFolders({PICTILE_ASSETS}).Read("Level_16/image/3.png").value();
  std::ofstream(folder.path / "good.png", std::ios::binary) << real;
  std::ofstream(folder.path / "damaged.png", std::ios::binary) << real.substr(0, real.size() / 2);
  std::ofstream(folder.path / "manifest.txt") << "damaged.png\ngood.png\n";
  platform::HeadlessPlatform platform(folder.path.string());
  engine::Engine engine(platform, 1);
  // A picture that is found but unread has width 0, which differs from Empty, the answer for a
  // name the manifest lacks.
  EXPECT_EQ(engine.GetAssets().FindPicture("good").width, 0);
  EXPECT_TRUE(engine.GetAssets().FindPicture("missing").Empty());
  engine.RegisterScene(0, [&](engine::Object& root) {
    for (const char* name : {"good", "damaged"}) {
      engine::Object& o = root.CreateChild(name);
      o.size = {400, 400};
      auto& picture = o.Add<engine::Picture>();
      picture.sprite = engine.GetAssets().FindPicture(name);
      picture.color = {1, 1, 1, 1};
      picture.preserveAspect = true;
    }
  });
  engine.LoadScene(0);
  engine.Frame(1.0 / 60, {});
  const engine::DrawList frame = engine.BuildDrawList();
  // Commands follow the order of the children, so "good" is first and "damaged" second.
  ASSERT_EQ(frame.size(), 2u);
  EXPECT_EQ(frame[0].kind, engine::DrawCommand::Kind::Sprite);
  EXPECT_EQ(frame[0].file, "good.png");
  EXPECT_FLOAT_EQ(frame[0].rect.w, 400);
  // The width fills the 400 square, and the height follows as 400 x 600 / 800 = 300.
  EXPECT_FLOAT_EQ(frame[0].rect.h, 300);  // 800 x 600, fitted
  // The damaged file was found by name, and only reading it for drawing shows that it is unusable,
  // so a box takes its place.
  EXPECT_EQ(frame[1].kind, engine::DrawCommand::Kind::Box);
}

// A PNG cut short or damaged anywhere is no picture, so its place shows the placeholder.
TEST(PictureFiles, APngCutShortOrDamagedIsMissing) {
  const std::string real =
      platform::AssetFolders({PICTILE_ASSETS}).Read("Level_16/image/3.png").value();
  std::string flipped = real;
  // Flips a single bit. Every PNG chunk carries a checksum, which is how so small a change can be
  // noticed.
  flipped[real.size() / 2] ^= 0x20;
  // The closing IEND chunk has no data, so it is 12 bytes: length, tag and checksum, four each.
  std::string noEnd = real.substr(0, real.size() - 12);
  // The header alone is 33 bytes: the 8-byte signature and IHDR's 4 + 4 + 13 + 4.
  const std::pair<const char*, std::string> cases[] = {
      {"cut in the middle", real.substr(0, real.size() / 2)},
      {"cut just before its end", real.substr(0, real.size() - 1)},
      {"without its end chunk", noEnd},
      {"one bit changed", flipped},
      {"a header alone", real.substr(0, 33)},
  };
  // The intact file has to pass first, or the refusals below would prove nothing.
  EXPECT_TRUE(platform::PngWhole(real));
  for (const auto& [name, bytes] : cases) EXPECT_FALSE(platform::PngWhole(bytes)) << name;
}

// The frame must compress to more than the 2048 bytes allowed below, or the limited write would
// succeed; a gradient, a rounded card and a shadow give it enough detail.
engine::DrawList AFrame() {
  engine::DrawCommand back;
  back.rect = {0, 0, engine::kCanvasWidth, engine::kCanvasHeight};
  back.gradient = true;
  back.color = engine::Color::Rgb255(255, 236, 214);
  back.colorBottom = engine::Color::Rgb255(255, 96, 78);
  engine::DrawCommand card = back;
  card.gradient = false;
  card.rect = {100, 100, 500, 300};
  card.radius = 40;
  card.shadow = true;
  return {back, card};
}

TEST(PictureFiles, AScreenshotThatCannotBeWrittenWholeFailsAndLeavesTheOldFile) {
  TempFolder folder;
  const fs::path png = folder.path / "shot.png";
  std::ofstream(png) << "the previous screenshot";
  platform::HeadlessPlatform platform(std::string(PICTILE_ASSETS));

  // A file size limit stands in for a full disk: writes past it fail.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write return an error instead.
  signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, because an unprivileged process could not raise the hard one
  // again.
  small.rlim_cur = 2048;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = platform.Screenshot(AFrame(), png.string());
  // The limit holds for the whole process, so it is lifted before anything else is checked or
  // written.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, SIG_DFL);

  EXPECT_FALSE(written);
  std::ifstream old(png);
  std::string text;
  std::getline(old, text);
  EXPECT_EQ(text, "the previous screenshot");
  // Only shot.png may remain in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1)
      << "a temporary file was left behind";

  // The same call succeeds once the limit is gone, which shows that the limit caused the failure
  // and that an existing file can be replaced.
  ASSERT_TRUE(platform.Screenshot(AFrame(), png.string()));
  std::ifstream in(png, std::ios::binary);
  std::string head(24, '\0');
  in.read(head.data(), 24);
  EXPECT_EQ(platform::PngSize(head), (std::pair{1080, 1920}));
}

}  // namespace
