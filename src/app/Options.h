#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The command line of pictile.
struct Options {
  bool help = false;
  bool headless = false;
  bool frameStats = false;
  std::string script;
  std::string assets;
  std::string dataDir;
  std::optional<uint64_t> seed;
  std::optional<int> level;
  std::optional<int> language;
};

// Parses argv; on a bad flag returns none and sets error.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
extern const char* const kUsage;
// The exit status when another copy of the game runs with the same data folder.
constexpr int kExitAlreadyRunning = 3;
