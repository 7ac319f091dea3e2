#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <sstream>

#include "engine/Utf.h"
#include "engine/Widgets.h"
#include "text/TextOps.h"

namespace {

std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> words;
  std::istringstream in(s);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A number that is the whole of the text.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool Fail(const ScriptCommand& c, const std::string& why) {
  std::fprintf(stderr, "pictile: script line %d: %s: %s\n", c.line, c.source.c_str(), why.c_str());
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
constexpr int kMaxFinger = 99;
constexpr int kMaxMatch = 1000;
// Letters of one `type` command, each a frame of its own.
constexpr size_t kMaxTyped = 1000;
// How much of a long line an error repeats.
constexpr size_t kShownLine = 80;

// The active buttons whose first text is `text`, in tree order.
void ButtonsShowing(engine::Object& root, const std::u16string& text,
                    std::vector<engine::Object*>& found) {
  if (!root.ActiveSelf()) return;
  if (root.Get<engine::Button>()) {
    const engine::Text* label = root.Find<engine::Text>();
    if (label && label->text == text) found.push_back(&root);
  }
  for (size_t i = 0; i < root.ChildCount(); ++i) ButtonsShowing(*root.Child(i), text, found);
}

bool IsSelected(const engine::Object& object) {
  const auto& components = object.Components();
  return std::any_of(components.begin(), components.end(),
                     [](const auto& c) { return c->Selected(); });
}

}  // namespace

std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::string& error) {
  std::vector<ScriptCommand> commands;
  std::istringstream in{std::string(text)};
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    const std::string line = TrimBlanks(raw);
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find(' ');
    const std::string word = line.substr(0, space);
    const std::string arg = space == std::string::npos ? "" : TrimBlanks(line.substr(space + 1));
    ScriptCommand c{ScriptCommand::Kind::Quit, arg, 0, 0, 0, 0, 0, number, line, {}};
    auto bad = [&](const std::string& why) {
      const std::string shown =
          line.size() <= kShownLine ? line : line.substr(0, kShownLine) + "...";
      error = "script line " + std::to_string(number) + ": " + shown + ": " + why;
      return std::nullopt;
    };
    auto needsArgument = [&] { return arg.empty(); };
    if (word == "tap") {
      c.kind = ScriptCommand::Kind::Tap;
      if (needsArgument()) return bad("tap needs an object path");
    } else if (word == "tap-text") {
      c.kind = ScriptCommand::Kind::TapText;
      if (needsArgument()) return bad("tap-text needs a text");
      // A whole number after the text picks that match: "tap-text NA 2".
      const size_t last = arg.find_last_of(" \t");
      if (last != std::string::npos && ParseNumber(std::string_view(arg).substr(last + 1), c.nth)) {
        if (c.nth < 1 || c.nth > kMaxMatch) return bad("tap-text counts matches from 1 to 1000");
        c.argument = TrimBlanks(arg.substr(0, last));
      }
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
    } else if (word == "press" || word == "move" || word == "release") {
      c.kind = word == "press"  ? ScriptCommand::Kind::Press
               : word == "move" ? ScriptCommand::Kind::Move
                                : ScriptCommand::Kind::Release;
      const std::vector<std::string> words = Words(arg);
      const bool point = c.kind != ScriptCommand::Kind::Release;
      const bool ok =
          words.size() == (point ? 3u : 1u) && ParseNumber(words[0], c.finger) && c.finger >= 1 &&
          c.finger <= kMaxFinger &&
          (!point || (ParseNumber(words[1], c.x) && ParseNumber(words[2], c.y) && c.x >= 0 &&
                      c.x <= engine::kCanvasWidth && c.y >= 0 && c.y <= engine::kCanvasHeight));
      if (!ok)
        return bad(point ? word + " needs a finger from 1 to 99 and a canvas point, such as " +
                               word + " 1 540 960"
                         : "release needs a finger from 1 to 99");
    } else if (word == "type") {
      c.kind = ScriptCommand::Kind::Type;
      if (needsArgument()) return bad("type needs a text");
      // Code points: a byte that does not begin a UTF-8 sequence continues one.
      const size_t letters = static_cast<size_t>(std::count_if(arg.begin(), arg.end(), [](char b) {
        return (static_cast<unsigned char>(b) & 0xC0) != 0x80;
      }));
      if (letters > kMaxTyped) return bad("type takes at most 1000 letters");
    } else if (word == "key") {
      using Name = engine::KeyEvent::Name;
      static const std::map<std::string, engine::KeyEvent> kKeys = {
          {"enter", {Name::Enter, {}, false}},  {"backspace", {Name::Backspace, {}, false}},
          {"tab", {Name::Tab, {}, false}},      {"shift-tab", {Name::Tab, {}, true}},
          {"space", {Name::Text, u" ", false}},
      };
      if (arg == "back" || arg == "escape") {
        c.kind = ScriptCommand::Kind::Back;
      } else if (auto it = kKeys.find(arg); it != kKeys.end()) {
        c.kind = ScriptCommand::Kind::Key;
        c.key = it->second;
      } else {
        return bad("key knows back, escape, enter, backspace, tab, shift-tab and space");
      }
    } else if (word == "back" || word == "dump" || word == "sounds" || word == "opened" ||
               word == "quit") {
      c.kind = word == "back"     ? ScriptCommand::Kind::Back
               : word == "dump"   ? ScriptCommand::Kind::Dump
               : word == "sounds" ? ScriptCommand::Kind::Sounds
               : word == "opened" ? ScriptCommand::Kind::Opened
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
  using Phase = engine::InputEvents::Pointer::Phase;
  engine.WatchRequests(true);        // for the sounds and opened commands
  if (!runFrame()) return 0;         // the scene starts, so the first command finds what it built
  std::map<int, engine::Vec2> down;  // the fingers the script holds down, and where
  for (const ScriptCommand& c : commands) {
    bool ok = true;
    switch (c.kind) {
      case Kind::Tap:
      case Kind::TapText: {
        engine::Object* target = nullptr;
        if (c.kind == Kind::Tap) {
          // A single name is the first active object of that name; a path goes from the root.
          const bool path = c.argument.find('/') != std::string::npos;
          target =
              TapTarget(path ? engine.FindPath(c.argument) : engine.FindActiveByName(c.argument));
        } else {
          std::vector<engine::Object*> found;
          int nth = c.nth;
          // A caption that itself ends in a number ("level 1") is taken whole before the number
          // is read as a match.
          if (nth > 0) {
            ButtonsShowing(engine.SceneRoot(),
                           engine::FromUtf8(c.argument + " " + std::to_string(nth)), found);
            if (!found.empty()) nth = 0;
          }
          if (found.empty())
            ButtonsShowing(engine.SceneRoot(), engine::FromUtf8(c.argument), found);
          if (nth > 0 && !found.empty()) {
            if (static_cast<size_t>(nth) > found.size()) {
              ok = Fail(c,
                        "only " + std::to_string(found.size()) + " active buttons show this text");
              break;
            }
            target = found[static_cast<size_t>(nth - 1)];
          } else if (!found.empty()) {
            // A piece that comes twice in a word: the next tap takes the copy not yet chosen.
            auto free = std::find_if(found.begin(), found.end(),
                                     [](engine::Object* o) { return !IsSelected(*o); });
            target = free != found.end() ? *free : found.front();
          }
        }
        if (!target) {
          ok = Fail(c, c.kind == Kind::Tap ? (c.argument.find('/') != std::string::npos
                                                  ? "no active object with a button at this path"
                                                  : "no active object of this name with a button")
                                           : "no active button shows this text");
          break;
        }
        const std::optional<engine::Vec2> point = engine.TapPointOf(*target);
        if (!point) {
          ok = Fail(c, "the button is covered or does not take taps");
          break;
        }
        engine.QueueTap(point->x, point->y);
        if (!runFrame()) return 0;
        break;
      }
      case Kind::Press:
      case Kind::Move:
      case Kind::Release: {
        const bool held = down.contains(c.finger);
        if (held == (c.kind == Kind::Press)) {
          ok = Fail(c, "finger " + std::to_string(c.finger) +
                           (held ? " is already down" : " is not down"));
          break;
        }
        engine::Vec2 at{c.x, c.y};
        if (c.kind == Kind::Release) {
          at = down[c.finger];
          down.erase(c.finger);
        } else {
          down[c.finger] = at;
        }
        const Phase phase = c.kind == Kind::Press  ? Phase::Down
                            : c.kind == Kind::Move ? Phase::Move
                                                   : Phase::Up;
        engine.QueuePointer({c.finger, phase, at.x, at.y});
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
      case Kind::Key:
        engine.QueueKey(c.key);
        if (!runFrame()) return 0;
        break;
      case Kind::Type: {
        // A key a frame, as a player types; a character outside the 16-bit range is one key.
        const std::u16string text = engine::FromUtf8(c.argument);
        for (size_t i = 0; i < text.size();) {
          const bool pair = text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size();
          const size_t units = pair ? 2 : 1;
          engine.QueueKey({engine::KeyEvent::Name::Text, text.substr(i, units), false});
          i += units;
          if (!runFrame()) return 0;
        }
        break;
      }
      case Kind::Screenshot:
        if (!engine.GetPlatform().Screenshot(engine.BuildDrawList(), c.argument))
          ok = Fail(c, "could not write the screenshot");
        break;
      case Kind::Dump:
        std::fputs(engine.Dump().c_str(), stdout);
        break;
      case Kind::Sounds:
        for (const std::string& sound : engine.TakeSoundsPlayed())
          std::printf("%s\n", sound.c_str());
        break;
      case Kind::Opened:
        for (const std::string& address : engine.TakeAddressesOpened())
          std::printf("%s\n", address.c_str());
        break;
      case Kind::Quit:
        return 0;
    }
    if (!ok) return 1;
  }
  return 0;
}
