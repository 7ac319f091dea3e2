/*
 * Finds asset files across several root folders and builds the index of their names once, at
 * construction. Lookups don't consult that index: they go to the disk each time, trying the roots
 * in order.
 */
#include "platform/files/AssetFolders.h"

#include <filesystem>

#include "engine/FileSystem.h"
#include "platform/files/AssetManifest.h"

namespace platform {
namespace {

// Far above any picture, sound or font the game ships, and below what a phone can hold.
constexpr size_t kMaxAssetBytes = size_t{64} << 20;
// Half a million lines, some hundred times the game's own.
constexpr size_t kMaxManifestBytes = size_t{16} << 20;

}  // namespace

// List reads m_roots and may set m_problem, so both must stay declared before m_index.
AssetFolders::AssetFolders(std::vector<std::string> roots)
    : m_roots(std::move(roots)), m_index(List()) {}

std::optional<std::string> AssetFolders::Path(const std::string& file) const {
  if (!AssetManifest::IsAssetPath(file)) return std::nullopt;
  for (const std::string& root : m_roots) {
    std::error_code error;
    const std::string path = root + "/" + file;
    // With an error code, a missing or unreadable entry counts as not found instead of throwing.
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return std::nullopt;
}

std::optional<std::string> AssetFolders::Read(const std::string& file) const {
  const auto path = Path(file);
  if (!path) return std::nullopt;
  engine::FileSystem::Read read = engine::FileSystem::ReadRegularFile(*path, kMaxAssetBytes);
  // A file that is too large or fails to read gives none; later roots are not tried.
  if (read.status != engine::FileSystem::Read::Status::Read) return std::nullopt;
  return std::move(read.bytes);
}

std::vector<std::string> AssetFolders::List() {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  for (const std::string& root : m_roots) {
    const std::string manifest = root + "/manifest.txt";
    const engine::FileSystem::Read read =
        engine::FileSystem::ReadRegularFile(manifest, kMaxManifestBytes);
    // Only a missing manifest leads to the folder walk. One that is present but unreadable or
    // malformed adds no files, and the first such problem is kept.
    if (read.status != engine::FileSystem::Read::Status::Missing) {
      std::string why = read.error;
      const auto listed = read.status == engine::FileSystem::Read::Status::Read
                              ? AssetManifest::Parse(read.bytes, why)
                              : std::nullopt;
      if (!listed) {
        if (m_problem.empty()) m_problem = manifest + ": " + why;
        continue;
      }
      files.insert(files.end(), listed->begin(), listed->end());
      continue;
    }
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
      // The generic form has '/' on every platform, as IsAssetPath expects.
      const std::string file = fs::relative(it->path(), root, error).generic_string();
      if (it->is_regular_file(error) && file != "manifest.txt" && AssetManifest::IsAssetPath(file))
        files.push_back(file);
    }
  }
  return files;
}

}  // namespace platform
