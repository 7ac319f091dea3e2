/*
 * Takes an exclusive flock on a lock file inside a folder and keeps it for as long as the
 * descriptor stays open. Take opens the file, creating it if need be, checks and locks it without
 * waiting, and only then hands the descriptor to the caller's object. Moves pass the descriptor on
 * and leave -1 behind, so one object closes it.
 */
#include "engine/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

FolderLock::FolderLock(FolderLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (m_fd >= 0) close(m_fd);
    m_fd = std::exchange(other.m_fd, -1);
  }
  return *this;
}

FolderLock::~FolderLock() {
  if (m_fd >= 0) close(m_fd);  // closing the last descriptor releases the lock
}

FolderLock::Outcome FolderLock::Take(const std::string& folder, FolderLock& lock,
                                     std::string& error) {
  const std::string file = folder + "/" + kFileName;
  // Non-blocking: a FIFO put there must not hold the start; it is refused below.
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  int fd = open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0600);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    const int denied = errno;
    // A read-only folder: a lock file already there locks as well read-only.
    fd = open(file.c_str(), O_RDONLY | kFlags);
    if (fd < 0 && errno == ENOENT) {
      error = "cannot write in " + folder + ": " + std::strerror(denied);
      return Outcome::Unwritable;
    }
    // The second open overwrote errno; the message below gives the reason the first one was
    // denied.
    if (fd < 0) errno = denied;
  }
  if (fd < 0) {
    const char* why = errno == ELOOP    ? "it is a symbolic link"
                      : errno == EISDIR ? "it is a folder"
                                        : std::strerror(errno);
    error = "cannot open " + file + ": " + why;
    return Outcome::Failed;
  }
  struct stat info;
  // Looks at the open descriptor, not the path, so the file checked is the one locked.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "cannot use " + file + ": it is not a regular file";
    close(fd);
    return Outcome::Failed;
  }
  int status;
  while ((status = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (status != 0) {
    // Kept before close, which may change errno.
    const bool held = errno == EWOULDBLOCK;
    if (!held) error = "cannot lock " + file + ": " + std::strerror(errno);
    close(fd);
    return held ? Outcome::Held : Outcome::Failed;
  }
  // Releases whatever lock held before; the failing returns above leave it untouched.
  lock = FolderLock();
  lock.m_fd = fd;
  return Outcome::Taken;
}

}  // namespace engine
