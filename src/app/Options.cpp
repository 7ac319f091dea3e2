#include "app/Options.h"

#include <charconv>
#include <string_view>

const char* const kUsage =
    "usage: pictile [options]\n"
    "  --script FILE     run the commands of FILE (tap PATH, tap-text TEXT [K], press ID X Y,\n"
    "                    move ID X Y, release ID, type TEXT, key NAME (back, enter, backspace,\n"
    "                    tab, shift-tab, space), wait SECONDS, frames N, back,\n"
    "                    screenshot FILE.png, dump, quit), then end\n"
    "  --headless        no window: a virtual clock of fixed 1/60 s frames\n"
    "  --assets DIR      take the assets from DIR (default: Resources beside the program)\n"
    "  --data-dir DIR    keep the save file in DIR (default: the platform's data folder)\n"
    "  --seed N          fix the random draws\n"
    "  --level N         open level N (counted from 0)\n"
    "  --language N      play in language N (0 English, 1 French, 2 Russian, 3 Spanish,\n"
    "                    4 Portuguese, 5 German, 6 Italian)\n"
    "  --frame-stats     print per-frame CPU time percentiles when the run ends\n"
    "  --window WxH      open the window W by H points large (WxH from 270x480 to\n"
    "                    16384x16384), centred, and leave the place remembered from the\n"
    "                    last run alone; for tests and screenshots\n"
    "  --version         the game's version\n"
    "  --help            this text\n";

namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// "WxH" with both sides in the window's range.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text) {
  const size_t x = text.find('x');
  int w = 0, h = 0;
  if (x == std::string_view::npos || !ParseNumber(text.substr(0, x), w) ||
      !ParseNumber(text.substr(x + 1), h) || w < 270 || h < 480 || w > 16384 || h > 16384)
    return std::nullopt;
  return std::pair{w, h};
}

}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) {
        error = std::string(flag) + " needs a value";
        return std::nullopt;
      }
      return std::string_view(argv[++i]);
    };
    auto number = [&](auto& out) {
      const auto text = value();
      if (!text) return false;
      std::remove_reference_t<decltype(*out)> n{};
      if (!ParseNumber(*text, n)) {
        error = std::string(flag) + " takes a whole number, not \"" + std::string(*text) + "\"";
        return false;
      }
      out = n;
      return true;
    };
    if (flag == "--help" || flag == "-h") {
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
        error = "--window takes a size such as 540x960, from 270x480 to 16384x16384, not \"" +
                std::string(*text) + "\"";
        return std::nullopt;
      }
    } else if (flag == "--script" || flag == "--assets" || flag == "--data-dir") {
      const auto text = value();
      if (!text) return std::nullopt;
      (flag == "--script"   ? options.script
       : flag == "--assets" ? options.assets
                            : options.dataDir) = *text;
    } else if (flag == "--seed") {
      if (!number(options.seed)) return std::nullopt;
    } else if (flag == "--level") {
      if (!number(options.level)) return std::nullopt;
    } else if (flag == "--language") {
      if (!number(options.language)) return std::nullopt;
      if (*options.language < 0 || *options.language > 6) {
        error = "--language takes 0 to 6";
        return std::nullopt;
      }
    } else {
      error = "unknown option " + std::string(flag);
      return std::nullopt;
    }
  }
  if (options.window && options.headless) {
    error = "--window needs a window: it does not go with --headless";
    return std::nullopt;
  }
  return options;
}
