#pragma once
#include <string>

namespace engine {

// An advisory lock on a folder, held while the object lives: one holder at a time among the
// processes that ask for it (flock on the folder's lock file, which stays there).
class FolderLock {
 public:
  enum class Outcome {
    Taken,
    Held,        // another process holds it
    Failed,      // the lock file cannot be made or locked; `error` says why
    Unwritable,  // the folder cannot be written and holds no lock file: nothing can be written
                 // there either; `error` says why
  };
  FolderLock() = default;
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  // Tries once; never waits. The lock file must be a regular file: a folder, a link or a FIFO in
  // its place fails.
  static Outcome Take(const std::string& folder, FolderLock& lock, std::string& error);

  bool Holds() const { return m_fd >= 0; }

  static constexpr const char* kFileName = "pictile.lock";

 private:
  int m_fd = -1;
};

}  // namespace engine
