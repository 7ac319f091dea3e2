#include "app/Script.h"

#include <charconv>
#include <cstdio>
#include <sstream>

#include "engine/Utf.h"
#include "engine/Widgets.h"

namespace {

std::string Trimmed(const std::string& s) {
  const size_t begin = s.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return {};
  return s.substr(begin, s.find_last_not_of(" \t\r") - begin + 1);
}

bool Fail(const ScriptCommand& c, const std::string& why) {
  std::fprintf(stderr, "script line %d: %s: %s\n", c.line, c.source.c_str(), why.c_str());
  return false;
}

// The first button on the object or beneath it, if it is shown.
engine::Object* TapTarget(engine::Object* object) {
  if (!object || !object->ActiveInHierarchy()) return nullptr;
  engine::Button* button = object->Find<engine::Button>();
  if (!button || !button->GetObject().ActiveInHierarchy()) return nullptr;
  return &button->GetObject();
}

// Generous bounds that still end: an hour of game time, a million frames.
constexpr double kMaxWaitSeconds = 3600;
constexpr double kMaxFrames = 1e6;

engine::Object* FindButtonShowing(engine::Object& root, const std::u16string& text) {
  if (!root.ActiveSelf()) return nullptr;
  if (root.Get<engine::Button>()) {
    const engine::Text* label = root.Find<engine::Text>();
    if (label && label->text == text) return &root;
  }
  for (size_t i = 0; i < root.ChildCount(); ++i)
    if (engine::Object* found = FindButtonShowing(*root.Child(i), text)) return found;
  return nullptr;
}

}  // namespace

std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error) {
  std::vector<ScriptCommand> commands;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    const std::string line = Trimmed(raw);
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find(' ');
    const std::string word = line.substr(0, space);
    const std::string arg = space == std::string::npos ? "" : Trimmed(line.substr(space + 1));
    ScriptCommand c{ScriptCommand::Kind::Quit, arg, 0, number, line};
    auto bad = [&](const std::string& why) {
      error = "script line " + std::to_string(number) + ": " + line + ": " + why;
      return std::nullopt;
    };
    auto needsArgument = [&] { return arg.empty(); };
    if (word == "tap") {
      c.kind = ScriptCommand::Kind::Tap;
      if (needsArgument()) return bad("tap needs an object path");
    } else if (word == "tap-text") {
      c.kind = ScriptCommand::Kind::TapText;
      if (needsArgument()) return bad("tap-text needs a text");
    } else if (word == "wait" || word == "frames") {
      c.kind = word == "wait" ? ScriptCommand::Kind::Wait : ScriptCommand::Kind::Frames;
      const char* end = arg.data() + arg.size();
      const auto [ptr, ec] = std::from_chars(arg.data(), end, c.number);
      const double limit = word == "wait" ? kMaxWaitSeconds : kMaxFrames;
      // The range test comes first: it also refuses infinities and NaN before any cast.
      if (ec != std::errc() || ptr != end || !(c.number >= 0 && c.number <= limit))
        return bad(word == "wait" ? "wait needs seconds from 0 to 3600, such as 0.5"
                                  : "frames needs a whole number from 0 to 1000000");
      if (word == "frames" && c.number != static_cast<double>(static_cast<long>(c.number)))
        return bad("frames needs a whole number from 0 to 1000000");
    } else if (word == "back" || word == "dump" || word == "quit") {
      c.kind = word == "back" ? ScriptCommand::Kind::Back
               : word == "dump" ? ScriptCommand::Kind::Dump
                                : ScriptCommand::Kind::Quit;
      if (!arg.empty()) return bad(word + " takes nothing");
    } else if (word == "screenshot") {
      c.kind = ScriptCommand::Kind::Screenshot;
      if (!arg.ends_with(".png")) return bad("screenshot needs a FILE.png");
    } else {
      return bad("unknown command \"" + word + "\"");
    }
    commands.push_back(c);
  }
  return commands;
}

int RunScript(const std::vector<ScriptCommand>& commands, engine::Engine& engine,
              const std::function<bool()>& runFrame) {
  using Kind = ScriptCommand::Kind;
  for (const ScriptCommand& c : commands) {
    bool ok = true;
    switch (c.kind) {
      case Kind::Tap:
      case Kind::TapText: {
        engine::Object* target =
            c.kind == Kind::Tap ? engine.FindPath(c.argument)
                                : FindButtonShowing(engine.SceneRoot(), engine::FromUtf8(c.argument));
        engine::Object* button = TapTarget(target);
        if (!button) {
          ok = Fail(c, c.kind == Kind::Tap ? "no active object with a button at this path"
                                           : "no active button shows this text");
          break;
        }
        const engine::Vec3 point = button->WorldPosition();
        if (engine.TapTargetAt(point.x, point.y) != button) {
          ok = Fail(c, "the button is covered or does not take taps");
          break;
        }
        engine.QueueTap(point.x, point.y);
        if (!runFrame()) return 0;
        break;
      }
      case Kind::Wait: {
        const double until = engine.Time() + c.number;
        while (engine.Time() + 1e-9 < until)
          if (!runFrame()) return 0;
        break;
      }
      case Kind::Frames:
        for (long i = 0; i < static_cast<long>(c.number); ++i)
          if (!runFrame()) return 0;
        break;
      case Kind::Back:
        engine.QueueBack();
        if (!runFrame()) return 0;
        break;
      case Kind::Screenshot:
        if (!engine.GetPlatform().Screenshot(engine.BuildDrawList(), c.argument))
          ok = Fail(c, "could not write the screenshot");
        break;
      case Kind::Dump: std::fputs(engine.Dump().c_str(), stdout); break;
      case Kind::Quit: return 0;
    }
    if (!ok) return 1;
  }
  return 0;
}
