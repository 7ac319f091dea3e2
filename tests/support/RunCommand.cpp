/*
 * Reads a shell command's merged output to its end, then collects its status.
 */
#include "support/RunCommand.h"

#include <sys/wait.h>

#include <cstdio>

std::pair<int, std::string> RunCommand(const std::string& command) {
  std::string output;
  // The newline keeps a trailing comment in the command from swallowing the closing brace.
  FILE* pipe = popen(("{ " + command + "\n} 2>&1").c_str(), "r");
  if (!pipe) return {-1, "cannot start: " + command};
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}
