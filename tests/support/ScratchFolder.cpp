/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it with the
 * object.
 */
#include "support/ScratchFolder.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

ScratchFolder::ScratchFolder() {
  static std::atomic<int> counter = 0;
  namespace fs = std::filesystem;
  m_path = (fs::temp_directory_path() /
            ("pictile-scratch-" + std::to_string(getpid()) + "-" + std::to_string(counter++)))
               .string();
  // An earlier process with the same id may have left files under this name.
  fs::remove_all(m_path);
  fs::create_directories(m_path);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // A folder made read-only by its test could not be emptied otherwise.
  std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(m_path, ignored);
}
