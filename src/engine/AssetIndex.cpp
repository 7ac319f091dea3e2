#include "engine/AssetIndex.h"

#include <algorithm>

namespace engine {
namespace {

std::string_view Extension(std::string_view file) {
  const size_t slash = file.rfind('/');
  const size_t dot = file.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return file.substr(dot);
}

}  // namespace

AssetIndex::AssetIndex(std::vector<std::string> files) : m_files(std::move(files)) {
  std::sort(m_files.begin(), m_files.end());
  m_files.erase(std::unique(m_files.begin(), m_files.end()), m_files.end());
  for (size_t i = 0; i < m_files.size(); ++i) {
    const std::string_view file = m_files[i];
    m_names.emplace_back(file, i);
    const std::string_view stem = file.substr(0, file.size() - Extension(file).size());
    if (stem.size() < file.size()) m_names.emplace_back(stem, i);
  }
  // By name, then by file, so that the first entry of a name is its first file.
  std::sort(m_names.begin(), m_names.end());
  m_sizes.resize(m_files.size());
}

std::string_view AssetIndex::Resolve(std::string_view path) const {
  const auto it =
      std::lower_bound(m_names.begin(), m_names.end(), path,
                       [](const auto& entry, std::string_view p) { return entry.first < p; });
  if (it == m_names.end() || it->first != path) return {};
  return m_files[it->second];
}

std::vector<std::string_view> AssetIndex::Under(std::string_view folder, Kind kind) const {
  std::vector<std::string_view> found;
  for (auto it = std::lower_bound(m_files.begin(), m_files.end(), folder);
       it != m_files.end() && it->starts_with(folder); ++it) {
    const std::string_view file = *it;
    if (file.find('/', folder.size()) != std::string_view::npos)
      continue;  // only directly under it
    if (IsKind(file, kind)) found.push_back(file);
  }
  return found;
}

std::optional<AssetIndex::Size> AssetIndex::PictureSize(std::string_view file,
                                                        const SizeReader& read) const {
  const auto it = std::lower_bound(m_files.begin(), m_files.end(), file);
  if (it == m_files.end() || *it != file) return std::nullopt;
  KnownSize& known = m_sizes[static_cast<size_t>(it - m_files.begin())];
  if (!known.read) {
    known.size = read(*it);
    known.read = true;
  }
  return known.size;
}

bool AssetIndex::IsKind(std::string_view file, Kind kind) {
  const std::string_view ext = Extension(file);
  if (kind == Kind::Picture) return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
  return ext == ".txt" || ext == ".json" || ext == ".csv";
}

}  // namespace engine
