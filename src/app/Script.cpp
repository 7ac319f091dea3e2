#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <utility>

#include "base/TextOps.h"
#include "base/Utf.h"
#include "engine/Widgets.h"

namespace {

// Splits at runs of white space, so extra blanks between the arguments of press or move do no
// harm.
std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> words;
  std::istringstream in(s);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A number that is the whole of the text.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  // Also used for the float coordinates, where from_chars accepts "inf" and "nan"; callers have to
  // test the range afterwards.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

void Fail(const ScriptCommand& c, const std::string& why) {
  std::fprintf(stderr, "pictile: script line %d: %s: %s\n", c.line, c.source.c_str(), why.c_str());
}

// The first button on the object or beneath it, if it is shown.
engine::Object* TapTarget(engine::Object* object) {
  if (!object || !object->ActiveInHierarchy()) return nullptr;
  engine::Button* button = object->Find<engine::Button>();
  // The button may sit on a hidden child of an active object, so its own state is tested as well.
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
  // The walk never enters an inactive object, so testing each object's own flag is enough to leave
  // out everything beneath a hidden one.
  if (!root.ActiveSelf()) return;
  if (root.Get<engine::Button>()) {
    const engine::Text* label = root.Find<engine::Text>();
    if (label && label->text == text) found.push_back(&root);
  }
  // The object itself was added before its children, and children go in index order. The match
  // numbers of tap-text rest on this order.
  for (size_t i = 0; i < root.ChildCount(); ++i) ButtonsShowing(*root.Child(i), text, found);
}

// One line for each active button that a tap at its centre reaches, depth-first: its name, its
// first text and its centre, which a test outside the game (a browser's) can touch.
void PrintButtons(const engine::Engine& engine, engine::Object& root) {
  if (!root.ActiveSelf()) return;
  if (root.Get<engine::Button>()) {
    if (const std::optional<engine::Vec2> at = engine.TapPointOf(root)) {
      const engine::Text* label = root.Find<engine::Text>();
      std::string text = label ? base::ToUtf8(label->text) : "";
      for (size_t i = 0; (i = text.find_first_of("\"\\", i)) != std::string::npos; i += 2)
        text.insert(i, 1, '\\');
      std::printf("button %s \"%s\" %ld %ld\n", root.Name().c_str(), text.c_str(),
                  std::lround(at->x), std::lround(at->y));
    }
  }
  for (size_t i = 0; i < root.ChildCount(); ++i) PrintButtons(engine, *root.Child(i));
}

// One selected component is enough to make the object count as selected.
bool IsSelected(const engine::Object& object) {
  const auto& components = object.Components();
  return std::any_of(components.begin(), components.end(),
                     [](const auto& c) { return c->Selected(); });
}

}  // namespace

// Each Read... fills a command of its kind from the words after the command's name; it returns
// why they do not serve, or nothing when they do.
std::string ReadTapText(const std::string& arg, ScriptCommand& c) {
  if (arg.empty()) return "tap-text needs a text";
  // A whole number after the text picks that match: "tap-text NA 2".
  const size_t last = arg.find_last_of(" \t");
  if (last != std::string::npos && ParseNumber(std::string_view(arg).substr(last + 1), c.nth)) {
    if (c.nth < 1 || c.nth > kMaxMatch) return "tap-text counts matches from 1 to 1000";
    c.argument = TrimBlanks(arg.substr(0, last));
  }
  return {};
}

std::string ReadAmount(const std::string& word, const std::string& arg, ScriptCommand& c) {
  const bool wait = word == "wait";
  c.kind = wait ? ScriptCommand::Kind::Wait : ScriptCommand::Kind::Frames;
  const char* end = arg.data() + arg.size();
  const auto [ptr, ec] = std::from_chars(arg.data(), end, c.number);
  const double limit = wait ? kMaxWaitSeconds : kMaxFrames;
  // The range test comes first: it also refuses infinities and NaN before any cast.
  const bool fits = ec == std::errc() && ptr == end && c.number >= 0 && c.number <= limit;
  if (!fits || (!wait && c.number != static_cast<double>(static_cast<long>(c.number))))
    return wait ? "wait needs seconds from 0 to 3600, such as 0.5"
                : "frames needs a whole number from 0 to 1000000";
  return {};
}

std::string ReadFinger(const std::string& word, const std::string& arg, ScriptCommand& c) {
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
  if (ok) return {};
  return point ? word + " needs a finger from 1 to 99 and a canvas point, such as " + word +
                     " 1 540 960"
               : "release needs a finger from 1 to 99";
}

