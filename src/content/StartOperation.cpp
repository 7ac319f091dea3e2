#include "content/StartOperation.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Utf.h"
#include "text/TextOps.h"

StartOperation::StartOperation(std::string dataFolder)
    : secretKey(kWordFileKey), m_dataFolder(std::move(dataFolder)) {}

std::u16string StartOperation::Preobras(std::u16string_view str, char16_t secretKey) {
  std::u16string out(str);
  for (char16_t& unit : out) unit = static_cast<char16_t>(unit ^ secretKey);
  return out;
}

void StartOperation::StartCoding() {
  namespace fs = std::filesystem;
  const std::string base = m_dataFolder + "/Resources/Level_";
  for (int p = 0; p <= 59; ++p) {
    const fs::path folder = base + std::to_string(p) + "/text/";
    std::error_code error;
    if (fs::is_directory(folder, error)) {
      for (int q = 11; q <= 34; ++q) {
        const fs::path file = folder / (std::to_string(q) + ".txt");
        if (fs::is_regular_file(file, error)) ScrambleFile(file.string());
      }
    }
    engine::Log::Info("done");
  }
}

void StartOperation::ScrambleFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  in.close();
  // Decoding with substitutes would overwrite an author's text for good.
  std::optional<std::u16string> text = engine::FromUtf8Strict(bytes.str());
  if (!text) {
    engine::Log::Error(file + ": not UTF-8, left as it is");
    return;
  }
  if (!text->empty() && text->front() == u'\uFEFF') text->erase(0, 1);  // a byte-order mark
  const std::string scrambled = engine::ToUtf8(Preobras(TrimWhiteSpace(*text), secretKey));
  // Written beside the file and renamed over it, so a failure never leaves half a file.
  const std::string temp = file + ".scrambling";
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  out << scrambled;
  out.close();
  std::error_code error;
  if (out) std::filesystem::rename(temp, file, error);
  if (!out || error) {
    std::filesystem::remove(temp, error);
    engine::Log::Error("could not write " + file);
  }
}
