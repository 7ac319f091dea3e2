#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/AssetIndex.h"

namespace platform {

// The asset folders of a run, searched in order: a level author's folder first, say, then the
// game's own, so a folder need hold only what it changes. Their files are listed once, from
// each folder's manifest.txt or, for a folder without one, from the files found in it.
class AssetFolders {
 public:
  explicit AssetFolders(std::vector<std::string> roots);

  // Why the folders cannot serve (a manifest that cannot be read, is empty or garbage), or "".
  const std::string& Problem() const { return m_problem; }
  const engine::AssetIndex& Index() const { return m_index; }
  // The file of the first folder that has it; none for a name that would leave the folders.
  std::optional<std::string> Path(const std::string& file) const;
  std::optional<std::string> Read(const std::string& file) const;

 private:
  std::vector<std::string> List();
  std::vector<std::string> m_roots;
  std::string m_problem;
  engine::AssetIndex m_index;
};

}  // namespace platform