std::string ReadTyped(const std::string& arg) {
  if (arg.empty()) return "type needs a text";
  // Code points: a byte that does not begin a UTF-8 sequence continues one.
  const size_t letters = static_cast<size_t>(std::count_if(arg.begin(), arg.end(), [](char b) {
    return (static_cast<unsigned char>(b) & 0xC0) != 0x80;
  }));
  return letters > kMaxTyped ? "type takes at most 1000 letters" : "";
}

std::string ReadKey(const std::string& arg, ScriptCommand& c) {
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
    return "key knows back, escape, enter, backspace, tab, shift-tab and space";
  }
  return {};
}

// A command of one line, from its name and the rest of the line; why it does not serve, or
// nothing.
std::string ReadCommand(const std::string& word, const std::string& arg, ScriptCommand& c) {
  static const std::map<std::string, ScriptCommand::Kind> kBare = {
      {"back", ScriptCommand::Kind::Back},       {"dump", ScriptCommand::Kind::Dump},
      {"sounds", ScriptCommand::Kind::Sounds},   {"opened", ScriptCommand::Kind::Opened},
      {"buttons", ScriptCommand::Kind::Buttons}, {"quit", ScriptCommand::Kind::Quit},
  };
  if (word == "tap") {
    c.kind = ScriptCommand::Kind::Tap;
    return arg.empty() ? "tap needs an object path" : "";
  }
  if (word == "tap-text") {
    c.kind = ScriptCommand::Kind::TapText;
    return ReadTapText(arg, c);
  }
  if (word == "wait" || word == "frames") return ReadAmount(word, arg, c);
  if (word == "press" || word == "move" || word == "release") return ReadFinger(word, arg, c);
  if (word == "type") {
    c.kind = ScriptCommand::Kind::Type;
    return ReadTyped(arg);
  }
  if (word == "key") return ReadKey(arg, c);
  if (auto it = kBare.find(word); it != kBare.end()) {
    c.kind = it->second;
    return arg.empty() ? "" : word + " takes nothing";
  }
  if (word == "screenshot") {
    c.kind = ScriptCommand::Kind::Screenshot;
    return arg.ends_with(".png") ? "" : "screenshot needs a FILE.png";
  }
  return "unknown command \"" + word + "\"";
}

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
    if (const std::string why = ReadCommand(word, arg, c); !why.empty()) {
      const std::string shown =
          line.size() <= kShownLine ? line : line.substr(0, kShownLine) + "...";
      error = "script line " + std::to_string(number) + ": " + shown + ": " + why;
      return std::nullopt;
    }
    commands.push_back(c);
  }
  return commands;
}

ScriptRun::ScriptRun(std::vector<ScriptCommand> commands, engine::Engine& engine)
    : m_commands(std::move(commands)), m_engine(engine) {}

std::optional<int> ScriptRun::BeforeFrame() {
  if (!m_started) {
    m_started = true;
    m_engine.WatchRequests(true);  // for the sounds and opened commands
    return std::nullopt;           // the scene starts, so the first command finds what it built
  }
  for (; m_next < m_commands.size(); ++m_next, m_begun = false) {
    const bool first = !std::exchange(m_begun, true);
    switch (Advance(m_commands[m_next], first)) {
      case Step::Frame:
        return std::nullopt;
      case Step::Done:
        break;
      case Step::Failed:
        return 1;
      case Step::Quit:
        return 0;
    }
  }
  return 0;
}

