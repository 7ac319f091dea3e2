/*
 * Joins the index, which knows what files exist, with the platform, which reads them. Paths are
 * first resolved to a listed file; text is then read and decoded from UTF-8, while pictures yield
 * only a file name and a size. Failures come back as empty values.
 */
#include "engine/Assets.h"

#include "base/Utf.h"
#include "engine/Platform.h"

namespace engine {
// Both members are references, so the platform and its index must outlive this object.
Assets::Assets(Platform& platform) : m_platform(platform), m_index(platform.AssetFiles()) {}

std::string Assets::Resolve(std::string_view path) const {
  return std::string(m_index.Resolve(path));
}

std::optional<std::u16string> Assets::LoadText(std::string_view path) const {
  const std::string file = Resolve(path);
  if (file.empty()) return std::nullopt;
  std::optional<std::string> bytes = m_platform.ReadAsset(file);
  if (!bytes) return std::nullopt;
  return base::FromUtf8(*bytes);
}

std::vector<Assets::TextAsset> Assets::LoadAllTexts(std::string_view path) const {
  std::vector<TextAsset> texts;
  for (const std::string_view file : m_index.Under(path, AssetIndex::Kind::Text)) {
    // The entry is added before the read, so a file that cannot be read still appears, with no
    // text.
    TextAsset& asset = texts.emplace_back(TextAsset{std::string(file), std::nullopt});
    if (std::optional<std::string> bytes = m_platform.ReadAsset(asset.file))
      asset.text = base::FromUtf8(*bytes);
  }
  return texts;
}

Sprite Assets::LoadPicture(std::string_view path) const {
  const std::string_view file = m_index.Resolve(path);
  // Resolve goes by name alone and may find a text file, which must not become a sprite.
  if (file.empty() || !AssetIndex::IsKind(file, AssetIndex::Kind::Picture)) return {};
  const auto size = PictureSize(file);
  if (!size) return {};
  return {std::string(file), size->first, size->second};
}

Sprite Assets::FindPicture(std::string_view path) const {
  const std::string_view file = m_index.Resolve(path);
  if (file.empty() || !AssetIndex::IsKind(file, AssetIndex::Kind::Picture)) return {};
  return {std::string(file), 0, 0};
}

std::optional<std::pair<int, int>> Assets::PictureSize(std::string_view file) const {
  // The index calls this reader only the first time a file's size is asked for.
  return m_index.PictureSize(
      file, [this](const std::string& name) { return m_platform.PictureSize(name); });
}

std::vector<Sprite> Assets::LoadAllPictures(std::string_view path) const {
  std::vector<Sprite> sprites;
  for (const std::string_view file : m_index.Under(path, AssetIndex::Kind::Picture)) {
    const auto size = PictureSize(file);
    // An empty sprite holds the place, so positions in the result still match the sorted files.
    sprites.push_back(size ? Sprite{std::string(file), size->first, size->second} : Sprite{});
  }
  return sprites;
}

}  // namespace engine
