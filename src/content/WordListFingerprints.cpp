#include "content/WordListFingerprints.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <vector>

#include "base/Utf.h"
#include "content/LevelWords.h"
#include "content/StartOperation.h"
#include "engine/Assets.h"
#include "engine/DataFolder.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "state/SaveValue.h"
#include "state/SavesXMLLogic.h"
#include "state/Translation.h"

namespace wordlists {

namespace {

constexpr std::string_view kHeader = "# pictile word lists 1: LEVEL LANGUAGE FINGERPRINT";
// 60 levels of 7 languages take 2 kilobytes; anything far past that is no file of ours.
constexpr size_t kMaxBytes = size_t{64} << 10;

// FNV-1a over the words' 16-bit code units, each word closed by a unit no word holds.
uint64_t Hash(const std::vector<std::u16string>& words) {
  uint64_t hash = 14695981039346656037ull;
  const auto add = [&hash](uint16_t unit) {
    for (int shift = 0; shift < 16; shift += 8) {
      hash ^= (unit >> shift) & 0xFF;
      hash *= 1099511628211ull;
    }
  };
  for (const std::u16string& word : words) {
    for (char16_t unit : word) add(unit);
    add(0);
  }
  return hash;
}

bool HasProgress(const SaveValue& save, size_t k) {
  const auto& dopsmall = save.dopsmall[k];
  bool dop = false;
  for (int32_t i = 0; i < dopsmall.Count(); ++i) dop = dop || dopsmall[i] != 0;
  return save.indexSolvedWords[k].Count() > 0 || save.bighint[k].Count() > 0 ||
         save.smallhint[k].Count() > 0 || save.etap[k] != 0 || dop;
}

// The open level's progress, cleared as closing a level clears it; the level stays open.
void Restart(SaveValue& save, size_t k) {
  save.indexSolvedWords[k].Clear();
  save.bighint[k].Clear();
  save.smallhint[k].Clear();
  save.dopsmall[k].Clear();
  for (int32_t word = 0; word < Translation::kWordsPerLevel; ++word) save.dopsmall[k].Add(0);
  save.etap[k] = 0;
}

std::string FilePath() {
  return (std::filesystem::path(engine::DataFolder::Path()) / kFileName).string();
}

// The record as read; a missing file means a save from before the game kept one.
std::optional<Fingerprints> Recorded(const engine::FileSystem::Read& read) {
  if (read.status == engine::FileSystem::Read::Status::Missing) return BeforeFingerprints();
  if (read.status == engine::FileSystem::Read::Status::Read) return Parse(read.bytes);
  return std::nullopt;
}

// Writes the record unless the file already holds it.
void Write(const engine::FileSystem::Read& read, const Fingerprints& fingerprints) {
  const std::string text = Format(fingerprints);
  if (read.status == engine::FileSystem::Read::Status::Read && read.bytes == text) return;
  const engine::FileSystem::Replaced replaced = engine::FileSystem::ReplaceFile(FilePath(), text);
  if (!replaced.error.empty())
    engine::Log::Error(std::string(kFileName) + " cannot be written: " + replaced.error);
}

// The level's word files, unscrambled, read once for all seven languages.
std::vector<std::u16string> LevelTexts(const engine::Assets& assets, int level) {
  std::vector<std::u16string> texts;
  for (const engine::Assets::TextAsset& asset :
       assets.LoadAllTexts("Level_" + std::to_string(level) + "/text/")) {
    if (asset.text)
      texts.push_back(StartOperation::Preobras(*asset.text, StartOperation::kWordFileKey));
  }
  return texts;
}

uint64_t LanguageFingerprint(const std::vector<std::u16string>& texts, int language) {
  const auto l = static_cast<size_t>(language);
  std::vector<std::u16string> words;
  for (const std::u16string& text : texts)
    AppendLevelWords(text, Translation::langKey[l], Translation::langKey2[l], words);
  return Hash(words);
}

}  // namespace

std::string Format(const Fingerprints& fingerprints) {
  std::string text(kHeader);
  text += '\n';
  for (const auto& [key, fingerprint] : fingerprints) {
    char hex[17];
    const auto end = std::to_chars(hex, hex + sizeof hex, fingerprint, 16).ptr;
    text += std::to_string(key.first) + " " + std::to_string(key.second) + " " +
            std::string(hex, end) + "\n";
  }
  return text;
}

std::optional<Fingerprints> Parse(std::string_view text) {
  if (!text.starts_with(kHeader)) return std::nullopt;
  Fingerprints fingerprints;
  text.remove_prefix(kHeader.size());
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty()) continue;
    int level = -1, language = -1;
    uint64_t fingerprint = 0;
    const char* p = line.data();
    const char* last = line.data() + line.size();
    auto r = std::from_chars(p, last, level);
    if (r.ec != std::errc() || r.ptr == last || *r.ptr != ' ') return std::nullopt;
    r = std::from_chars(r.ptr + 1, last, language);
    if (r.ec != std::errc() || r.ptr == last || *r.ptr != ' ') return std::nullopt;
    r = std::from_chars(r.ptr + 1, last, fingerprint, 16);
    if (r.ec != std::errc() || r.ptr != last || level < 0 || language < 0 ||
        language >= Translation::kLanguages) {
      return std::nullopt;
    }
    fingerprints[{level, language}] = fingerprint;
  }
  return fingerprints;
}

