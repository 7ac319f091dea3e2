#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Log.h"

// libdbus, which SDL's video starts, keeps a buffer that nothing frees; it is not ours to fix.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Each test process gets its own data folder, so save files of parallel runs never meet.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("pictile-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  engine::DataFolder::Set(folder.string());
  engine::Log::SetSink([](engine::Log::Level, std::string_view) {});  // quiet unless captured
  int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return result;
}
