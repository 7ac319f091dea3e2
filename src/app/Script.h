#pragma once
#include <functional>
#include <map>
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
    Buttons,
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

// Carries a script out between frames, a frame at a time, so that a host running frames at its
// own pace (a browser's animation frames) runs it as the desktop's loop does. The scene's first
// frame runs before the first command.
class ScriptRun {
 public:
  ScriptRun(std::vector<ScriptCommand> commands, engine::Engine& engine);
  // Before each frame: carries out the commands up to the next one that needs a frame, queueing
  // that frame's input. None while a frame is to run next; once the script has ended, 0, or 1
  // after printing why a command could not be carried out.
  std::optional<int> BeforeFrame();

 private:
  enum class Step { Frame, Done, Failed, Quit };
  // Carries the command on; `first` on its first call, the later ones after each of its frames.
  Step Advance(const ScriptCommand& c, bool first);
  Step Tap(const ScriptCommand& c);

  std::vector<ScriptCommand> m_commands;
  engine::Engine& m_engine;
  bool m_started = false;
  size_t m_next = 0;                   // the command under way, or the next one
  bool m_begun = false;                // whether it has had its first call
  double m_until = 0;                  // wait: the game time it waits for
  long m_framesLeft = 0;               // frames
  size_t m_typed = 0;                  // type: the code units typed so far
  std::map<int, engine::Vec2> m_down;  // the fingers the script holds down, and where
};

// Runs the script to its end, calling `runFrame` for each frame, which returns false once the
// game ends. Returns the status of ScriptRun.
int RunScript(const std::vector<ScriptCommand>& commands, engine::Engine& engine,
              const std::function<bool()>& runFrame);
