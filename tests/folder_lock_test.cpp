// One holder at a time of a folder's lock, among processes and within one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/FolderLock.h"
#include "support/ScratchFolder.h"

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

}  // namespace
