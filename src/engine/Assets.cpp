#include "engine/Assets.h"

#include <algorithm>

#include "engine/Platform.h"
#include "engine/Utf.h"

namespace engine {
namespace {

std::string_view Extension(std::string_view file) {
  const size_t slash = file.rfind('/');
  const size_t dot = file.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return file.substr(dot);
}

std::string_view WithoutExtension(std::string_view file) {
  return file.substr(0, file.size() - Extension(file).size());
}

bool IsPicture(std::string_view file) {
  const std::string_view ext = Extension(file);
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

bool IsText(std::string_view file) {
  const std::string_view ext = Extension(file);
  return ext == ".txt" || ext == ".json" || ext == ".csv";
}

}  // namespace

Assets::Assets(Platform& platform) : m_platform(platform), m_files(platform.AssetFiles()) {
  std::sort(m_files.begin(), m_files.end());
}

std::string Assets::Resolve(std::string_view path) const {
  for (const std::string& file : m_files)
    if (WithoutExtension(file) == path || file == path) return file;
  return {};
}

std::vector<std::string> Assets::Under(std::string_view folder, bool pictures) const {
  std::vector<std::string> found;
  for (const std::string& file : m_files) {
    if (!file.starts_with(folder)) continue;
    if (file.find('/', folder.size()) != std::string::npos) continue;  // only directly under it
    if (pictures ? IsPicture(file) : IsText(file)) found.push_back(file);
  }
  return found;  // m_files is sorted, so these are by ascending name
}

std::optional<std::u16string> Assets::LoadText(std::string_view path) const {
  const std::string file = Resolve(path);
  if (file.empty()) return std::nullopt;
  std::optional<std::string> bytes = m_platform.ReadAsset(file);
  if (!bytes) return std::nullopt;
  return FromUtf8(*bytes);
}

std::vector<std::u16string> Assets::LoadAllTexts(std::string_view path) const {
  std::vector<std::u16string> texts;
  for (const std::string& file : Under(path, false))
    if (std::optional<std::string> bytes = m_platform.ReadAsset(file))
      texts.push_back(FromUtf8(*bytes));
  return texts;
}

Sprite Assets::LoadPicture(std::string_view path) const {
  const std::string file = Resolve(path);
  if (file.empty() || !IsPicture(file)) return {};
  const auto size = m_platform.PictureSize(file);
  if (!size) return {};
  return {file, size->first, size->second};
}

std::vector<Sprite> Assets::LoadAllPictures(std::string_view path) const {
  std::vector<Sprite> sprites;
  for (const std::string& file : Under(path, true)) {
    const auto size = m_platform.PictureSize(file);
    sprites.push_back(size ? Sprite{file, size->first, size->second} : Sprite{});
  }
  return sprites;
}

}  // namespace engine
