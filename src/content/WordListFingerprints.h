#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class Assets;
}

// Progress is saved by word index, so it means something only under the word lists it was
// recorded with. The data folder keeps, beside the save file and never in it, a fingerprint of
// every level's word list in every language ("word-lists.txt"); at start, a language whose open
// level's list no longer matches restarts that level (solved words, hints, stage start), keeping
// its coins and completed levels.
namespace wordlists {

// (level, language) -> fingerprint of that level's word list in that language.
using Fingerprints = std::map<std::pair<int, int>, uint64_t>;

inline constexpr const char* kFileName = "word-lists.txt";

// The level's word list in one language as the play screen loads it, fingerprinted: words and
// their order count, nothing else.
uint64_t Fingerprint(const engine::Assets& assets, int level, int language);
Fingerprints Current(const engine::Assets& assets, int levels);

std::string Format(const Fingerprints& fingerprints);
// None when the text is not such a file.
std::optional<Fingerprints> Parse(std::string_view text);

// What the game shipped before it kept fingerprints: a save file without word-lists.txt beside
// it was recorded under these lists.
const Fingerprints& BeforeFingerprints();

// Compares each language's open level with the fingerprint its progress was recorded under,
// restarts the levels whose lists changed (one log line each), and records the current
// fingerprints in the data folder. Returns how many levels restarted.
int RestartChangedLevels(const engine::Assets& assets, int levels);

}  // namespace wordlists
