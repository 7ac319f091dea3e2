#pragma once
#include <string>

namespace engine {

// A picture loaded from the assets; empty when there is none.
struct Sprite {
  std::string file;           // path under the asset folder, with its extension
  int width = 0, height = 0;  // 0 while not read yet (Assets::FindPicture)
  bool Empty() const { return file.empty(); }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace engine
