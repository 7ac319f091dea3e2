#include "support/TestWorld.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "content/StartOperation.h"
#include "engine/Utf.h"

TempLevel::TempLevel(const std::vector<std::u16string>& englishWords) {
  static std::atomic<int> counter = 0;
  namespace fs = std::filesystem;
  m_root = (fs::temp_directory_path() /
            ("pictile-level-" + std::to_string(getpid()) + "-" + std::to_string(counter++)))
               .string();
  fs::create_directories(m_root + "/Level_0/text");
  std::ofstream manifest(m_root + "/manifest.txt");
  for (size_t i = 0; i < englishWords.size(); ++i) {
    const std::string name = "Level_0/text/" + std::to_string(11 + i) + ".txt";
    std::ofstream(m_root + "/" + name, std::ios::binary) << engine::ToUtf8(
        StartOperation::Preobras(u"e: " + englishWords[i], StartOperation::kWordFileKey));
    manifest << name << "\n";
  }
}

TempLevel::~TempLevel() {
  std::error_code ignored;
  std::filesystem::remove_all(m_root, ignored);
}
