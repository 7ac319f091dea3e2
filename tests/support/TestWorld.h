#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/headless/HeadlessPlatform.h"

// A headless engine over an asset folder, stepping fixed 1/60 s frames.
struct TestWorld {
  explicit TestWorld(const std::string& assetRoot = PICTILE_ASSETS, uint64_t seed = 7)
      : platform(assetRoot), engine(platform, seed) {}
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60, {});
  }
  platform::HeadlessPlatform platform;
  engine::Engine engine;
};

// A temporary asset folder holding one level's word files, scrambled as the build ships them,
// and the manifest. Each word is written as its own file, with the word in all seven languages.
// With pictures, the level also gets that many of the shipped level 0's stage pictures, named 1, 2,
// ...
class TempLevel {
 public:
  explicit TempLevel(const std::vector<std::u16string>& englishWords, int level = 0,
                     int pictures = 0);
  ~TempLevel();
  const std::string& Root() const { return m_root; }

 private:
  std::string m_root;
};
