#include "platform/files/AssetFolders.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace platform {
namespace {

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return bytes.str();
}

}  // namespace

std::optional<std::string> AssetFolders::Path(const std::string& file) const {
  // Asset names come from the manifest or a script: nothing may climb out of the folders.
  if (file.empty() || file.front() == '/' || file.find("..") != std::string::npos)
    return std::nullopt;
  for (const std::string& root : m_roots) {
    std::error_code error;
    const std::string path = root + "/" + file;
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return std::nullopt;
}

std::optional<std::string> AssetFolders::Read(const std::string& file) const {
  const auto path = Path(file);
  return path ? ReadWholeFile(*path) : std::nullopt;
}

std::vector<std::string> AssetFolders::List() const {
  namespace fs = std::filesystem;
  std::set<std::string> files;
  for (const std::string& root : m_roots) {
    if (const auto manifest = ReadWholeFile(root + "/manifest.txt")) {
      std::istringstream lines(*manifest);
      for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) files.insert(line);
      }
      continue;
    }
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error))
      if (it->is_regular_file(error))
        files.insert(fs::relative(it->path(), root, error).generic_string());
  }
  files.erase("manifest.txt");
  return {files.begin(), files.end()};
}

}  // namespace platform
