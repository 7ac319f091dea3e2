#include "engine/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads errno, so call it straight after the failing call, before a close or unlink can change it.
std::string ErrnoText(std::string_view step) {
  return std::string(step) + ": " + std::strerror(errno);
}

// What a file that is not a regular one is, for an error line.
std::string NotRegular(mode_t mode) {
  const char* what = S_ISDIR(mode)    ? "a folder"
                     : S_ISFIFO(mode) ? "a FIFO"
                     : S_ISCHR(mode)  ? "a character device"
                     : S_ISBLK(mode)  ? "a block device"
                     : S_ISSOCK(mode) ? "a socket"
                                      : "of an unknown kind";
  return std::string("is ") + what + ", not a regular file";
}

std::string TooLarge(uint64_t size, size_t maxBytes) {
  return std::to_string(size) + " bytes, over the limit of " + std::to_string(maxBytes);
}

// "a/b.txt" gives "a", "/b.txt" gives "/" and a bare "b.txt" gives ".".
std::string FolderOf(const std::string& file) {
  const size_t slash = file.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : file.substr(0, slash);
}

std::function<void(FileSystem::Step)>& StepHook() {
  static std::function<void(FileSystem::Step)> hook;
  return hook;
}

void Reached(FileSystem::Step step) {
  if (StepHook()) StepHook()(step);
}

// The folders whose renames wait for the end of this thread's batch; none while there is none.
struct Batch {
  int depth = 0;
  uint64_t number = 0;
  std::vector<std::string> folders;
};
thread_local Batch t_batch;
thread_local uint64_t t_batches = 0;

// Flushes what fd holds to disk and reports the step that it has; false when it cannot.
bool Sync(int fd, FileSystem::Step step) {
  if (fsync(fd) != 0) return false;
  Reached(step);
  return true;
}

void SyncFolder(const std::string& folder) {
  // A folder that cannot be synced still holds the rename.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  Sync(fd, FileSystem::Step::FolderSynced);
  close(fd);
}

// Gives the old file a second name; the rename of the new one then leaves it there.
std::string KeepOld(const std::string& target, std::string_view suffix, std::string& keptAs) {
  for (int n = 1; n < 1000; ++n) {
    keptAs = target + std::string(suffix) + (n == 1 ? "" : "." + std::to_string(n));
    // link fails on a name in use instead of replacing it, so testing and claiming the name are
    // one step. With the suffix ".bak" the names tried are ".bak", ".bak.2" and so on up to
    // ".bak.999".
    if (link(target.c_str(), keptAs.c_str()) == 0) return {};
    if (errno == EEXIST) continue;
    // A file system without hard links: move it, but never over a name in use.
    struct stat taken;
    // rename would silently replace an existing file, hence this look first; lstat also counts a
    // dangling link as taken.
    if (lstat(keptAs.c_str(), &taken) == 0) continue;
    if (errno == ENOENT && rename(target.c_str(), keptAs.c_str()) == 0) return {};
    std::string what = ErrnoText("cannot keep the old file as " + keptAs);
    keptAs.clear();
    return what;
  }
  keptAs.clear();
  return "cannot keep the old file: every name for it is taken";
}

}  // namespace

std::optional<FileSystem::Identity> FileSystem::IdentityOf(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return Identity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
                  static_cast<uint64_t>(info.st_size), static_cast<int64_t>(info.st_ctim.tv_sec),
                  static_cast<int64_t>(info.st_ctim.tv_nsec)};
}

FileSystem::Read FileSystem::ReadRegularFile(const std::string& path, size_t maxBytes) {
  Read result;
  auto refuse = [&result](std::string why) {
    result.status = Read::Status::Refused;
    result.error = std::move(why);
    result.bytes.clear();
    return result;
  };
  // Looked at before it is opened: opening a FIFO waits for a writer, and a device may act.
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    // A missing file, or a parent that is not a folder, is no refusal: the result goes back as
    // constructed, with no error text.
    if (errno == ENOENT || errno == ENOTDIR) return result;
    return refuse(ErrnoText("cannot look at it"));
  }
  if (!S_ISREG(info.st_mode)) return refuse(NotRegular(info.st_mode));
  if (static_cast<uint64_t>(info.st_size) > maxBytes)
    return refuse(TooLarge(info.st_size, maxBytes));

  // Non-blocking, in case it was swapped for a FIFO since; checked again once open.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return result;
    return refuse(ErrnoText("cannot open it"));
  }
  std::string failure;
  if (fstat(fd, &info) != 0) {
    failure = ErrnoText("cannot look at it");
  } else if (!S_ISREG(info.st_mode)) {
    failure = NotRegular(info.st_mode);
  } else {
    // One byte more than the limit tells a file that grew past it while we read.
    result.bytes.resize(std::min(static_cast<size_t>(info.st_size), maxBytes) + 1);
    size_t got = 0;
    // A read may return less than asked, so this goes on until end of file or a full buffer. A
    // steady 10-byte file gets an 11-byte buffer: 10 bytes arrive, then 0 ends the loop.
    while (got < result.bytes.size()) {
      const ssize_t n = read(fd, result.bytes.data() + got, result.bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        failure = ErrnoText("read");
        break;
      }
      if (n == 0) break;
      got += static_cast<size_t>(n);
      // The file outgrew its measured size but is still within the limit, so make room for more.
      // Past the limit the buffer stays full, which ends the loop.
      if (got == result.bytes.size() && got <= maxBytes) result.bytes.resize(got + 4096);
    }
    if (failure.empty() && got > maxBytes)
      failure = "grew over the limit of " + std::to_string(maxBytes) + " bytes";
    result.bytes.resize(got);
  }
  close(fd);
  if (!failure.empty()) return refuse(std::move(failure));
  result.status = Read::Status::Read;
  return result;
}

