/*
 * Turns the argument list into an Options value, or into one error sentence and no value.
 * ParseOptions walks the arguments once, left to right, and stops at the first one it cannot use;
 * numeric values go through ParseNumber, which writes the refusal itself. A level is handled in
 * two steps: its text is only stored here, and ParseLevel checks it later, once the caller can say
 * how many levels there are. Nothing here prints or exits; the texts go back to the caller.
 */
#include "app/Options.h"

#include <charconv>
#include <limits>
#include <string_view>

// The limits quoted here are written out by hand, so a change to the window sizes in
// ParseWindowSize, to the 0 to 6 of --language or to kExitAlreadyRunning must be made in this text
// too. The extern declaration in the header gives this constant external linkage, which a
// namespace-scope const would otherwise lack.
const char* const kUsage =
    "usage: pictile [options]\n"
    "  --script FILE     run the commands of FILE (tap NAME or PATH, tap-text TEXT [K],\n"
    "                    press ID X Y, move ID X Y, release ID, type TEXT, key NAME (back,\n"
    "                    enter, backspace, tab, shift-tab, space), wait SECONDS, frames N,\n"
    "                    back, screenshot FILE.png, dump, sounds, opened, quit), then end\n"
    "                    (see the README)\n"
    "  --headless        no window: a virtual clock of fixed 1/60 s frames, which the house\n"
    "                    ads keep to, so that a seed replays exactly\n"
    "  --assets DIR      lay DIR over the shipped assets: its files take the place of the\n"
    "                    game's own, so it need hold only what it changes\n"
    "  --data-dir DIR    keep the save file in DIR (default: the platform's data folder)\n"
    "  --seed N          fix the random draws (0 to 18446744073709551615)\n"
    "  --level N         open the play screen of level N (counted from 0; the levels are\n"
    "                    listed below) at once, with the saved progress of the language;\n"
    "                    without it the game opens on the language screen, which moves on\n"
    "                    to the start screen once a language is saved\n"
    "  --language N      play in language N (0 English, 1 French, 2 Russian, 3 Spanish,\n"
    "                    4 Portuguese, 5 German, 6 Italian); without --level, open the start\n"
    "                    screen in it; the saved choice stays as it is\n"
    "  --frame-stats     print per-frame percentiles of the main thread's CPU time and of the\n"
    "                    wall-clock time, and the frames painted, when the run ends\n"
    "  --window WxH      open the window W by H points large (WxH from 270x480 to\n"
    "                    16384x16384), centred, and leave the place remembered from the\n"
    "                    last run alone; for tests and screenshots\n"
    "  --version         the game's version\n"
    "  --help            this text\n"
    "Exit status 3: another copy of the game is running with the same data folder, or its\n"
    "lock (pictile.lock there) cannot be taken.\n";

std::string HelpText(const std::string& saveFile, const std::string& levels) {
  return std::string(kUsage) + "The save file: " + saveFile + "\nThe levels: " + levels + "\n";
}

namespace {

// A whole number from lo to hi; anything else, an overflow included, is refused with the range.
template <class T>
std::optional<T> ParseNumber(std::string_view flag, std::string_view text, T lo, T hi,
                             std::string& error) {
  T n{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // from_chars stops at the first character it cannot use, so the end test is what refuses
  // "12abc". Empty text, leading blanks and a plus sign fail too, as does a minus sign when T is
  // unsigned.
  if (ec == std::errc() && end == text.data() + text.size() && n >= lo && n <= hi) return n;
  error = std::string(flag) + " takes a whole number from " + std::to_string(lo) + " to " +
          std::to_string(hi) + ", not \"" + std::string(text) + "\"";
  return std::nullopt;
}

// "WxH" with both sides in the window's range.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text) {
  // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for the
  // height, which ParseNumber refuses.
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  std::string unused;  // the caller says what a size must be
  const auto w = ParseNumber<int>("--window", text.substr(0, x), 270, 16384, unused);
  const auto h = ParseNumber<int>("--window", text.substr(x + 1), 480, 16384, unused);
  if (!w || !h) return std::nullopt;
  return std::pair{*w, *h};
}

}  // namespace

std::optional<int> ParseLevel(const std::string& text, int levels, std::string& error) {
  // Without this case the range below would read "from 0 to -1".
  if (levels == 0) {
    error = "--level " + text + ": no levels are installed";
    return std::nullopt;
  }
  return ParseNumber("--level", text, 0, levels - 1, error);
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) {
        error = std::string(flag) + " needs a value";
        return std::nullopt;
      }
      // Moves i onto the value, so the loop's own step then passes it. Whatever follows the flag
      // is taken, even text that starts with dashes: "--script --headless" names a script called
      // "--headless".
      return std::string_view(argv[++i]);
    };
    auto number = [&](auto& out, auto lo, auto hi) -> bool {
      const auto text = value();
      if (!text) return false;
      // The outcome is stored even when it is none; a flag given twice keeps its last value.
      out = ParseNumber(flag, *text, lo, hi, error);
      return out.has_value();
    };
    if (flag == "--help" || flag == "-h") {
      // Parsing goes on after this, so a bad flag later in the line still turns the whole result
      // into an error.
      options.help = true;
    } else if (flag == "--headless") {
      options.headless = true;
    } else if (flag == "--frame-stats") {
      options.frameStats = true;
    } else if (flag == "--version") {
      options.version = true;
    } else if (flag == "--window") {
      const auto text = value();
      if (!text) return std::nullopt;
      options.window = ParseWindowSize(*text);
      if (!options.window) {
        // Written here because ParseWindowSize drops the messages for its single sides; this one
        // quotes the whole size.
        error = "--window takes a size such as 540x960, from 270x480 to 16384x16384, not \"" +
                std::string(*text) + "\"";
        return std::nullopt;
      }
    } else if (flag == "--script" || flag == "--assets" || flag == "--data-dir") {
      const auto text = value();
      if (!text) return std::nullopt;
      if (flag == "--data-dir" && text->empty()) {
        error = "--data-dir needs a folder, not an empty text";
        return std::nullopt;
      }
      (flag == "--script"   ? options.script
       : flag == "--assets" ? options.assets
                            : options.dataDir) = *text;
    } else if (flag == "--seed") {
      // The typed zero matters: ParseNumber deduces one T from both bounds, and a plain 0 would be
      // an int beside a uint64_t.
      if (!number(options.seed, uint64_t{0}, std::numeric_limits<uint64_t>::max()))
        return std::nullopt;
    } else if (flag == "--level") {
      const auto text = value();
      if (!text) return std::nullopt;
      options.level = std::string(*text);
    } else if (flag == "--language") {
      if (!number(options.language, 0, 6)) return std::nullopt;
    } else {
      error = "unknown option " + std::string(flag);
      return std::nullopt;
    }
  }
  // Checked after the loop so that the two flags clash in either order.
  if (options.window && options.headless) {
    error = "--window needs a window: it does not go with --headless";
    return std::nullopt;
  }
  return options;
}
