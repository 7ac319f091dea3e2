/*
 * Checks that InstalledLevels counts levels from Level_0 upwards and stops at the first one
 * without words or without pictures. The index is built from lists of paths alone, so no asset
 * files are needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/InstalledLevels.h"

namespace {

// One word file and one picture make a level complete; passing false leaves that kind out.
std::vector<std::string> Level(int n, bool text = true, bool image = true) {
  const std::string folder = "Level_" + std::to_string(n);
  std::vector<std::string> files;
  if (text) files.push_back(folder + "/text/11.txt");
  if (image) files.push_back(folder + "/image/1.png");
  return files;
}

TEST(InstalledLevels, TheUnbrokenRunOfLevelsWithWordsAndPictures) {
  struct Case {
    const char* name;
    // One list of paths for each level, joined before the index is built.
    std::vector<std::vector<std::string>> levels;
    int count;
  };
  const Case cases[] = {
      {"none", {}, 0},
      {"three", {Level(0), Level(1), Level(2)}, 3},
      {"a gap ends the run", {Level(0), Level(1), Level(3)}, 2},
      {"a level without pictures ends it", {Level(0), Level(1, true, false), Level(2)}, 1},
      {"a level without words ends it", {Level(0, false, true), Level(1)}, 0},
      {"sounds and fonts do not count",
       {{"sounds/click.wav", "Level_0/text/", "Level_0/image/x.wav"}},
       0},
      {"Level_1 is not Level_10", {Level(0), Level(10)}, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> files;
    for (const auto& level : c.levels) files.insert(files.end(), level.begin(), level.end());
    // With levels 0, 1 and 3 the count is 2: level 3 is present but lies beyond the gap.
    EXPECT_EQ(InstalledLevels(engine::AssetIndex(files)), c.count) << c.name;
  }
}

}  // namespace
