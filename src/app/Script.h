#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"

// A script of commands for tests, demos and bug reports, one a line; '#' starts a comment.
struct ScriptCommand {
  enum class Kind { Tap, TapText, Wait, Frames, Back, Screenshot, Dump, Quit };
  Kind kind;
  std::string argument;
  double number = 0;
  int line = 0;
  std::string source;
};

// Parses a script; on a bad line returns none with a message naming the line and its number.
std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error);

// Runs the commands between frames. `runFrame` runs one frame and returns false once the game
// ends. Returns 0, or 1 after printing why a command could not be carried out.
int RunScript(const std::vector<ScriptCommand>& commands, engine::Engine& engine,
              const std::function<bool()>& runFrame);
