#pragma once
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The asset folders of a run, searched in order: a level author's folder first, say, then the
// game's own, so a folder need hold only what it changes.
class AssetFolders {
 public:
  explicit AssetFolders(std::vector<std::string> roots) : m_roots(std::move(roots)) {}
  // The file of the first folder that has it; none for a name that would leave the folders.
  std::optional<std::string> Path(const std::string& file) const;
  std::optional<std::string> Read(const std::string& file) const;
  // Each folder's manifest.txt, or, for a folder without one, the files found in it; sorted.
  std::vector<std::string> List() const;

 private:
  std::vector<std::string> m_roots;
};

}  // namespace platform
