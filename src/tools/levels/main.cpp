// pictile-levels check [LEVELS_DIR] [--images DIR] [--allow-list FILE] [--manifest FILE]
//                      [--dictionaries DIR]
// Prints one line a fault and exits 1 when there is any; prints a summary and exits 0 when clean.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "tools/levels/LevelChecker.h"
#include "tools/levels/SpellDictionaries.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: pictile-levels check [LEVELS_DIR] [--images DIR] [--allow-list FILE]\n"
    "                            [--manifest FILE] [--dictionaries DIR]\n"
    "Checks the plain word files LEVELS_DIR/Level_n/text/11.txt..30.txt and the pictures\n"
    "DIR/Level_n/image/1.png..5.png. Defaults: the repo's levels/ folder, found from the\n"
    "current folder upwards (else the repo this tool was built from), the Resources/\n"
    "folder beside it, LEVELS_DIR/allow-list.txt, the picture manifest\n"
    "LEVELS_DIR/stages.json, and the hunspell dictionaries in\n"
    "/usr/share/hunspell.\n"
    "Prints one line a fault and exits 1 when there is any, 0 when the levels are clean.\n";

// "levels/" and "levels" name the same folder; keep the form without the trailing separator.
std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // The size test keeps a lone "/", which would otherwise become an empty path.
  return path;
}

// Walks up from the current folder and adds one ".." to `up` per step, so the result is relative:
// "levels" in the repo's root, "../../levels" two folders below it. If the current folder cannot
// be read, `folder` is empty, the loop is skipped and the built-in source folder is used.
std::string DefaultLevels() {
  std::error_code error;
  fs::path up;
  for (fs::path folder = fs::current_path(error); !folder.empty(); folder = folder.parent_path()) {
    // The repo's root: its build file beside the levels.
    if (fs::is_directory(folder / "levels", error) &&
        fs::is_regular_file(folder / "CMakeLists.txt", error)) {
      return (up / "levels").string();
    }
    // The file system's root is its own parent; without this test the walk would never end there.
    if (folder == folder.parent_path()) break;
    up /= "..";
  }
  return std::string(PICTILE_SOURCE_DIR) + "/levels";
}

// "../levels" gives "../Resources", and a bare "levels" has no parent, so the name alone is
// returned. The folder must have no trailing separator: the parent of "../levels/" is "../levels",
// and the result would land inside it.
std::string Beside(const std::string& folder, const std::string& name) {
  const fs::path parent = fs::path(folder).parent_path();
  return parent.empty() ? name : (parent / name).string();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::string_view(argv[1]) != "check") {
    // Help that was asked for goes to stdout with status 0. A wrong call prints the same text to
    // stderr with status 2, which keeps it apart from status 1 for faults in the levels.
    const bool help =
        argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h");
    std::fputs(kUsage, help ? stdout : stderr);
    return help ? 0 : 2;
  }

  std::string levels, images, allowList, manifest;
  std::string dictionaries = SpellDictionaries::kDebianFolder;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Points at the string the option fills; null means the argument is not an option with a
    // value.
    std::string* value = nullptr;
    if (arg == "--images") value = &images;
    if (arg == "--allow-list") value = &allowList;
    if (arg == "--manifest") value = &manifest;
    if (arg == "--dictionaries") value = &dictionaries;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (value) {
      // The next argument is taken as the value whatever it looks like, even if it starts with
      // "-".
      if (i + 1 >= argc) {
        std::fprintf(stderr, "pictile-levels: %s needs a value\n%s", argv[i], kUsage);
        return 2;
      }
      *value = argv[++i];
    } else if (!arg.starts_with("-") && levels.empty()) {
      // An empty `levels` means no folder was given yet, so a second plain argument falls through
      // to the error below, as an unknown option does.
      levels = argv[i];
    } else {
      std::fprintf(stderr, "pictile-levels: unexpected argument %s\n%s", argv[i], kUsage);
      return 2;
    }
  }
  // The levels folder must be settled and stripped first, since the defaults for the pictures, the
  // allow-list and the manifest are all built from it.
  levels = WithoutTrailingSeparator(levels.empty() ? DefaultLevels() : levels);
  images = WithoutTrailingSeparator(images.empty() ? Beside(levels, "Resources") : images);
  std::error_code error;
  // Only an allow-list named on the command line is tested, so this has to come before the default
  // is filled in. symlink_status does not follow a link, so a link whose target is gone still
  // counts as present here.
  if (!allowList.empty() &&
      fs::symlink_status(allowList, error).type() == fs::file_type::not_found) {
    std::fprintf(stderr, "pictile-levels: --allow-list %s: there is no such file\n",
                 allowList.c_str());
    return 2;
  }
  if (allowList.empty()) allowList = levels + "/allow-list.txt";
  if (manifest.empty()) manifest = levels + "/stages.json";

  // A missing dictionary does not stop the program here; it is recorded as a fault inside `spell`.
  const SpellDictionaries spell(dictionaries);
  const LevelCheckReport report = LevelChecker(spell).Check(
      {levels, levels, images, images, allowList, allowList, manifest, manifest});
  for (const LevelFault& fault : report.faults) std::printf("%s\n", fault.ToLine().c_str());
  if (!report.faults.empty()) {
    std::printf("pictile-levels: %zu fault%s in %s and %s\n", report.faults.size(),
                report.faults.size() == 1 ? "" : "s", levels.c_str(), images.c_str());
    return 1;
  }
  std::printf("pictile-levels: %d levels, %d words, %d pictures in %s and %s: no faults\n",
              report.levels, report.words, report.pictures, levels.c_str(), images.c_str());
  return 0;
}
