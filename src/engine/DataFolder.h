#pragma once
#include <string>

namespace engine {

// The application's persistent data folder: "." until Set is called. The app sets it at start-up,
// before the first scene, to --data-dir or else the platform's per-user data folder; Set drops
// trailing separators.
class DataFolder {
 public:
  static const std::string& Path();
  static void Set(std::string path);
};

}  // namespace engine
