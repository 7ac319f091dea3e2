#pragma once
#include <string>

namespace engine {

// The application's persistent data folder (the platform's per-user folder, or --data-dir).
// The back end sets it before any scene starts; it ends without a separator.
class DataFolder {
 public:
  static const std::string& Path();
  static void Set(std::string path);
};

}  // namespace engine
