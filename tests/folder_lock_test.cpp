// One holder at a time of a folder's lock, among processes and within one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/FolderLock.h"
#include "support/ScratchFolder.h"
#include "support/SmallDisk.h"

namespace {

using engine::FolderLock;

TEST(FolderLock, OneHolderAtATime) {
  ScratchFolder folder;
  std::string error;
  FolderLock first;
  ASSERT_EQ(FolderLock::Take(folder.Path(), first, error), FolderLock::Outcome::Taken) << error;
  EXPECT_TRUE(first.Holds());

  // The child gets a copy of first from fork, and its own Take must still find the lock held.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FolderLock other;
    std::string childError;
    // The answer travels as the exit code, 0 for Held and 1 for anything else. _exit ends the
    // child without running the rest of the tests or their exit handlers.
    _exit(FolderLock::Take(folder.Path(), other, childError) == FolderLock::Outcome::Held ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process is kept out";

  FolderLock second;
  EXPECT_EQ(FolderLock::Take(folder.Path(), second, error), FolderLock::Outcome::Held);
  EXPECT_FALSE(second.Holds());

  // Assigning an empty lock releases the folder while first is still in scope. The second object,
  // refused before, can then take it.
  first = FolderLock();  // released
  EXPECT_EQ(FolderLock::Take(folder.Path(), second, error), FolderLock::Outcome::Taken);
}

TEST(FolderLock, AFolderThatIsNotThereFailsAndSaysSo) {
  ScratchFolder folder;
  FolderLock lock;
  std::string error;
  EXPECT_EQ(FolderLock::Take(folder / "none", lock, error), FolderLock::Outcome::Failed);
  // The error must name the folder that was asked for.
  EXPECT_NE(error.find(folder / "none"), std::string::npos) << error;
  EXPECT_FALSE(lock.Holds());
}

// Whatever stands where the lock file goes, the lock is not taken: two copies on one folder could
// pay a word twice.
TEST(FolderLock, WhatIsNotARegularLockFileFailsAndSaysWhat) {
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    std::function<void(const ScratchFolder&)> make;
    const char* why;
  } cases[] = {
      {"a folder", [](auto& f) { fs::create_directory(f / FolderLock::kFileName); },
       "it is a folder"},
      {"a link to a file",
       [](auto& f) {
         std::ofstream(f / "elsewhere");
         fs::create_symlink("elsewhere", f / FolderLock::kFileName);
       },
       "it is a symbolic link"},
      {"a link to nothing", [](auto& f) { fs::create_symlink("gone", f / FolderLock::kFileName); },
       "it is a symbolic link"},
      {"a FIFO", [](auto& f) { mkfifo((f / FolderLock::kFileName).c_str(), 0600); },
       "it is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    c.make(folder);
    FolderLock lock;
    std::string error;
    EXPECT_EQ(FolderLock::Take(folder.Path(), lock, error), FolderLock::Outcome::Failed);
    EXPECT_NE(error.find(folder / FolderLock::kFileName), std::string::npos) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_FALSE(lock.Holds());
    EXPECT_FALSE(fs::exists(folder / "gone"));
  }
}

// A folder nothing can be written to: with a lock file there the lock is taken read-only; without
// one there is nothing to guard.
TEST(FolderLock, AReadOnlyFolderLocksWithItsLockFileOrSaysItCannotBeWritten) {
  ScratchFolder bare, withLock;
  std::ofstream(withLock / FolderLock::kFileName);
  const std::optional<std::string> failure = InPrivateMounts([&]() -> std::string {
    for (const ScratchFolder* f : {&bare, &withLock}) {
      // A read-only view of the folder as it is: a small disk, then the file copied in.
      const bool hasLock = std::filesystem::exists(*f / FolderLock::kFileName);
      if (std::string why = MountSmallDisk(f->Path(), 64); !why.empty()) return why;
      if (hasLock) std::ofstream(*f / FolderLock::kFileName);
      if (std::string why = MakeReadOnly(f->Path()); !why.empty()) return why;
    }
    std::string error;
    FolderLock a, b;
    std::string r;
    if (FolderLock::Take(bare.Path(), a, error) != FolderLock::Outcome::Unwritable)
      r += "a bare read-only folder: " + error + "\n";
    if (error.find("cannot write in " + bare.Path()) == std::string::npos) r += error + "\n";
    if (FolderLock::Take(withLock.Path(), b, error) != FolderLock::Outcome::Taken)
      r += "a read-only folder with its lock file: " + error + "\n";
    return r;
  });
  if (!failure) GTEST_SKIP() << "this machine gives no mount namespace to a test";
  EXPECT_EQ(*failure, "");
}

}  // namespace
