#pragma once
#include <sys/types.h>

#include <string>

// An Xvfb server of the test's own on a free display number; `failure` says why there is none.
// A server is ours once its lock file names our child (another may start on the same number).
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  std::string name, failure;  // name as for DISPLAY, such as ":301"

 private:
  void Stop();
  pid_t m_pid = -1;
};
