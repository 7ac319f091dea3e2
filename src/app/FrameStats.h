#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Per-frame times of the game's work and drawing (not the wait for the next frame), as two
// figures: the main thread's CPU time and the wall-clock time.
class FrameStats {
 public:
  // A moment on both clocks, in seconds.
  struct Instant {
    double wall = 0;
    double cpu = 0;  // the calling thread's CPU time
  };
  static Instant Now();

  void Add(const Instant& start, const Instant& end) {
    Add(end.cpu - start.cpu, end.wall - start.wall);
  }
  void Add(double cpuSeconds, double wallSeconds) {
    m_cpu.push_back(cpuSeconds);
    m_wall.push_back(wallSeconds);
  }
  size_t Count() const { return m_cpu.size(); }
  // The p-th percentile in milliseconds, nearest rank; 0 with no frames.
  double CpuPercentileMs(double p) const { return PercentileMs(m_cpu, p); }
  double WallPercentileMs(double p) const { return PercentileMs(m_wall, p); }
  // "frames 600, painted 598; main-thread cpu ms p50 0.210 p99 0.900 max 2.300;
  //  wall ms p50 0.250 p99 1.100 max 2.600", given how many frames the platform painted.
  std::string Summary(uint64_t painted) const;

 private:
  static double PercentileMs(std::vector<double> samples, double p);

  std::vector<double> m_cpu;
  std::vector<double> m_wall;
};
