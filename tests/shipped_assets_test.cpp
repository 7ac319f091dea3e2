#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Settings.h"
#include "app/ShippedAssets.h"

namespace {

TEST(ShippedAssets, TheBuildLayoutThenAnInstallBesideTheBinaryThenTheConfiguredPrefix) {
  EXPECT_EQ(ShippedAssetCandidates("/opt/game/bin/"),
            (std::vector<std::string>{"/opt/game/Resources", "/opt/game/share/pictile/Resources",
                                      settings::kInstalledAssets}));

  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("pictile-shipped-" + std::to_string(getpid()));
  const std::string bin = (root / "usr/bin/").string();
  fs::create_directories(root / "usr/bin");
  fs::create_directories(root / "usr/share/pictile/Resources");
  // An install unpacked anywhere: its assets are found from its binary's folder.
  std::ofstream(root / "usr/share/pictile/Resources/manifest.txt") << "ui/coins.png\n";
  EXPECT_EQ(ShippedAssets(bin), (root / "usr/share/pictile/Resources").string());
  // A build tree's own assets come first.
  fs::create_directories(root / "usr/Resources");
  std::ofstream(root / "usr/Resources/manifest.txt") << "ui/coins.png\n";
  EXPECT_EQ(ShippedAssets(bin), (root / "usr/Resources").string());
  fs::remove_all(root);
  // None anywhere: the first place, for the message that says where they are missing.
  EXPECT_EQ(ShippedAssets(bin), (root / "usr/Resources").string());
}

}  // namespace