int RestartChangedLevels(const engine::Assets& assets, int levels) {
  const std::string path = FilePath();
  const engine::FileSystem::Read read = engine::FileSystem::ReadRegularFile(path, kMaxBytes);
  const std::optional<Fingerprints> recorded = Recorded(read);
  // Without a record to go by, progress is kept: restarting on a guess would lose it.
  if (!recorded) {
    engine::Log::Error(std::string(kFileName) + " cannot be read" +
                       (read.error.empty() ? "" : ": " + read.error) +
                       "; saved progress is kept as it is");
  }

  std::error_code io;
  const bool saved = std::filesystem::is_regular_file(SavesXMLLogic::path(), io);
  SaveValue save;
  if (saved) save.LoadSave();
  // Only the open levels are read: the others have no progress to lose, and the play screen
  // records a level's words when it opens it afresh.
  Fingerprints current;
  for (int level = 0; level < levels; ++level) {
    std::optional<std::vector<std::u16string>> texts;
    for (size_t k = 0; k < static_cast<size_t>(Translation::kLanguages); ++k) {
      if (save.progress_ended_levels[k] != level) continue;
      if (!texts) texts = LevelTexts(assets, level);
      current[{level, static_cast<int>(k)}] = LanguageFingerprint(*texts, static_cast<int>(k));
    }
  }

  int restarted = 0;
  if (recorded && saved) {
    for (size_t k = 0; k < static_cast<size_t>(Translation::kLanguages); ++k) {
      const std::pair<int, int> open{save.progress_ended_levels[k], static_cast<int>(k)};
      const auto was = recorded->find(open);
      const auto now = current.find(open);
      if (was == recorded->end() || now == current.end() || was->second == now->second ||
          !HasProgress(save, k)) {
        continue;
      }
      Restart(save, k);
      ++restarted;
      engine::Log::Info("Level_" + std::to_string(open.first) + ": the " +
                        base::ToUtf8(Translation::language[k]) +
                        " words have changed since its progress was saved; the level starts "
                        "again, coins and completed levels kept");
    }
    if (restarted > 0) save.ValueSave();
  }

  // Levels the game no longer holds keep their lines, in case a later version brings them back.
  Fingerprints next = recorded ? *recorded : Fingerprints{};
  for (const auto& [key, fingerprint] : current) next[key] = fingerprint;
  Write(read, next);
  return restarted;
}

void RecordFreshLevel(const SaveValue& save, int level, int language,
                      const std::vector<std::u16string>& words) {
  if (language < 0 || language >= Translation::kLanguages) return;
  const auto k = static_cast<size_t>(language);
  if (save.progress_ended_levels[k] != level || HasProgress(save, k)) return;
  const engine::FileSystem::Read read = engine::FileSystem::ReadRegularFile(FilePath(), kMaxBytes);
  std::optional<Fingerprints> recorded = Recorded(read);
  if (!recorded) return;  // the next start says why, and keeps the progress
  const uint64_t fingerprint = Hash(words);
  const auto [line, added] = recorded->try_emplace({level, language}, fingerprint);
  if (!added && line->second == fingerprint) return;
  line->second = fingerprint;
  Write(read, *recorded);
}

}  // namespace wordlists
