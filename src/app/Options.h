#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

// The command line of pictile.
struct Options {
  bool help = false;
  bool headless = false;
  bool frameStats = false;
  bool version = false;
  std::optional<std::pair<int, int>> window;  // --window WxH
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
