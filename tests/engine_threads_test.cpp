/*
 * Posts work to the engine from other threads and checks that it runs on the thread that steps the
 * frames, in order, and before the taps of that frame. What posted work changes is plain data,
 * because it is touched by the main thread alone; the count kept by the logging thread is atomic,
 * as the main loop polls it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Widgets.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Run under ThreadSanitizer too (scripts/test-threads): the names of this suite are its filter.

TEST(Threads, PostedWorkRunsOnTheMainThreadInOrderBeforeTheFramesTaps) {
  TestWorld world;
  std::vector<std::string> calls;
  Object& button = world.engine.SceneRoot().CreateChild("button");
  button.localPosition = {100, 100, 0};
  button.size = {50, 50};
  auto& tapped = button.Add<Button>();
  // Off at first, so the tap can count only if posted work has switched it on earlier in the same
  // frame.
  tapped.interactable = false;
  tapped.AddTapHandler([&] { calls.push_back("tap"); });
  const std::thread::id main = std::this_thread::get_id();

  std::thread poster([&] {
    for (int i = 0; i < 3; ++i)
      world.engine.Post([&, i] {
        EXPECT_EQ(std::this_thread::get_id(), main);
        calls.push_back("posted " + std::to_string(i));
        tapped.interactable = true;  // the tap of the same frame sees it
        // Work posted by posted work waits for the next frame: 4 calls after the first, 4 + 3 = 7
        // after the second.
        world.engine.Post([&] { calls.push_back("posted by posted work"); });
      });
  });
  poster.join();
  EXPECT_TRUE(calls.empty()) << "nothing runs before a frame";
  world.engine.QueueTap(100, 100);
  world.Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"posted 0", "posted 1", "posted 2", "tap"}));
  world.Frames(1);
  EXPECT_EQ(calls.size(), 7u);
  EXPECT_EQ(calls.back(), "posted by posted work");
}

TEST(Threads, WorkAndLogLinesFromOtherThreadsArriveWholeWhileFramesRun) {
  TestWorld world;
  LogCapture log;
  constexpr int kItems = 500;
  int ran = 0;  // main thread only
  std::atomic<int> logged = 0;
  std::thread poster([&] {
    for (int i = 0; i < kItems; ++i) world.engine.Post([&ran] { ++ran; });
  });
  std::thread logger([&] {
    // The count goes up after the line is logged, so 500 means all 500 calls have returned.
    for (int i = 0; i < kItems; ++i, ++logged) Log::Info("from another thread");
  });
  // The limit on frames turns lost work into a failed count instead of a hang.
  for (int frames = 0; frames < 100000 && (ran < kItems || logged < kItems); ++frames) {
    world.Frames(1);
    Log::Info("from the main thread");
  }
  poster.join();
  logger.join();
  EXPECT_EQ(ran, kItems);
  EXPECT_EQ(log.Count("from another thread"), kItems);
}

}  // namespace
