#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class SaveValue;

namespace engine {
class Assets;
}

// Progress is saved by word index, so it means something only under the word lists it was
// recorded with. The data folder keeps, beside the save file and never in it, a fingerprint of
// each level's word list in each language as its progress began ("word-lists.txt"); at start, a
// language whose open level's list no longer matches restarts that level (solved words, hints,
// stage start), keeping its coins and completed levels.
namespace wordlists {

// (level, language) -> fingerprint of that level's word list in that language.
using Fingerprints = std::map<std::pair<int, int>, uint64_t>;

inline constexpr const char* kFileName = "word-lists.txt";

std::string Format(const Fingerprints& fingerprints);
// None when the text is not such a file.
std::optional<Fingerprints> Parse(std::string_view text);

// What the game shipped before it kept fingerprints: a save file without word-lists.txt beside
// it was recorded under these lists.
const Fingerprints& BeforeFingerprints();

// Compares each language's open level with the fingerprint its progress was recorded under,
// restarts the levels whose lists changed (one log line each), and records the open levels'
// current fingerprints in the data folder. Returns how many levels restarted.
int RestartChangedLevels(const engine::Assets& assets, int levels);

// The play screen's words for a level in a language: when that is the language's open level with
// nothing played yet, what is played from now on is played on them, so they become its record.
void RecordFreshLevel(const SaveValue& save, int level, int language,
                      const std::vector<std::u16string>& words);

}  // namespace wordlists
