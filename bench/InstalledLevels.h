/*
 * Builds a throwaway asset folder out of symbolic links, repeating the shipped levels until the
 * wanted number is reached. The constructor does all the work and the destructor deletes the
 * folder, so an object must outlive whatever reads from Root().
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

// An asset folder with `levels` levels installed: the shipped files and, for every level, the
// word files and pictures of a shipped level under its own number, with the manifest naming all.
class InstalledLevels {
 public:
  explicit InstalledLevels(int levels)
      : m_root(
            std::filesystem::temp_directory_path() /
            ("pictile-bench-levels-" + std::to_string(getpid()) + "-" + std::to_string(levels))) {
    // The name holds the process id and the level count, so a folder left behind under the same
    // pair is cleared first; creating a link over an existing name would throw.
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(m_root);
    const std::filesystem::path shipped = PICTILE_ASSETS;
    int shippedLevels = 0;
    while (std::filesystem::is_directory(shipped / ("Level_" + std::to_string(shippedLevels))))
      ++shippedLevels;
    std::ofstream manifest(m_root / "manifest.txt");
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("Level_") || name == "manifest.txt") continue;
      std::filesystem::create_directory_symlink(entry.path(), m_root / name);
    }
    for (int level = 0; level < levels; ++level) {
      // Wraps round the shipped levels: with 3 shipped, level 7 links to Level_1.
      const std::string from = "Level_" + std::to_string(level % shippedLevels);
      const std::string to = "Level_" + std::to_string(level);
      std::filesystem::create_directory_symlink(shipped / from, m_root / to);
      for (const char* kind : {"text", "image"})
        for (const auto& file : std::filesystem::directory_iterator(shipped / from / kind))
          manifest << to << "/" << kind << "/" << file.path().filename().string() << "\n";
    }
    std::ifstream listed(shipped / "manifest.txt");
    for (std::string line; std::getline(listed, line);)
      if (!line.starts_with("Level_")) manifest << line << "\n";
  }
  // remove_all deletes the links themselves and does not follow them, so the shipped assets stay.
  ~InstalledLevels() { std::filesystem::remove_all(m_root); }
  std::string Root() const { return m_root.string(); }

 private:
  std::filesystem::path m_root;
};
