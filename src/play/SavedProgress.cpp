/*
 * Turns the saved lists of the current language into values the play screen can use as indexes.
 * The functions work on the SaveValue they are given; PadSmallHints alone changes it, and
 * MainLogic::FindWord stores the result with ValueSave.
 */
#include "play/SavedProgress.h"

#include <algorithm>

#include "state/Translation.h"

namespace progress {
namespace {

// The current language's slot; none while no language is chosen.
int Language() {
  const int32_t language = Translation::languageindex;
  return language >= 0 && language < Translation::kLanguages ? language : -1;
}

}  // namespace

int32_t StageStart(const SaveValue& saves) {
  const int language = Language();
  if (language < 0) return 0;
  const int32_t start = saves.etap[static_cast<size_t>(language)];
  // The sign needs its own test because -4 % 4 is also 0. 18 fails the remainder and 20 lies past
  // the last stage, so both read as 0.
  return start >= 0 && start <= Translation::kWordsPerLevel - Translation::kWordsPerStage &&
                 start % Translation::kWordsPerStage == 0
             ? start
             : 0;
}

int32_t SmallHints(const SaveValue& saves, int32_t word) {
  const int language = Language();
  if (language < 0 || word < 0) return 0;
  const IntList& hints = saves.dopsmall[static_cast<size_t>(language)];
  if (word >= hints.Count()) return 0;
  const int32_t d = hints[word];
  return d < -1 ? 0 : d;
}

void PadSmallHints(SaveValue& saves) {
  const int language = Language();
  if (language < 0) return;
  IntList& hints = saves.dopsmall[static_cast<size_t>(language)];
  while (hints.Count() < Translation::kWordsPerLevel) hints.Add(0);
}

std::vector<int32_t> SolvedWords(const SaveValue& saves, size_t wordCount) {
  const int language = Language();
  if (language < 0) return {};
  std::vector<int32_t> solved;
  // MainLogic::Start indexes the word list with these values unchecked, so an index of 20 in a
  // 20-word level has to be dropped here.
  for (int32_t word : saves.indexSolvedWords[static_cast<size_t>(language)])
    if (word >= 0 && static_cast<size_t>(word) < wordCount) solved.push_back(word);
  // std::unique removes only neighbouring duplicates, hence the sort: 7, 3, 7 becomes 3, 7, 7 and
  // then 3, 7.
  std::sort(solved.begin(), solved.end());
  solved.erase(std::unique(solved.begin(), solved.end()), solved.end());
  return solved;
}

}  // namespace progress
