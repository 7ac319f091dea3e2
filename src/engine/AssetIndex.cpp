/*
 * Builds lookup tables over a fixed list of asset paths. The constructor sorts the files, then
 * maps full names and stems to positions and folders to the kinds of file they hold; the lookups
 * read those tables. Keys are views into m_files, so that list must not change once the tables are
 * filled. Picture sizes are the one part filled later, on demand.
 */
#include "engine/AssetIndex.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

// Returns the extension with its dot. A dot in a folder name does not count: "a.b/c" has none.
std::string_view Extension(std::string_view file) {
  const size_t slash = file.rfind('/');
  const size_t dot = file.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return file.substr(dot);
}

std::atomic<uint64_t> g_serials{0};

}  // namespace

AssetIndex::AssetIndex(std::vector<std::string> files)
    : m_serial(++g_serials), m_files(std::move(files)) {
  // Sorting brings duplicates together for unique, and lets Under find a folder by binary search.
  std::sort(m_files.begin(), m_files.end());
  m_files.erase(std::unique(m_files.begin(), m_files.end()), m_files.end());
  m_names.reserve(2 * m_files.size());
  // In file order, so that the first file of a name is the one it keeps.
  for (size_t i = 0; i < m_files.size(); ++i) {
    const std::string_view file = m_files[i];
    // emplace leaves an existing key alone: with "a.jpg" and "a.png", the stem "a" leads to
    // "a.jpg".
    m_names.emplace(file, i);
    const std::string_view stem = file.substr(0, file.size() - Extension(file).size());
    if (stem.size() < file.size()) m_names.emplace(stem, i);
    const size_t slash = file.rfind('/');
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view() : file.substr(0, slash + 1);
    // Text sets bit 1 and Picture bit 2, so a folder holding both has 3.
    for (const Kind kind : {Kind::Text, Kind::Picture})
      if (IsKind(file, kind)) m_kindsIn[folder] |= 1u << static_cast<unsigned>(kind);
  }
  m_sizes.resize(m_files.size());
}

std::optional<size_t> AssetIndex::IndexOf(std::string_view path) const {
  const auto it = m_names.find(path);
  if (it == m_names.end()) return std::nullopt;
  return it->second;
}

std::string_view AssetIndex::Resolve(std::string_view path) const {
  const auto index = IndexOf(path);
  return index ? std::string_view(m_files[*index]) : std::string_view();
}

std::vector<std::string_view> AssetIndex::Under(std::string_view folder, Kind kind) const {
  std::vector<std::string_view> found;
  // Paths that share a prefix stand together in sorted order, so the walk starts at the first and
  // stops at the first that lacks it.
  for (auto it = std::lower_bound(m_files.begin(), m_files.end(), folder);
       it != m_files.end() && it->starts_with(folder); ++it) {
    const std::string_view file = *it;
    // The search starts past the folder's own slash: for "img/", "img/a.png" is kept and
    // "img/x/b.png" passed over.
    if (file.find('/', folder.size()) != std::string_view::npos)
      continue;  // only directly under it
    if (IsKind(file, kind)) found.push_back(file);
  }
  return found;
}

bool AssetIndex::AnyUnder(std::string_view folder, Kind kind) const {
  const auto it = m_kindsIn.find(folder);
  return it != m_kindsIn.end() && (it->second & (1u << static_cast<unsigned>(kind))) != 0;
}

std::optional<AssetIndex::Size> AssetIndex::PictureSize(std::string_view file,
                                                        const SizeReader& read) const {
  // A file's own name always leads to it: a longer file whose stem it is sorts after it.
  const auto index = IndexOf(file);
  if (!index || m_files[*index] != file) return std::nullopt;
  KnownSize& known = m_sizes[*index];
  if (!known.read) {
    known.size = read(m_files[*index]);
    // Set even when the read gave nothing, so a file that failed is not tried again.
    known.read = true;
  }
  return known.size;
}

bool AssetIndex::IsKind(std::string_view file, Kind kind) {
  const std::string_view ext = Extension(file);
  // The comparison is case-sensitive: ".PNG" is neither kind.
  if (kind == Kind::Picture) return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
  return ext == ".txt" || ext == ".json" || ext == ".csv";
}

}  // namespace engine
