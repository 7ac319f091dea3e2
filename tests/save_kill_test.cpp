// A writer killed at any moment leaves the save file holding a whole record.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "interop/CanonicalLine.h"
#include "state/SavesXMLLogic.h"

namespace {

using Clock = std::chrono::steady_clock;

TEST(SaveKill, KilledWriterLeavesACompleteFile) {
  const SaveValue fresh;
  const SaveValue played = savetest::FullRecord();
  const SavesValuesData freshData(fresh);
  const SavesValuesData playedData(played);

  const Clock::time_point start = Clock::now();
  for (int i = 0; i < 5; ++i) SavesXMLLogic::SavesValues(i % 2 ? fresh : played);
  const auto oneWrite = (Clock::now() - start) / 5;  // last written: played

  std::mt19937 random(20240531);
  std::uniform_int_distribution<int64_t> delay(0, 3 * oneWrite.count());
  int endedFresh = 0;
  constexpr int kRounds = 200;
  for (int round = 0; round < kRounds; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      // Signal once writing is under way, then write the two records in turn until killed.
      SavesXMLLogic::SavesValues(fresh);
      const char go = 1;
      if (write(ready[1], &go, 1) != 1) _exit(1);
      for (unsigned i = 0;; ++i) SavesXMLLogic::SavesValues(i % 2 ? fresh : played);
    }
    close(ready[1]);
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);
    close(ready[0]);
    std::this_thread::sleep_for(Clock::duration(delay(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer stopped by itself";

    engine::LogCapture log;
    const std::optional<SavesValuesData> stored = SavesXMLLogic::LoadSave();
    ASSERT_TRUE(stored.has_value()) << "round " << round << ": " << log.Lines().back().text;
    ASSERT_TRUE(*stored == freshData || *stored == playedData) << "round " << round;
    endedFresh += *stored == freshData ? 1 : 0;
  }
  // Both records turn up, so the kills did land all through the writes.
  EXPECT_GT(endedFresh, 0);
  EXPECT_LT(endedFresh, kRounds);

  // Temporaries of killed writers stay behind; they are never taken for the save file.
  for (const auto& entry : std::filesystem::directory_iterator(engine::DataFolder::Path())) {
    if (entry.path().filename() != "save.atgame") std::filesystem::remove(entry.path());
  }
}

}  // namespace
