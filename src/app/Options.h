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
  // As given: which levels exist is known only once the assets are read (ParseLevel).
  std::optional<std::string> level;
  std::optional<int> language;
};

// Parses argv; on a bad flag returns none and sets error.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
extern const char* const kUsage;
// The usage with what this machine holds: where the save file lives and which levels exist.
std::string HelpText(const std::string& saveFile, const std::string& levels);
// The level that --level names among `levels` installed ones; none, with why in error, for any
// text that is not a whole number from 0 to levels - 1.
std::optional<int> ParseLevel(const std::string& text, int levels, std::string& error);
// The exit status when another copy of the game runs with the same data folder.
constexpr int kExitAlreadyRunning = 3;
