#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The libraries the game's binary names for the loader to map at start.
std::string Needed() {
  const std::string command = std::string("readelf -d ") + PICTILE_BIN + "/pictile 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  pclose(pipe);
  return output;
}

TEST(Libraries, SdlMixerIsNotLoadedAtStart) {
  const std::string needed = Needed();
  ASSERT_NE(needed.find("libSDL2-2.0.so"), std::string::npos) << needed;
  EXPECT_EQ(needed.find("SDL2_mixer"), std::string::npos) << needed;
}

}  // namespace