// Resolves links in the last part of the path only. A name that does not exist is returned as it
// is, so a dangling link yields the place where its file would be created. The hop limit ends
// circular links.
std::optional<std::string> FileSystem::FollowLinks(const std::string& path, std::string& error) {
  fs::path current = path;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code code;
    if (!fs::is_symlink(fs::symlink_status(current, code))) return current.string();
    const fs::path target = fs::read_symlink(current, code);
    if (code) {
      error = "cannot follow the link " + current.string() + ": " + code.message();
      return std::nullopt;
    }
    // A relative target counts from the link's own folder: "/a/cur" pointing to "b/x" becomes
    // "/a/b/x".
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  error = path + ": too many levels of links";
  return std::nullopt;
}

FileSystem::Replaced FileSystem::ReplaceFile(const std::string& path, std::string_view bytes,
                                             std::string_view keepOldSuffix) {
  Replaced result;
  const std::optional<std::string> followed = FollowLinks(path, result.error);
  if (!followed) return result;
  const std::string& target = *followed;

  struct stat old;
  const bool exists = lstat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) {
    result.error = ErrnoText("cannot look at " + target);
    return result;
  }
  // A link that leads nowhere would have us create its target, wherever that is.
  if (!exists && target != path) {
    result.error = path + " is a link to " + target + ", which does not exist";
    return result;
  }
  if (exists && !S_ISREG(old.st_mode)) {
    result.error = target + " " + NotRegular(old.st_mode);
    return result;
  }
  // The write bits count for root too, who may write a file whatever its mode.
  if (exists && ((old.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0)) {
    result.error = target + " is read-only";
    return result;
  }

  std::string temp = target + ".tmp-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    result.error = ErrnoText("cannot create a temporary file beside " + target);
    return result;
  }
  auto fail = [&](std::string what, bool open) {
    result.error = std::move(what);
    if (open) close(fd);
    unlink(temp.c_str());
    return result;
  };
  Reached(Step::TemporaryCreated);
  if (exists && fchmod(fd, old.st_mode & 07777) != 0) return fail(ErrnoText("chmod"), true);
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(ErrnoText("write"), true);
    }
    written += static_cast<size_t>(n);
  }
  Reached(Step::TemporaryWritten);
  if (!Sync(fd, Step::FileSynced)) return fail(ErrnoText("fsync"), true);
  if (close(fd) != 0) return fail(ErrnoText("close"), false);
  if (exists && !keepOldSuffix.empty()) {
    std::string kept = KeepOld(target, keepOldSuffix, result.keptAs);
    if (!kept.empty()) return fail(std::move(kept), false);
    Reached(Step::OldKept);
  }
  if (rename(temp.c_str(), target.c_str()) != 0) return fail(ErrnoText("rename"), false);
  Reached(Step::Renamed);
  // The rename is on disk once the folder is.
  std::string folder = FolderOf(target);
  if (t_batch.depth == 0) {
    SyncFolder(folder);
  } else if (std::find(t_batch.folders.begin(), t_batch.folders.end(), folder) ==
             t_batch.folders.end()) {
    t_batch.folders.push_back(std::move(folder));
  }
  return result;
}

void FileSystem::RemoveTemporaries(const std::string& path) {
  const fs::path file(path);
  const std::string prefix = file.filename().string() + ".tmp-";
  std::error_code code;
  for (const fs::directory_entry& entry : fs::directory_iterator(FolderOf(path), code)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix) ||
        !entry.is_regular_file(code))
      continue;
    if (fs::remove(entry.path(), code)) {
      Log::Info("removed " + name + ", left by a write that was cut off");
    } else {
      Log::Error("cannot remove " + entry.path().string() + ": " + code.message());
    }
  }
}

FileSystem::FolderSyncBatch::FolderSyncBatch() {
  if (t_batch.depth++ == 0) t_batch.number = ++t_batches;
}

FileSystem::FolderSyncBatch::~FolderSyncBatch() {
  if (--t_batch.depth > 0) return;
  t_batch.number = 0;
  for (const std::string& folder : std::exchange(t_batch.folders, {})) SyncFolder(folder);
}

uint64_t FileSystem::OpenBatch() {
  return t_batch.number;
}

void FileSystem::SetStepHook(std::function<void(Step)> hook) {
  StepHook() = std::move(hook);
}

}  // namespace engine
