#pragma once
#include <string>
#include <vector>

// CPU time of each frame (the game's work and drawing, not the wait for the display).
class FrameStats {
 public:
  void Add(double seconds) { m_samples.push_back(seconds); }
  size_t Count() const { return m_samples.size(); }
  // The p-th percentile in milliseconds, nearest rank; 0 with no frames.
  double PercentileMs(double p) const;
  // "frames 600, cpu ms p50 0.21 p99 0.90 max 2.30"
  std::string Summary() const;

 private:
  std::vector<double> m_samples;
};
