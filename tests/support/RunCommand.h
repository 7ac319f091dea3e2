#pragma once
#include <string>
#include <utility>

// Runs a shell command (a list such as "cd DIR && tool" too) with its standard error joined to
// its output; its exit status (-1 when it did not exit) and everything it printed.
std::pair<int, std::string> RunCommand(const std::string& command);
