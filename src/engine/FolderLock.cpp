/*
 * Takes an exclusive flock on a file inside the folder and keeps its descriptor as the lock; a
 * descriptor of -1 means nothing is held. Take makes one attempt and stores the descriptor only on
 * success. Moving passes it on, and destruction closes it.
 */
#include "engine/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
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
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error = "cannot open " + file + ": " + std::strerror(errno);
    return Outcome::Failed;
  }
  int status;
  while ((status = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (status != 0) {
    // errno is read before close, which may overwrite it.
    const bool held = errno == EWOULDBLOCK;
    if (!held) error = "cannot lock " + file + ": " + std::strerror(errno);
    close(fd);
    return held ? Outcome::Held : Outcome::Failed;
  }
  // A lock the caller's object held before is released here, once the new one is secured.
  lock = FolderLock();
  lock.m_fd = fd;
  return Outcome::Taken;
}

}  // namespace engine
