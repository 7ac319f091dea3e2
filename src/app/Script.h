#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

// A script of commands for tests, demos and bug reports, one a line; '#' starts a comment.
struct ScriptCommand {
  enum class Kind {
    Tap,
    TapText,
    Wait,
    Frames,
    Back,
    Type,
    Key,
    Press,
    Move,
    Release,
    Screenshot,
    Dump,
    Sounds,
    Opened,
    Quit
  };
  Kind kind;
  std::string argument;
  double number = 0;  // wait's seconds, frames' count
  int nth = 0;        // tap-text's match, counted from 1; 0 for the first unselected one
  int finger = 0;     // press, move, release
  float x = 0, y = 0;
  int line = 0;
  std::string source;
  engine::KeyEvent key;  // key, other than back
};

// Parses a script; on a bad line returns none with a message naming the line and its number.
std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::string& error);

// Runs the scene's first frame, then the commands between frames. `runFrame` runs one frame and
// returns false once the game ends. Returns 0, or 1 after printing why a command could not be
// carried out.
int RunScript(const std::vector<ScriptCommand>& commands, engine::Engine& engine,
              const std::function<bool()>& runFrame);
