// pictile-levels check [LEVELS_DIR] [--images DIR] [--allow-list FILE] [--manifest FILE]
//                      [--dictionaries DIR] [--range FIRST-LAST] [--report-only RULE,...]
// Prints one line a fault and exits 1 when there is any; prints a summary and exits 0 when clean.
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>

#include "tools/levels/LevelChecker.h"
#include "tools/levels/SpellDictionaries.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: pictile-levels check [LEVELS_DIR] [--images DIR] [--allow-list FILE]\n"
    "                            [--manifest FILE] [--dictionaries DIR]\n"
    "                            [--range FIRST-LAST] [--report-only RULE,...]\n"
    "Checks the plain word files LEVELS_DIR/Level_n/text/11.txt..30.txt and the pictures\n"
    "DIR/Level_n/image/1.png..5.png. Defaults: the repo's levels/ folder, found from the\n"
    "current folder upwards (else the repo this tool was built from), the Resources/\n"
    "folder beside it, LEVELS_DIR/allow-list.txt, the picture manifest\n"
    "LEVELS_DIR/stages.json, and the hunspell dictionaries in\n"
    "/usr/share/hunspell.\n"
    "Prints one line a fault and exits 1 when there is any, 0 when the levels are clean.\n"
    "--range 0-19 prints only the faults of levels 0 to 19 (the whole game is still read).\n"
    "--report-only prints the faults of the named content rules (composed, reused, theme,\n"
    "extra, lower-case) and counts them, without failing on them.\n";

// The only names --report-only takes. They are compared with LevelFault::rule as they stand, so a
// rule renamed on one side must be renamed here and in the usage text too.
const std::set<std::string> kContentRules = {"composed", "reused", "theme", "extra", "lower-case"};

// The level a fault is about: the first "Level_N" of where it is.
std::optional<int> FaultLevel(const LevelFault& fault) {
  static const std::regex level("Level_([0-9]+)");
  std::smatch match;
  if (!std::regex_search(fault.where, match, level)) return std::nullopt;
  return std::stoi(match[1].str());
}

// "levels/" and "levels" name the same folder; keep the form without the trailing separator.
std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Climbs from the current folder until one holds both levels/ and CMakeLists.txt. The result stays
// relative, one ".." for each step: started two folders below the root, it is "../../levels". When
// the current folder cannot be read the path is empty, the loop is skipped and the source folder
// set at build time is used.
std::string DefaultLevels() {
  std::error_code error;
  fs::path up;
  for (fs::path folder = fs::current_path(error); !folder.empty(); folder = folder.parent_path()) {
    // The repo's root: its build file beside the levels.
    if (fs::is_directory(folder / "levels", error) &&
        fs::is_regular_file(folder / "CMakeLists.txt", error)) {
      return (up / "levels").string();
    }
    // The root folder is its own parent, so without this the climb would never end.
    if (folder == folder.parent_path()) break;
    up /= "..";
  }
  return std::string(PICTILE_SOURCE_DIR) + "/levels";
}

// Puts name next to folder: "../levels" gives "../Resources", while a bare "levels" has no parent
// and gives just "Resources". The folder must come without a trailing separator, since the parent
// of "levels/" is "levels" itself.
std::string Beside(const std::string& folder, const std::string& name) {
  const fs::path parent = fs::path(folder).parent_path();
  return parent.empty() ? name : (parent / name).string();
}

}  // namespace

