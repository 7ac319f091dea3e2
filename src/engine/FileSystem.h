#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The file operations of the game and its tools: whole reads that touch nothing but regular
// files, and replacement of a file that leaves it holding the old content or the new, never a
// part. Errors are plain texts without the path, for the caller to put in its line.
class FileSystem {
 public:
  struct Read {
    enum class Status {
      Read,     // `bytes` holds the whole file
      Missing,  // nothing at the path
      Refused,  // there is something, but it was not read; `error` says why
    };
    Status status = Status::Missing;
    std::string bytes;
    std::string error;
  };
  // Reads the file at `path` whole, following links. A folder, a FIFO, a device or a socket, and
  // a file of more than `maxBytes`, are refused before a byte is read.
  static Read ReadRegularFile(const std::string& path, size_t maxBytes);

  // What tells one state of a file from another without reading it: the file itself (device and
  // inode: a replacement is a new file), its size and its last change, to the nanosecond.
  struct Identity {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t changedSec = 0, changedNsec = 0;
    friend bool operator==(const Identity&, const Identity&) = default;
  };
  // The identity of the regular file `path` names, links followed; none for anything else.
  static std::optional<Identity> IdentityOf(const std::string& path);

  // The path that `path` names once links are followed to their end (the path itself when it is
  // no link, the link's target when that does not exist); none on a loop of links.
  static std::optional<std::string> FollowLinks(const std::string& path, std::string& error);

  struct Replaced {
    std::string error;   // empty on success
    std::string keptAs;  // where the old file was kept, when asked for and there was one
  };
  // Replaces the file `path` names (links followed) by one holding `bytes`: writes a temporary
  // file beside it, flushes it to disk and renames it over the target, which keeps its mode. The
  // target must be absent (and `path` no link) or a regular file that may be written: anything
  // else, a link that leads nowhere among them, is refused and left as it was. With
  // `keepOldSuffix`, an existing target is first kept under its name with that suffix (then
  // suffix.2, suffix.3, ... when the name is taken).
  static Replaced ReplaceFile(const std::string& path, std::string_view bytes,
                              std::string_view keepOldSuffix = {});

  // Removes, with a log line each, the temporary files that ReplaceFile calls on `path` left when
  // cut off (regular files named like it with ".tmp-" and six characters). For the one writer of
  // the folder: no other replacement is then under way.
  static void RemoveTemporaries(const std::string& path);

  // The points of ReplaceFile a test may stop the writer at: FileSynced once the new file is
  // on disk, FolderSynced once its rename is (at the end of the batch, within one).
  enum class Step {
    TemporaryCreated,
    TemporaryWritten,
    FileSynced,
    OldKept,
    Renamed,
    FolderSynced
  };

  // While one lives on a thread, the folder fsync that makes a replacement's rename lasting
  // waits for its end, once for each folder, however many files were replaced there: a frame
  // that writes the save file twice syncs its folder once. A crash before then leaves the old
  // file or the new one, each whole.
  class FolderSyncBatch {
   public:
    FolderSyncBatch();
    ~FolderSyncBatch();
    FolderSyncBatch(const FolderSyncBatch&) = delete;
    FolderSyncBatch& operator=(const FolderSyncBatch&) = delete;
  };
  // A number for the outermost batch open on this thread, new for each, or 0 outside any: a
  // reader may take a file it has looked at within the batch as unchanged until the batch ends,
  // as a frame is one moment for everything it shows.
  static uint64_t OpenBatch();
  // For tests: called at each step of every ReplaceFile; an empty hook removes it.
  static void SetStepHook(std::function<void(Step)> hook);
};

}  // namespace engine
