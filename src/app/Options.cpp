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
    "  --help            this text\n";

namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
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
  return options;
}
