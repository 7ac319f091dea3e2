/*
 * Rewrites the level word files in place, each read whole, trimmed, put through the exclusive-or
 * and written back. The same operation undoes itself, so running StartCoding again over scrambled
 * files would not leave them scrambled.
 */
#include "tools/StartOperation.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Utf.h"
#include "text/TextOps.h"

StartOperation::StartOperation(std::string dataFolder)
    : secretKey(kWordFileKey), m_dataFolder(std::move(dataFolder)) {}

// Applying the same key twice gives the text back: 0x0065 becomes 0x05B6, and 0x05B6 becomes
// 0x0065. The parameter hides the member of the same name.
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
        if (!fs::is_regular_file(file, error)) continue;
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        in.close();
        // Trimming must come before the exclusive-or: a line feed at the end, 0x000A, would turn
        // into 0x05D9 and no longer count as white space.
        const std::u16string plain = TrimWhiteSpace(engine::FromUtf8(bytes.str()));
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << engine::ToUtf8(Preobras(plain, secretKey));
        if (!out) engine::Log::Error("could not write " + file.string());
      }
    }
    engine::Log::Info("done");
  }
}
