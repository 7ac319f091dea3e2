// A writer killed at any moment leaves the save file holding a whole record: the old one until
// the new one is renamed into place, the new one after.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "state/SavesXMLLogic.h"
#include "support/SaveRecords.h"
#include "support/ScratchFolder.h"

namespace {

using engine::FileSystem;
using Clock = std::chrono::steady_clock;

// Runs `write` in a child process and waits until it is killed (or, when `step` is given, until it
// kills itself on reaching that step of the replacement); false if it ended any other way.
template <class Write>
bool KilledWriter(Write write, std::optional<FileSystem::Step> step,
                  std::function<void(pid_t)> killer = {}) {
  // The pipe carries one byte from the child just before its first write, so the killer's delay
  // counts from there and not from the fork, which may take a while.
  int ready[2];
  if (pipe(ready) != 0) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  // The child leaves by signal or by _exit and does not return into the test runner, which would
  // otherwise go on running tests in two processes.
  if (child == 0) {
    close(ready[0]);
    if (step) {
      // The hook is set after the fork, so it lives in the child and writes made by the test
      // process itself are not stopped. SIGKILL cannot be caught, so no destructor or cleanup runs
      // after the step.
      FileSystem::SetStepHook([at = *step](FileSystem::Step reached) {
        if (reached == at) raise(SIGKILL);
      });
    }
    const char go = 1;
    if (::write(ready[1], &go, 1) != 1) _exit(1);
    write();
    _exit(0);
  }
  // The parent must drop its own write end first: if the child died before sending its byte, the
  // read below would otherwise wait for an end of file that cannot come.
  close(ready[1]);
  char go = 0;
  const bool started = read(ready[0], &go, 1) == 1;
  close(ready[0]);
  if (started && killer) killer(child);
  int status = 0;
  // Waiting also makes sure the writer is gone before the caller looks at the file.
  if (waitpid(child, &status, 0) != child) return false;
  return started && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The steps up to FileSynced, and OldKept, must leave the old bytes; Renamed and FolderSynced must
// leave the new ones.
TEST(SaveKill, WriterStoppedAtEachStepLeavesTheOldFileOrTheNew) {
  const SavesValuesData fresh{SaveValue()};
  const SavesValuesData played{savetest::FullRecord()};
  const std::vector<uint8_t> broken = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
  using S = FileSystem::Step;
  const struct {
    S step;
    bool oldBroken;  // the file replaced cannot be read, so it is kept aside first
    bool endsNew;
  } cases[] = {
      {S::TemporaryCreated, false, false}, {S::TemporaryWritten, false, false},
      {S::Renamed, false, true},           {S::TemporaryWritten, true, false},
      {S::OldKept, true, false},           {S::Renamed, true, true},
      {S::FileSynced, false, false},       {S::FolderSynced, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << static_cast<int>(c.step)
                                    << (c.oldBroken ? ", broken old file" : ""));
    ScratchFolder folder;
    const std::string save = folder / "save.atgame";
    if (c.oldBroken) {
      std::ofstream(save, std::ios::binary)
          .write(reinterpret_cast<const char*>(broken.data()),
                 static_cast<std::streamsize>(broken.size()));
    } else {
      ASSERT_TRUE(SavesXMLLogic::WriteFile(save, fresh));
    }
    // This also proves that the step was reached: a write that ran to its end would exit with 0
    // and give false.
    ASSERT_TRUE(KilledWriter([&] { SavesXMLLogic::WriteFile(save, played); }, c.step));

    if (c.endsNew) {
      EXPECT_EQ(savetest::ReadBytes(save), played.Encode());
    } else if (c.oldBroken) {
      EXPECT_EQ(savetest::ReadBytes(save), broken);
    } else {
      EXPECT_EQ(savetest::ReadBytes(save), fresh.Encode());
    }
    // The copy set aside is expected from OldKept on, so a stop at TemporaryWritten says nothing
    // about it.
    if (c.oldBroken && c.step != S::TemporaryWritten) {
      EXPECT_EQ(savetest::ReadBytes(save + ".unreadable"), broken) << "the copy is whole";
    }
  }
}

TEST(SaveKill, WritersKilledAtRandomLeaveAWholeFile) {
  ScratchFolder folder;
  const std::string save = folder / "save.atgame";
  const SavesValuesData fresh{SaveValue()};
  const SavesValuesData played{savetest::FullRecord()};

  const Clock::time_point start = Clock::now();
  // These writes time the average and also leave a whole file (the last, i = 4, is played) for a
  // writer killed before its first rename.
  for (int i = 0; i < 5; ++i) SavesXMLLogic::WriteFile(save, i % 2 ? fresh : played);
  const auto oneWrite = (Clock::now() - start) / 5;

  std::mt19937 random(20240531);
  // The delay reaches up to three average writes: at 2 ms a write, kills fall between 0 and 6 ms,
  // so they land in different parts of a write.
  std::uniform_int_distribution<int64_t> delay(0, 3 * oneWrite.count());
  for (int round = 0; round < 100; ++round) {
    const auto writeForever = [&] {
      // The loop has no end, so the signal is the one way out that KilledWriter accepts.
      for (unsigned i = 0;; ++i) SavesXMLLogic::WriteFile(save, i % 2 ? fresh : played);
    };
    ASSERT_TRUE(KilledWriter(writeForever, std::nullopt,
                             [&](pid_t child) {
                               std::this_thread::sleep_for(Clock::duration(delay(random)));
                               kill(child, SIGKILL);
                             }))
        << "round " << round;

    engine::LogCapture log;
    const std::optional<SavesValuesData> stored = SavesXMLLogic::ReadFile(save);
    ASSERT_TRUE(stored.has_value()) << "round " << round << ": " << log.Lines().back().text;
    // The folder is kept from round to round, so a writer starts among whatever the killed ones
    // before it left.
    ASSERT_TRUE(*stored == fresh || *stored == played) << "round " << round;
  }
}

}  // namespace
