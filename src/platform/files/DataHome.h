#pragma once
#include <optional>
#include <string>

namespace platform {

// Where a desktop keeps the game's data, by the desktop rules: under $XDG_DATA_HOME when it is
// an absolute path, else under $HOME/.local/share, else under the home the password database
// gives, the first of these whose folder for the game can be made and written ("Pictile/Pictile"
// beneath it, where earlier versions kept it too). Each candidate given as it is, null or empty
// when there is none.
struct DataHomes {
  const char* xdgDataHome = nullptr;
  const char* home = nullptr;
  const char* passwordHome = nullptr;
};
// The game's data folder, made if need be; none, with why in `error`, when no candidate serves.
std::optional<std::string> DesktopDataFolder(const DataHomes& homes, std::string& error);
// The same for this process: its environment and its user's entry in the password database.
std::optional<std::string> DesktopDataFolder(std::string& error);

}  // namespace platform
