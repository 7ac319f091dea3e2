// Reading touches nothing but regular files within the size limit; replacing a file leaves
// anything but a writable regular file alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/FileSystem.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::FileSystem;
using Status = FileSystem::Read::Status;

// The stream is a temporary, so it is flushed and closed at the end of the statement and the next
// line of a test already finds the bytes on the file. An existing file is cut to nothing first.
void Put(const std::string& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// A file that cannot be opened also gives an empty string, so the checks here compare with text
// that is not empty.
std::string Get(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Links are followed, so a link gives its target's mode. The mask drops the file type and leaves
// the permission bits: 0100640 becomes 0640.
mode_t ModeOf(const std::string& file) {
  struct stat info {};
  EXPECT_EQ(stat(file.c_str(), &info), 0) << file;
  return info.st_mode & 07777;
}

// Sorted because a directory iterator promises no order. Links are listed under their own names,
// even those that lead nowhere, and subfolders are not entered.
std::vector<std::string> Entries(const ScratchFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileSystem, ReadsOnlyRegularFilesWithinTheLimit) {
  const struct {
    const char* name;
    // Makes what the read is given, in the folder; returns its path.
    std::function<std::string(const ScratchFolder&)> make;
    // Inclusive: with a limit of 3, "abc" is read and "abcd" is refused.
    size_t maxBytes;
    Status status;
    // For a refusal this must be non-empty, since an empty part would be found in any error.
    // Otherwise the bytes must equal it whole, so "" for a missing file means that no bytes came
    // back.
    const char* bytesOrError;  // the bytes read, or a part of the error
  } cases[] = {
      {"a regular file",
       [](auto& f) {
         Put(f / "a", "abc");
         return f / "a";
       },
       3, Status::Read, "abc"},
      {"an empty file",
       [](auto& f) {
         Put(f / "a", "");
         return f / "a";
       },
       3, Status::Read, ""},
      {"one byte over the limit",
       [](auto& f) {
         Put(f / "a", "abcd");
         return f / "a";
       },
       3, Status::Refused, "4 bytes, over the limit of 3"},
      {"a sparse file of 3 GB, never read",
       [](auto& f) {
         Put(f / "a", "");
         // Growing the file writes no data, so it need not take up 3 GB of disk. The 64-bit 3
         // matters: shifted by 30 it gives 3221225472, more than an int holds.
         fs::resize_file(f / "a", uint64_t{3} << 30);
         return f / "a";
       },
       size_t{16} << 20, Status::Refused, "3221225472 bytes, over the limit"},
      {"nothing there", [](auto& f) { return f / "none"; }, 3, Status::Missing, ""},
      {"a path through a file",
       [](auto& f) {
         // The system reports "not a directory" here rather than "no such file"; both must come
         // out as Missing.
         Put(f / "a", "abc");
         return f / "a/b";
       },
       3, Status::Missing, ""},
      {"a link to a file, followed",
       [](auto& f) {
         Put(f / "a", "abc");
         // A relative target is resolved from the folder the link stands in, not from the working
         // directory of the test.
         fs::create_symlink("a", f / "link");
         return f / "link";
       },
       3, Status::Read, "abc"},
      {"a link to nothing",
       [](auto& f) {
         fs::create_symlink("none", f / "link");
         return f / "link";
       },
       3, Status::Missing, ""},
      {"a folder", [](auto& f) { return f.Path(); }, 3, Status::Refused, "is a folder"},
      {"a link to a folder",
       [](auto& f) {
         fs::create_directory(f / "d");
         fs::create_symlink("d", f / "link");
         return f / "link";
       },
       3, Status::Refused, "is a folder"},
      {"a FIFO, never opened",
       [](auto& f) {
         // Opening a FIFO to read normally waits for a writer. None ever comes here, so a read
         // that opened it that way would hang the test instead of failing it.
         EXPECT_EQ(mkfifo((f / "fifo").c_str(), 0600), 0);
         return f / "fifo";
       },
       3, Status::Refused, "is a FIFO"},
      {"a device", [](auto&) { return std::string("/dev/zero"); }, 3, Status::Refused,
       "is a character device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, which lets the cases reuse names such as "a" and "link".
    ScratchFolder folder;
    const FileSystem::Read read = FileSystem::ReadRegularFile(c.make(folder), c.maxBytes);
    EXPECT_EQ(read.status, c.status) << read.error;
    if (c.status == Status::Refused) {
      EXPECT_NE(read.error.find(c.bytesOrError), std::string::npos) << read.error;
      EXPECT_TRUE(read.bytes.empty());
    } else {
      EXPECT_EQ(read.bytes, c.bytesOrError);
    }
  }
}

TEST(FileSystem, ReplacesRegularFilesAndTheTargetsOfLinks) {
  const struct {
    const char* name;
    std::function<void(const ScratchFolder&)> make;
    const char* path;    // what the replacement is given
    // Differs from the path only where the path is a link; the symlink check below relies on that.
    const char* holder;  // the file that must then hold the new bytes
    // A new file gets 0600. The kept modes, 0640 and 0604, differ from it, so a replacement that
    // left its own new file's mode in place would fail.
    mode_t mode;         // its mode afterwards
  } cases[] = {
      {"nothing there", [](auto&) {}, "save", "save", 0600},
      {"a file, which keeps its mode",
       [](auto& f) {
         Put(f / "save", "old");
         // Set outright, because the mode a new file gets depends on the umask of whoever runs the
         // tests.
         fs::permissions(f / "save", fs::perms(0640));
       },
       "save", "save", 0640},
      {"a link, whose target is replaced",
       [](auto& f) {
         fs::create_directory(f / "real");
         Put(f / "real/save", "old");
         fs::permissions(f / "real/save", fs::perms(0604));
         fs::create_symlink("real/save", f / "save");
       },
       "save", "real/save", 0604},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    c.make(folder);
    const FileSystem::Replaced replaced = FileSystem::ReplaceFile(folder / c.path, "new");
    EXPECT_EQ(replaced.error, "");
    EXPECT_EQ(Get(folder / c.path), "new");
    EXPECT_EQ(Get(folder / c.holder), "new");
    EXPECT_EQ(ModeOf(folder / c.holder), c.mode);
    // For "save" held by "real/save" the link must still be a link; where path and holder are the
    // same, a plain file must stand there.
    EXPECT_EQ(fs::is_symlink(folder / c.path), std::string(c.path) != c.holder);
    for (const std::string& name : Entries(folder)) {
      EXPECT_EQ(name.find(".tmp-"), std::string::npos) << "a temporary left: " << name;
    }
  }
}

TEST(FileSystem, RefusesToReplaceWhatIsNotAWritableRegularFile) {
  const struct {
    const char* name;
    std::function<void(const ScratchFolder&)> make;
    std::function<bool(const ScratchFolder&)> unchanged;
    const char* error;
  } cases[] = {
      {"a folder", [](auto& f) { fs::create_directory(f / "save"); },
       [](auto& f) { return fs::is_directory(f / "save"); }, "is a folder"},
      {"a FIFO", [](auto& f) { EXPECT_EQ(mkfifo((f / "save").c_str(), 0600), 0); },
       [](auto& f) { return fs::is_fifo(f / "save"); }, "is a FIFO"},
      {"a link to a device", [](auto& f) { fs::create_symlink("/dev/null", f / "save"); },
       [](auto& f) { return fs::is_symlink(f / "save") && fs::is_character_file("/dev/null"); },
       "/dev/null is a character device"},
      {"a read-only file",
       [](auto& f) {
         Put(f / "save", "old");
         // A rename over a file needs leave to write in its folder, not in the file, so the mode
         // alone would not stop a replacement. The refusal has to come from a look at the mode.
         fs::permissions(f / "save", fs::perms(0444));
       },
       [](auto& f) { return Get(f / "save") == "old" && ModeOf(f / "save") == 0444; },
       "is read-only"},
      {"a link that leads nowhere, whose target is not made",
       [](auto& f) { fs::create_symlink("elsewhere", f / "save"); },
       [](auto& f) { return fs::is_symlink(f / "save") && !fs::exists(f / "elsewhere"); },
       "which does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    c.make(folder);
    // A suffix for the old file is given, so the listing below also shows that a refusal comes
    // before any old copy is made.
    const FileSystem::Replaced replaced = FileSystem::ReplaceFile(folder / "save", "new", ".old");
    EXPECT_NE(replaced.error.find(c.error), std::string::npos) << replaced.error;
    EXPECT_TRUE(c.unchanged(folder));
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"save"}) << "nothing made or moved";
  }
}

TEST(FileSystem, KeepsTheOldFileUnderAFreeName) {
  ScratchFolder folder;
  Put(folder / "save", "first");
  // With this name taken, the first old file goes to ".old.2" and the next to ".old.3"; what stood
  // under ".old" stays as it was.
  Put(folder / "save.old", "taken");
  FileSystem::Replaced replaced = FileSystem::ReplaceFile(folder / "save", "second", ".old");
  EXPECT_EQ(replaced.error, "");
  EXPECT_EQ(replaced.keptAs, folder / "save.old.2");
  replaced = FileSystem::ReplaceFile(folder / "save", "third", ".old");
  EXPECT_EQ(replaced.keptAs, folder / "save.old.3");
  EXPECT_EQ(Get(folder / "save"), "third");
  EXPECT_EQ(Get(folder / "save.old"), "taken");
  EXPECT_EQ(Get(folder / "save.old.2"), "first");
  EXPECT_EQ(Get(folder / "save.old.3"), "second");

  // No file stood here before, so even with a suffix given no name is reported.
  replaced = FileSystem::ReplaceFile(folder / "new", "first", ".old");
  EXPECT_EQ(replaced.keptAs, "") << "nothing to keep";
}

TEST(FileSystem, ReplacementPassesItsStepsInOrder) {
  ScratchFolder folder;
  Put(folder / "save", "old");
  std::vector<FileSystem::Step> steps;
  // The hook outlives this statement and holds a reference to the local vector, so it must be
  // cleared before the test returns.
  FileSystem::SetStepHook([&steps](FileSystem::Step step) { steps.push_back(step); });
  FileSystem::ReplaceFile(folder / "save", "new", ".old");
  FileSystem::SetStepHook({});
  using S = FileSystem::Step;
  // The bytes are synced before the rename, so a crash cannot leave the name on a half-written
  // file. The folder comes last, because its sync is what makes the rename itself last.
  EXPECT_EQ(steps, (std::vector<S>{S::TemporaryCreated, S::TemporaryWritten, S::FileSynced,
                                   S::OldKept, S::Renamed, S::FolderSynced}));
}

TEST(FileSystem, ABatchSyncsEachFolderOnceAtItsEnd) {
  ScratchFolder one, two;
  std::vector<FileSystem::Step> steps;
  FileSystem::SetStepHook([&steps](FileSystem::Step step) { steps.push_back(step); });
  // Counts afresh at each call, from the steps recorded so far.
  auto folderSyncs = [&] {
    return std::count(steps.begin(), steps.end(), FileSystem::Step::FolderSynced);
  };
  {
    // Named, so that it lives to the end of the block; the folder syncs held back until then run
    // as it is destroyed.
    const FileSystem::FolderSyncBatch batch;
    for (int i = 0; i < 3; ++i) {
      FileSystem::ReplaceFile(one / "save", "record " + std::to_string(i));
      FileSystem::ReplaceFile(two / "other", "record " + std::to_string(i));
    }
    // Three rounds of two files: the batch puts off folder syncs, not file syncs.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), FileSystem::Step::FileSynced), 6)
        << "every file is on disk before its rename";
    EXPECT_EQ(folderSyncs(), 0);
    EXPECT_EQ(Get(one / "save"), "record 2") << "the files are there meanwhile";
  }
  // Six replacements in two folders come to two syncs, not six.
  EXPECT_EQ(folderSyncs(), 2) << "one sync a folder";
  // No batch is alive now, so this one replacement takes the count from 2 to 3 before it returns.
  FileSystem::ReplaceFile(one / "save", "alone");
  EXPECT_EQ(folderSyncs(), 3) << "outside a batch, at once";
  // Reached even after a failed check, since EXPECT goes on where ASSERT would return with the
  // hook still set.
  FileSystem::SetStepHook({});
}

}  // namespace
