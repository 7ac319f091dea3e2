/*
 * Builds a small asset tree on disk for a test and deletes it afterwards. The interface pictures
 * and any stage pictures are copied from the shipped assets, the words are encoded into text
 * files, and each of these files gets a line in the manifest.
 */
#include "support/TestWorld.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "base/Utf.h"
#include "content/StartOperation.h"

namespace {

// The word's line in each of the seven languages, the same word in all.
std::u16string Lines(const std::u16string& word) {
  // For the word "cat" this gives "e: cat", "f: cat" and so on, each line ended by a newline.
  std::u16string lines;
  for (const char16_t* key : {u"e: ", u"f: ", u"r: ", u"s: ", u"p: ", u"g: ", u"i: "})
    lines += key + word + u"\n";
  return lines;
}

}  // namespace

TempLevel::TempLevel(const std::vector<std::u16string>& englishWords, int level, int pictures) {
  // The process id separates parallel test runs and the counter separates levels within one
  // process. Two can exist at once: PlayScreen::Open builds the new level before the old one is
  // destroyed.
  static std::atomic<int> counter = 0;
  namespace fs = std::filesystem;
  m_root = (fs::temp_directory_path() /
            ("pictile-level-" + std::to_string(getpid()) + "-" + std::to_string(counter++)))
               .string();
  const std::string folder = "Level_" + std::to_string(level);
  fs::create_directories(m_root + "/" + folder + "/text");
  // The manifest is flushed when this stream closes at the end of the constructor, so the folder
  // is complete only once the object exists.
  std::ofstream manifest(m_root + "/manifest.txt");
  // The interface pictures come along, so screens show their icons and placeholders.
  fs::create_directories(m_root + "/ui");
  for (const auto& entry : fs::directory_iterator(std::string(PICTILE_ASSETS) + "/ui")) {
    const std::string name = "ui/" + entry.path().filename().string();
    fs::copy_file(entry.path(), m_root + "/" + name);
    manifest << name << "\n";
  }
  if (pictures > 0) fs::create_directories(m_root + "/" + folder + "/image");
  for (int k = 1; k <= pictures; ++k) {
    const std::string name = folder + "/image/" + std::to_string(k) + ".png";
    // copy_file throws when the source does not exist, so a test can ask for no more pictures than
    // Level_0 has.
    fs::copy_file(std::string(PICTILE_ASSETS) + "/Level_0/image/" + std::to_string(k) + ".png",
                  m_root + "/" + name);
    manifest << name << "\n";
  }
  for (size_t i = 0; i < englishWords.size(); ++i) {
    // File numbers start at 11: the first word goes to 11.txt and the third to 13.txt.
    const std::string name = folder + "/text/" + std::to_string(11 + i) + ".txt";
    std::ofstream(m_root + "/" + name, std::ios::binary) << base::ToUtf8(
        StartOperation::Preobras(Lines(englishWords[i]), StartOperation::kWordFileKey));
    manifest << name << "\n";
  }
}

TempLevel::~TempLevel() {
  std::error_code ignored;
  std::filesystem::remove_all(m_root, ignored);
}
