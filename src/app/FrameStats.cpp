#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

double FrameStats::PercentileMs(double p) const {
  if (m_samples.empty()) return 0;
  std::vector<double> sorted = m_samples;
  std::sort(sorted.begin(), sorted.end());
  const double rank = std::ceil(p / 100.0 * static_cast<double>(sorted.size()));
  const size_t index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(sorted.size()))) - 1;
  return sorted[index] * 1000.0;
}

std::string FrameStats::Summary() const {
  char line[160];
  std::snprintf(line, sizeof line, "frames %zu, cpu ms p50 %.3f p99 %.3f max %.3f", Count(),
                PercentileMs(50), PercentileMs(99), PercentileMs(100));
  return line;
}
