/*
 * Prints named moments to stderr if an environment variable is set, which is looked up once, at
 * construction.
 */
#include "app/TimeMarks.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

TimeMarks::TimeMarks() : m_enabled(std::getenv("PICTILE_TIME_MARKS") != nullptr) {}

void TimeMarks::Mark(const char* name) const {
  if (!m_enabled) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Nanoseconds are cut to microseconds and padded to six digits: 5000 ns prints as .000005.
  std::fprintf(stderr, "pictile: mark %s %lld.%06ld\n", name, static_cast<long long>(now.tv_sec),
               now.tv_nsec / 1000);
}
