/*
 * Lets a test meet a full or read-only disk without touching the machine's own mounts. A forked
 * child enters its own namespaces, runs the body there and sends its failure text through a pipe,
 * which the parent turns into the result. The mount helpers are meant to be called from that body.
 */
#include "support/SmallDisk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

constexpr int kNoNamespaces = 77;

bool Put(const std::string& file, const std::string& text) {
  std::ofstream out(file);
  out << text;
  // The stream buffers, so a write that the kernel refuses shows only once it is flushed.
  return static_cast<bool>(out.flush());
}

}  // namespace

std::optional<std::string> InPrivateMounts(const std::function<std::string()>& body) {
  int report[2];
  if (pipe(report) != 0) return "no pipe: " + std::string(std::strerror(errno));
  // Read before the fork, because inside a new user namespace the ids are unmapped until the maps
  // are written.
  const uid_t uid = getuid();
  const gid_t gid = getgid();
  const pid_t child = fork();
  if (child < 0) return "no fork: " + std::string(std::strerror(errno));
  // In the child, setgroups is denied before gid_map is written, as the kernel demands of an
  // unprivileged process. For uid 1000 the map reads "1000 1000 1": one id, mapped to itself.
  if (child == 0) {
    close(report[0]);
    // The same user inside as outside, so the files the test made stay its own.
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !Put("/proc/self/setgroups", "deny") ||
        !Put("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
        !Put("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1") ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      _exit(kNoNamespaces);
    }
    const std::string failure = body();
    const ssize_t ignored = write(report[1], failure.data(), failure.size());
    (void)ignored;
    // Status 0 means only that the body returned; the text tells whether it failed. _exit skips
    // the exit handlers and buffered output inherited from the test process.
    _exit(0);
  }
  // While the parent held this end open, read would never report the end of the text.
  close(report[1]);
  std::string failure;
  char buffer[4096];
  // The pipe is drained before waitpid, as a child blocked on a full pipe could not exit.
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    failure.append(buffer, static_cast<size_t>(n));
  }
  close(report[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child) return "lost the child";
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNoNamespaces) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return "the child ended with status " + std::to_string(status) + (failure.empty() ? "" : ": ") +
           failure;
  }
  return failure;
}

std::string MountSmallDisk(const std::string& folder, size_t kib) {
  const std::string size = "size=" + std::to_string(kib) + "k";
  if (mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0) {
    return "cannot mount a small disk on " + folder + ": " + std::strerror(errno);
  }
  return {};
}

std::string MakeReadOnly(const std::string& folder) {
  if (mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
    return "cannot make " + folder + " read-only: " + std::strerror(errno);
  }
  return {};
}

bool FillDisk(const std::string& filler) {
  const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::vector<char> block(4096, 'x');
  // Blocks while they fit, then bytes, until not one more goes in.
  for (size_t chunk : {block.size(), size_t{1}}) {
    while (write(fd, block.data(), chunk) == static_cast<ssize_t>(chunk)) {
    }
  }
  // errno still belongs to the one-byte write that ended the loop; close could change it.
  const bool full = errno == ENOSPC;
  close(fd);
  return full;
}