ScriptRun::Step ScriptRun::Tap(const ScriptCommand& c) {
  engine::Object* target = nullptr;
  if (c.kind == ScriptCommand::Kind::Tap) {
    // A single name is the first active object of that name; a path goes from the root.
    const bool path = c.argument.find('/') != std::string::npos;
    target =
        TapTarget(path ? m_engine.FindPath(c.argument) : m_engine.FindActiveByName(c.argument));
  } else {
    std::vector<engine::Object*> found;
    int nth = c.nth;
    // A caption that itself ends in a number ("level 1") is taken whole before the number is
    // read as a match.
    if (nth > 0) {
      ButtonsShowing(m_engine.SceneRoot(), base::FromUtf8(c.argument + " " + std::to_string(nth)),
                     found);
      if (!found.empty()) nth = 0;
    }
    if (found.empty()) ButtonsShowing(m_engine.SceneRoot(), base::FromUtf8(c.argument), found);
    if (nth > 0 && !found.empty()) {
      if (static_cast<size_t>(nth) > found.size()) {
        Fail(c, "only " + std::to_string(found.size()) + " active buttons show this text");
        return Step::Failed;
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
    Fail(c, c.kind == ScriptCommand::Kind::Tap
                ? (c.argument.find('/') != std::string::npos
                       ? "no active object with a button at this path"
                       : "no active object of this name with a button")
                : "no active button shows this text");
    return Step::Failed;
  }
  const std::optional<engine::Vec2> point = m_engine.TapPointOf(*target);
  if (!point) {
    Fail(c, "the button is covered or does not take taps");
    return Step::Failed;
  }
  m_engine.QueueTap(point->x, point->y);
  return Step::Frame;
}

ScriptRun::Step ScriptRun::Advance(const ScriptCommand& c, bool first) {
  using Kind = ScriptCommand::Kind;
  using Phase = engine::InputEvents::Pointer::Phase;
  switch (c.kind) {
    case Kind::Tap:
    case Kind::TapText:
      return first ? Tap(c) : Step::Done;
    case Kind::Press:
    case Kind::Move:
    case Kind::Release: {
      if (!first) return Step::Done;
      const bool held = m_down.contains(c.finger);
      if (held == (c.kind == Kind::Press)) {
        Fail(c,
             "finger " + std::to_string(c.finger) + (held ? " is already down" : " is not down"));
        return Step::Failed;
      }
      engine::Vec2 at{c.x, c.y};
      if (c.kind == Kind::Release) {
        at = m_down[c.finger];
        m_down.erase(c.finger);
      } else {
        m_down[c.finger] = at;
      }
      const Phase phase = c.kind == Kind::Press  ? Phase::Down
                          : c.kind == Kind::Move ? Phase::Move
                                                 : Phase::Up;
      m_engine.QueuePointer({c.finger, phase, at.x, at.y});
      return Step::Frame;
    }
    case Kind::Wait:
      if (first) m_until = m_engine.Time() + c.number;
      return m_engine.Time() + 1e-9 < m_until ? Step::Frame : Step::Done;
    case Kind::Frames:
      if (first) m_framesLeft = static_cast<long>(c.number);
      return m_framesLeft-- > 0 ? Step::Frame : Step::Done;
    case Kind::Back:
      if (!first) return Step::Done;
      m_engine.QueueBack();
      return Step::Frame;
    case Kind::Key:
      if (!first) return Step::Done;
      m_engine.QueueKey(c.key);
      return Step::Frame;
    case Kind::Type: {
      // A key a frame, as a player types; a character outside the 16-bit range is one key.
      const std::u16string text = base::FromUtf8(c.argument);
      if (first) m_typed = 0;
      if (m_typed >= text.size()) return Step::Done;
      const bool pair =
          text[m_typed] >= 0xD800 && text[m_typed] < 0xDC00 && m_typed + 1 < text.size();
      const size_t units = pair ? 2 : 1;
      m_engine.QueueKey({engine::KeyEvent::Name::Text, text.substr(m_typed, units), false});
      m_typed += units;
      return Step::Frame;
    }
    case Kind::Screenshot:
      if (!m_engine.GetPlatform().Screenshot(m_engine.BuildDrawList(), c.argument)) {
        Fail(c, "could not write the screenshot");
        return Step::Failed;
      }
      return Step::Done;
    case Kind::Dump:
      std::fputs(m_engine.Dump().c_str(), stdout);
      return Step::Done;
    case Kind::Sounds:
      for (const std::string& sound : m_engine.TakeSoundsPlayed())
        std::printf("%s\n", sound.c_str());
      return Step::Done;
    case Kind::Opened:
      for (const std::string& address : m_engine.TakeAddressesOpened())
        std::printf("%s\n", address.c_str());
      return Step::Done;
    case Kind::Buttons:
      PrintButtons(m_engine, m_engine.SceneRoot());
      PrintButtons(m_engine, m_engine.KeptRoot());
      return Step::Done;
    case Kind::Quit:
      return Step::Quit;
  }
  return Step::Done;
}

int RunScript(const std::vector<ScriptCommand>& commands, engine::Engine& engine,
              const std::function<bool()>& runFrame) {
  ScriptRun run(commands, engine);
  for (;;) {
    if (const std::optional<int> status = run.BeforeFrame()) return *status;
    if (!runFrame()) return 0;
  }
}
