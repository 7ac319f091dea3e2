#include <gtest/gtest.h>

#include <string>

#include "support/RunCommand.h"

namespace {

TEST(Libraries, SdlMixerIsNotLoadedAtStart) {
  // The libraries the game's binary names for the loader to map at start.
  const auto [status, needed] = RunCommand(std::string("readelf -d ") + PICTILE_BIN + "/pictile");
  ASSERT_EQ(status, 0) << needed;
  ASSERT_NE(needed.find("libSDL2-2.0.so"), std::string::npos) << needed;
  EXPECT_EQ(needed.find("SDL2_mixer"), std::string::npos) << needed;
}

}  // namespace
