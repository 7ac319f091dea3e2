#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/DataFolder.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Each test process gets its own data folder, so save files of parallel runs never meet.
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("pictile-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  engine::DataFolder::Set(folder.string());
  engine::Log::SetSink([](engine::Log::Level, std::string_view) {});  // quiet unless captured
  int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return result;
}
