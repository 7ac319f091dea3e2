#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AssetIndex.h"
#include "engine/Sprite.h"

namespace engine {

class Platform;

// Asset loading by path without extension ("Level_0/image/1"), as on a phone where assets sit
// inside the package: the platform gives the list of files (manifest.txt, written by the build).
class Assets {
 public:
  explicit Assets(Platform& platform);

  struct TextAsset {
    std::string file;
    std::optional<std::u16string> text;  // none when the listed file cannot be read
  };

  std::optional<std::u16string> LoadText(std::string_view path) const;
  // Every text asset directly under path (a folder path ending in '/'), by ascending name.
  std::vector<TextAsset> LoadAllTexts(std::string_view path) const;
  Sprite LoadPicture(std::string_view path) const;
  // The same without reading the file: the sprite's size stays 0 until a picture draws it, which
  // reads it then (and draws nothing of it if it cannot). For long lists, most never shown.
  Sprite FindPicture(std::string_view path) const;
  // The width and height of a listed picture file, read once a run; none when it cannot be.
  std::optional<std::pair<int, int>> PictureSize(std::string_view file) const;
  // Every picture file directly under path, by ascending name; one that cannot be read stays in
  // its place as an empty sprite.
  std::vector<Sprite> LoadAllPictures(std::string_view path) const;
  // The file of an asset path, with its extension; empty when there is none.
  std::string Resolve(std::string_view path) const;

 private:
  Platform& m_platform;
  const AssetIndex& m_index;
};

}  // namespace engine
