#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// The asset files of a run, as paths relative to the asset folder, with lookups whose cost does
// not grow with the number of files. A platform builds it once and every engine shares it.
class AssetIndex {
 public:
  enum class Kind { Text, Picture };

  explicit AssetIndex(std::vector<std::string> files = {});
  // The lookup table points into the file names, so an index moves but is never copied.
  AssetIndex(const AssetIndex&) = delete;
  AssetIndex& operator=(const AssetIndex&) = delete;
  AssetIndex(AssetIndex&&) = default;
  AssetIndex& operator=(AssetIndex&&) = default;

  // Different for every index made in a run, so that what is worked out from one can be kept.
  uint64_t Serial() const { return m_serial; }
  // Sorted by ordinal name, without duplicates.
  const std::vector<std::string>& Files() const { return m_files; }
  // The first file, by name, that is path itself or path with an extension; empty when none.
  std::string_view Resolve(std::string_view path) const;
  // The files of a kind directly under folder (a path ending in '/'), by ascending name.
  std::vector<std::string_view> Under(std::string_view folder, Kind kind) const;
  // Whether there is any such file.
  bool AnyUnder(std::string_view folder, Kind kind) const;

  static bool IsKind(std::string_view file, Kind kind);

  using Size = std::pair<int, int>;
  using SizeReader = std::function<std::optional<Size>(const std::string& file)>;
  // The width and height of a listed picture, read through `read` the first time it is asked
  // for and kept for the index's life: the files are listed once, so a run takes them as fixed.
  // None for a file that is not listed or cannot be read. Main thread only.
  std::optional<Size> PictureSize(std::string_view file, const SizeReader& read) const;

 private:
  std::optional<size_t> IndexOf(std::string_view path) const;

  uint64_t m_serial;
  std::vector<std::string> m_files;
  std::unordered_map<std::string_view, size_t> m_names;  // name or stem: its first file
  // Folder (with its '/'): a bit for each kind of file directly in it.
  std::unordered_map<std::string_view, unsigned> m_kindsIn;
  struct KnownSize {
    bool read = false;
    std::optional<Size> size;
  };
  mutable std::vector<KnownSize> m_sizes;  // by file, filled as pictures are asked for
};

}  // namespace engine
