/*
 * Finds the folder for the game's data by trying candidate homes in order and returning the first
 * whose game folder can be created and written. The overload without homes gathers them from the
 * environment and the password database, then calls the other. Reasons for rejected candidates are
 * collected and reach the caller only when all fail.
 */
#include "platform/files/DataHome.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGameFolder = "Pictile/Pictile";

// Empty when the folder serves; else why not.
std::string Unusable(const fs::path& folder) {
  std::error_code code;
  fs::create_directories(folder, code);
  // Judged by what stands there afterwards, so a folder that already existed passes too.
  if (!fs::is_directory(folder, code)) {
    return code ? code.message() : "it is not a folder";
  }
  // Creating files in a folder takes both write and search permission.
  if (access(folder.c_str(), W_OK | X_OK) != 0) return "it cannot be written";
  return {};
}

}  // namespace

std::optional<std::string> DesktopDataFolder(const DataHomes& homes, std::string& error) {
  struct Candidate {
    std::string what;
    const char* base;
    const char* below;
  };
  // An empty `below` exempts XDG_DATA_HOME from the existence check further down: that folder may
  // be created.
  const std::vector<Candidate> candidates = {
      {"XDG_DATA_HOME", homes.xdgDataHome, ""},
      {"HOME", homes.home, ".local/share"},
      {"the home of the password database", homes.passwordHome, ".local/share"},
  };
  std::string tried;
  for (const Candidate& c : candidates) {
    if (!c.base || !*c.base) continue;
    const fs::path base = c.base;
    std::string why;
    if (!base.is_absolute()) {
      why = "not an absolute path";
    } else if (std::error_code code; c.below[0] != '\0' && !fs::is_directory(base, code)) {
      why = "no such folder";  // a home that is not there is not made
    } else {
      // HOME=/home/u gives /home/u/.local/share/Pictile/Pictile.
      const fs::path folder = base / c.below / kGameFolder;
      why = Unusable(folder);
      if (why.empty()) return folder.lexically_normal().string();
    }
    tried += (tried.empty() ? "" : "; ") + c.what + " (" + c.base + "): " + why;
  }
  error = "no folder for the game's data: " +
          (tried.empty() ? std::string("XDG_DATA_HOME and HOME are unset and the user has no home")
                         : tried) +
          "; set HOME or XDG_DATA_HOME to a folder you can write, or pass --data-dir";
  return std::nullopt;
}

std::optional<std::string> DesktopDataFolder(std::string& error) {
  std::string passwordHome;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry gives 0 with `found` null; passwordHome then stays empty and its
  // candidate is skipped.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir) {
    passwordHome = found->pw_dir;
  }
  return DesktopDataFolder(
      {std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), passwordHome.c_str()}, error);
}

}  // namespace platform