// Exit codes: 0 when nothing fails the check or help was asked for, 1 when there are faults, 2
// when the arguments are refused.
int main(int argc, char** argv) {
  if (argc < 2 || std::string_view(argv[1]) != "check") {
    const bool help =
        argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h");
    std::fputs(kUsage, help ? stdout : stderr);
    return help ? 0 : 2;
  }

  std::string levels, images, allowList, manifest, range, reportOnly;
  std::string dictionaries = SpellDictionaries::kDebianFolder;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Stays null for anything that is not an option with a value; such an argument can then only
    // be the levels folder, and only once.
    std::string* value = nullptr;
    if (arg == "--images") value = &images;
    if (arg == "--allow-list") value = &allowList;
    if (arg == "--manifest") value = &manifest;
    if (arg == "--dictionaries") value = &dictionaries;
    if (arg == "--range") value = &range;
    if (arg == "--report-only") value = &reportOnly;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (value) {
      // The value is the next argument whatever it looks like, and an option given twice keeps its
      // last value.
      if (i + 1 >= argc) {
        std::fprintf(stderr, "pictile-levels: %s needs a value\n%s", argv[i], kUsage);
        return 2;
      }
      *value = argv[++i];
    } else if (!arg.starts_with("-") && levels.empty()) {
      levels = argv[i];
    } else {
      std::fprintf(stderr, "pictile-levels: unexpected argument %s\n%s", argv[i], kUsage);
      return 2;
    }
  }
  // The levels folder is settled first, because the defaults for the pictures, the allow-list and
  // the manifest are all built from it.
  levels = WithoutTrailingSeparator(levels.empty() ? DefaultLevels() : levels);
  images = WithoutTrailingSeparator(images.empty() ? Beside(levels, "Resources") : images);
  std::error_code error;
  // Only a file named on the command line has to exist; the default one is not tested here. The
  // status is that of a link itself, so a link whose target is gone still passes this test.
  if (!allowList.empty() &&
      fs::symlink_status(allowList, error).type() == fs::file_type::not_found) {
    std::fprintf(stderr, "pictile-levels: --allow-list %s: there is no such file\n",
                 allowList.c_str());
    return 2;
  }
  int first = 0, last = -1;  // every level when last < first
  if (!range.empty()) {
    static const std::regex pattern("([0-9]{1,2})-([0-9]{1,2})");
    std::smatch match;
    // The pattern must match the whole text, and its two-digit limit keeps std::stoi within range.
    // The order is compared only after a match, when both groups are filled.
    if (!std::regex_match(range, match, pattern) || std::stoi(match[1]) > std::stoi(match[2])) {
      std::fprintf(stderr, "pictile-levels: --range %s is not FIRST-LAST, such as 0-19\n%s",
                   range.c_str(), kUsage);
      return 2;
    }
    first = std::stoi(match[1]);
    last = std::stoi(match[2]);
  }
  std::set<std::string> lenient;
  for (size_t start = 0; start < reportOnly.size();) {
    // Without a further comma, find gives npos and the minimum turns it into the end of the text.
    // For "composed,theme" the first name is cut at 8 and the next starts at 9. An empty name, as
    // in "composed,,theme", is refused as unknown, but a single comma at the end just ends the
    // loop.
    const size_t comma = std::min(reportOnly.find(',', start), reportOnly.size());
    const std::string rule = reportOnly.substr(start, comma - start);
    if (!kContentRules.contains(rule)) {
      std::fprintf(stderr, "pictile-levels: --report-only: no rule \"%s\"\n%s", rule.c_str(),
                   kUsage);
      return 2;
    }
    lenient.insert(rule);
    start = comma + 1;
  }
  if (allowList.empty()) allowList = levels + "/allow-list.txt";
  if (manifest.empty()) manifest = levels + "/stages.json";

  const SpellDictionaries spell(dictionaries);
  const LevelCheckReport report = LevelChecker(spell).Check(
      {levels, levels, images, images, allowList, allowList, manifest, manifest});
  size_t faults = 0;
  std::map<std::string, size_t> reported;
  for (const LevelFault& fault : report.faults) {
    // A fault about no level in particular (a dictionary, the allow-list) is in every range.
    const std::optional<int> level = FaultLevel(fault);
    // Both ends of the range belong to it. The initial 0 and -1 make last < first, which switches
    // the filter off.
    if (last >= first && level && (*level < first || *level > last)) continue;
    std::printf("%s\n", fault.ToLine().c_str());
    // A fault of a lenient rule is still printed above, but it goes into its own count and so
    // cannot cause exit code 1.
    if (lenient.contains(fault.rule)) {
      ++reported[fault.rule];
    } else {
      ++faults;
    }
  }
  std::string shown = levels + " and " + images;
  if (last >= first) shown += ", levels " + range;
  std::string counts;
  for (const auto& [rule, count] : reported) {
    // The first rule opens the list and the others follow after commas, in the map's alphabetical
    // order: "; reported only: 2 extra, 1 theme".
    counts += (counts.empty() ? "; reported only: " : ", ") + std::to_string(count) + " " + rule;
  }
  if (faults > 0) {
    std::printf("pictile-levels: %zu fault%s in %s%s\n", faults, faults == 1 ? "" : "s",
                shown.c_str(), counts.c_str());
    return 1;
  }
  std::printf("pictile-levels: %d levels, %d words, %d pictures in %s: no faults%s\n",
              report.levels, report.words, report.pictures, shown.c_str(), counts.c_str());
  return 0;
}
