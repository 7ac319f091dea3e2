/*
 * Starts an Xvfb child and keeps it running for the object's lifetime. The constructor tries up to
 * eight display numbers, and Stop ends a child that did not become ready before the next try.
 * Afterwards either name or failure is set, not both.
 */
#include "support/VirtualDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

VirtualDisplay::VirtualDisplay() {
  for (int attempt = 0; attempt < 8 && name.empty(); ++attempt) {
    // Numbers stay within 300 to 899: process id 100 tries 400 first, then 531.
    const int number = 300 + (getpid() * 7 + attempt * 131) % 600;
    const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
    if (std::filesystem::exists(lock)) continue;
    const std::string display = ":" + std::to_string(number);
    m_pid = fork();
    if (m_pid == 0) {
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1600x2700x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    if (m_pid < 0) break;
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    for (int wait = 0; wait < 100 && name.empty(); ++wait) {
      // The child has ended and is reaped here; clearing m_pid keeps Stop from signalling an id
      // that may belong to another process.
      if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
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
    if (name.empty() && m_pid > 0) Stop();
  }
  if (name.empty())
    failure =
        "no X server could start (Xvfb is missing or failed; scripts/install-deps installs it)";
}

VirtualDisplay::~VirtualDisplay() {
  Stop();
}

void VirtualDisplay::Stop() {
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  waitpid(m_pid, nullptr, 0);
  m_pid = -1;
}
