/*
 * Runs a private X server, and on request a window manager, as child processes of the test. The
 * constructor tries display numbers until a server of its own answers, and leaves name empty when
 * none does. The later calls connect to that display by name, opening a fresh connection each
 * time. Stop ends both children and can be called repeatedly, since it clears their process ids.
 */
#include "support/VirtualDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

VirtualDisplay::VirtualDisplay() {
  for (int attempt = 0; attempt < 8 && name.empty(); ++attempt) {
    // Numbers fall in 300 to 899 and vary by process. Process 1000 tries 700 first (7000 % 600 =
    // 400), then 831 (7131 % 600 = 531).
    const int number = 300 + (getpid() * 7 + attempt * 131) % 600;
    const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
    if (std::filesystem::exists(lock)) continue;
    const std::string display = ":" + std::to_string(number);
    m_pid = fork();
    if (m_pid == 0) {
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      const std::string screen = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24";
      execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      // Reached only when exec fails; leaving at once keeps the child from running on as a second
      // copy of the test.
      _exit(127);
    }
    if (m_pid < 0) break;
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    // Up to 100 checks 50 ms apart, so about five seconds for each number.
    for (int wait = 0; wait < 100 && name.empty(); ++wait) {
      if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
        // The child has ended and been reaped, so its id is dropped; Stop must not signal a number
        // the system may give to another process.
        m_pid = -1;
        break;
      }
      std::ifstream owner(lock);
      pid_t pid = 0;
      if (std::filesystem::exists(socket) && owner >> pid && pid == m_pid)
        name = display;
      else
        usleep(50000);
    }
    // A server that is alive but not ready in time is ended before the next number is tried,
    // because m_pid holds only one child.
    if (name.empty() && m_pid > 0) Stop();
  }
  if (name.empty())
    failure =
        "no X server could start (Xvfb is missing or failed; scripts/install-deps installs it)";
}

VirtualDisplay::~VirtualDisplay() {
  Stop();
}

namespace {

// Runs `use` with a connection to the display; false when there is none.
bool WithDisplay(const std::string& name, const std::function<void(Display*)>& use) {
  Display* display = XOpenDisplay(name.c_str());
  if (!display) return false;
  use(display);
  XCloseDisplay(display);
  return true;
}

// A window manager names its check window on the root when it has taken over the screen.
bool Managed(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // Without the property, type stays None and count 0, so the screen counts as unmanaged.
  XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                     &format, &count, &after, &data);
  if (data) XFree(data);
  return type == XA_WINDOW && count == 1;
}

// The window of that title at or below `window`, depth first.
Window Find(Display* display, Window window, const std::string& title) {
  // The search goes below the root's direct children because a window manager usually puts a
  // window inside a frame of its own.
  char* name = nullptr;
  if (XFetchName(display, window, &name) && name) {
    const bool found = title == name;
    XFree(name);
    if (found) return window;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i) found = Find(display, children[i], title);
    if (children) XFree(children);
  }
  return found;
}

}  // namespace

std::optional<std::string> VirtualDisplay::StartWindowManager() {
  if (name.empty()) return failure;
  m_windowManager = fork();
  if (m_windowManager == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    // Set in the child only, so the test process keeps its own DISPLAY.
    setenv("DISPLAY", name.c_str(), 1);
    execlp("openbox", "openbox", static_cast<char*>(nullptr));
    _exit(127);
  }
  if (m_windowManager < 0) return "cannot start openbox";
  for (int wait = 0; wait < 100; ++wait) {
    if (waitpid(m_windowManager, nullptr, WNOHANG) == m_windowManager) {
      m_windowManager = -1;
      return "openbox did not start (scripts/install-deps installs it)";
    }
    bool managed = false;
    // A connection that fails leaves managed false and counts as one more wait.
    WithDisplay(name, [&](Display* display) { managed = Managed(display); });
    if (managed) return std::nullopt;
    usleep(50000);
  }
  // Openbox may still be running here; its id is kept, so Stop ends it.
  return "openbox did not take over the display";
}

std::optional<VirtualDisplay::Geometry> VirtualDisplay::WindowGeometry(
    const std::string& title) const {
  std::optional<Geometry> geometry;
  WithDisplay(name, [&](Display* display) {
    const Window root = DefaultRootWindow(display);
    const Window window = Find(display, root, title);
    XWindowAttributes attributes{};
    Window child = 0;
    // A window's own x and y are relative to its parent, perhaps a frame, so its corner (0, 0) is
    // translated to the root instead. With a frame at (100, 50) and the window at (1, 20) inside
    // it, the result is (101, 70). If a step fails, the geometry stays empty.
    Geometry g;
    if (window && XGetWindowAttributes(display, window, &attributes) &&
        XTranslateCoordinates(display, window, root, 0, 0, &g.x, &g.y, &child)) {
      g.w = attributes.width;
      g.h = attributes.height;
      geometry = g;
    }
  });
  return geometry;
}

void VirtualDisplay::Stop() {
  // The window manager is a client of the server, so it is ended first. Each waitpid blocks until
  // the child is gone and leaves no zombie.
  if (m_windowManager > 0) {
    kill(m_windowManager, SIGTERM);
    waitpid(m_windowManager, nullptr, 0);
    m_windowManager = -1;
  }
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  waitpid(m_pid, nullptr, 0);
  m_pid = -1;
}
