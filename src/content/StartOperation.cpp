/*
 * Locates a folder of levels and scrambles its word files in place. StartCoding walks the numbered
 * files and hands each to ScrambleFile, which checks where it leads, reads and decodes it, and
 * replaces it only once the whole new text is ready. A file that fails is logged and counted, and
 * the walk goes on.
 */
#include "content/StartOperation.h"

#include <filesystem>

#include "base/TextOps.h"
#include "content/LevelsLayout.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

StartOperation::StartOperation(std::string levelsFolder)
    : secretKey(kWordFileKey), m_levels(std::move(levelsFolder)) {}

std::optional<std::string> StartOperation::FindLevels(const std::string& folder,
                                                      std::string& error) {
  const std::string resources = folder + "/Resources";
  switch (FindLevelsLayout(folder)) {
    case LevelsLayout::InFolder:
      return folder;
    case LevelsLayout::InResources:
      return resources;
    case LevelsLayout::Both:
      error = folder + " holds Level_n folders both itself and in Resources; name one of the two";
      return std::nullopt;
    case LevelsLayout::None:
      break;
  }
  error = "no Level_n folders in " + folder + " or in " + resources;
  return std::nullopt;
}

// Exclusive-or undoes itself, so the same call with the same key also unscrambles: 0x0041 becomes
// 0x03E6 under 0x03A7, and 0x0041 again.
std::u16string StartOperation::Preobras(std::u16string_view str, char16_t secretKey) {
  std::u16string out(str);
  for (char16_t& unit : out) unit = static_cast<char16_t>(unit ^ secretKey);
  return out;
}

StartOperation::Outcome StartOperation::StartCoding() {
  Outcome outcome;
  const std::string base = m_levels + "/Level_";
  for (int p = 0; p <= 59; ++p) {
    const fs::path folder = base + std::to_string(p) + "/text/";
    std::error_code error;
    if (fs::is_directory(folder, error)) {
      for (int q = 11; q <= 34; ++q) {
        const fs::path file = folder / (std::to_string(q) + ".txt");
        // symlink_status looks at the link itself, so a link to nothing isn't skipped as absent
        // but counted as failed.
        if (fs::symlink_status(file, error).type() == fs::file_type::not_found) continue;
        ++(ScrambleFile(file.string()) ? outcome.scrambled : outcome.failed);
      }
    }
    engine::Log::Info("done");
  }
  return outcome;
}

bool StartOperation::ScrambleFile(const std::string& file) {
  using engine::FileSystem;
  // The tool rewrites what it is given and nothing beyond: a link may lead anywhere.
  std::error_code error;
  const fs::path real = fs::canonical(file, error);
  const fs::path root = fs::canonical(m_levels, error);
  // A link to nothing has no canonical path, so real is empty and the read below reports it.
  if (!real.empty() && !root.empty()) {
    const fs::path inside = real.lexically_relative(root);
    // Seen from /a, the file /b/x is ../b/x, so a leading ".." means it lies outside.
    if (inside.empty() || *inside.begin() == "..") {
      engine::Log::Error(file + ": leads to " + real.string() + ", outside " + root.string() +
                         ", left as it is");
      return false;
    }
  }
  const FileSystem::Read read = FileSystem::ReadRegularFile(file, kMaxWordFileBytes);
  if (read.status != FileSystem::Read::Status::Read) {
    const std::string why =
        read.status == FileSystem::Read::Status::Missing ? "a link to nothing" : read.error;
    engine::Log::Error(file + ": " + why + ", left as it is");
    return false;
  }
  // Decoding with substitutes would overwrite an author's text for good.
  std::optional<std::u16string> text = base::FromUtf8Strict(read.bytes);
  if (!text) {
    engine::Log::Error(file + ": not UTF-8, left as it is");
    return false;
  }
  // The mark isn't white space to Unicode, so left in place it would stop the trim below at the
  // start and be scrambled with the words.
  if (!text->empty() && text->front() == u'\uFEFF') text->erase(0, 1);  // a byte-order mark
  const std::string scrambled = base::ToUtf8(Preobras(TrimWhiteSpace(*text), secretKey));
  const FileSystem::Replaced replaced = FileSystem::ReplaceFile(file, scrambled);
  if (!replaced.error.empty()) {
    engine::Log::Error("could not write " + file + ": " + replaced.error + "; left as it was");
    return false;
  }
  return true;
}
