#pragma once

// Moments of a run printed for start-up measurements: with PICTILE_TIME_MARKS set in the
// environment, each mark writes "pictile: mark NAME SECONDS" to stderr, SECONDS on the
// system's real-time clock (the shell's $EPOCHREALTIME), so a script can set it against the
// moment it started the process and the moment the process ended.
class TimeMarks {
 public:
  TimeMarks();
  void Mark(const char* name) const;

 private:
  bool m_enabled;
};
