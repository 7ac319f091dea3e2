#pragma once
#include <sys/types.h>

#include <optional>
#include <string>

// An Xvfb server of the test's own on a free display number; `failure` says why there is none.
// A server is ours once its lock file names our child (another may start on the same number).
class VirtualDisplay {
 public:
  static constexpr int kWidth = 1600, kHeight = 2700;
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  std::string name, failure;  // name as for DISPLAY, such as ":301"

  // Starts openbox on the display and waits until it manages windows; why not, when it cannot.
  std::optional<std::string> StartWindowManager();

  // Where the top-level window of that title is on the screen, inside any frame.
  struct Geometry {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const Geometry&, const Geometry&) = default;
  };
  std::optional<Geometry> WindowGeometry(const std::string& title) const;

 private:
  void Stop();
  pid_t m_pid = -1;
  pid_t m_windowManager = -1;
};
