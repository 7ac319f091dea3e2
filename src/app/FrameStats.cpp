/*
 * Samples wall time and CPU time around a frame and sums up the collected durations as one line of
 * percentiles in milliseconds.
 */
#include "app/FrameStats.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

double Seconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

FrameStats::Instant FrameStats::Now() {
  // The second clock counts the calling thread's CPU time only, so both ends of a sample must be
  // taken on the same thread.
  return {Seconds(CLOCK_MONOTONIC), Seconds(CLOCK_THREAD_CPUTIME_ID)};
}

// Takes its samples, in seconds, by value, because sorting must not reorder the caller's.
double FrameStats::PercentileMs(std::vector<double> samples, double p) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  // Nearest rank: with 5 samples, p50 gives ceil(2.5) = 3, hence index 2. The clamp keeps p = 0 at
  // the first sample.
  const double rank = std::ceil(p / 100.0 * static_cast<double>(samples.size()));
  const size_t index =
      static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(samples.size()))) - 1;
  return samples[index] * 1000.0;
}

std::string FrameStats::Summary(uint64_t painted) const {
  char line[256];
  // The max figures are the 100th percentile, whose rank is the last sorted sample.
  std::snprintf(line, sizeof line,
                "frames %zu, painted %llu; main-thread cpu ms p50 %.3f p99 %.3f max %.3f; "
                "wall ms p50 %.3f p99 %.3f max %.3f",
                Count(), static_cast<unsigned long long>(painted), CpuPercentileMs(50),
                CpuPercentileMs(99), CpuPercentileMs(100), WallPercentileMs(50),
                WallPercentileMs(99), WallPercentileMs(100));
  return line;
}
