/*
 * Ties the tray, the answer cards and the saved progress together. Start deals the tiles, takes
 * solved words back out and refills the tray; from then on Update compares the field with the
 * unsolved words of the stage that begins at etap. A match goes through Solved, where FindWord
 * first saves, pays and clears the selection, and the cards, the counters and the end of the stage
 * or level follow. countguess counts solved words over the level, Translation::fotoIndex those of
 * the current stage. Refills, new cards and shuffles run later as routines.
 */
#include "play/MainLogic.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdMAnager.h"
#include "base/TextOps.h"
#include "content/WordListFingerprints.h"
#include "dialogs/PanelPattern.h"
#include "engine/AnimationPlayer.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Widgets.h"
#include "play/AnswerTextPrefComponent.h"
#include "play/AnswerTextPrefPanel.h"
#include "play/CardText.h"
#include "play/CoinCounter.h"
#include "play/CreateButtonWithText.h"
#include "play/PrefabComponents.h"
#include "play/SavedProgress.h"
#include "play/TileColors.h"
#include "sound/SoundMain.h"
#include "sound/WinSound.h"
#include "state/Translation.h"

namespace {

// A negative languageindex becomes a huge value, so callers need only the one test against
// kLanguages before they index a per-language list.
size_t Language() {
  return static_cast<size_t>(Translation::languageindex);
}

}  // namespace

// Solved words still count, because their entries are replaced by the marker and not removed.
size_t MainLogic::WordCount() const {
  return buttonWithText ? buttonWithText->textingame.size() : 0;
}

// Reads loadedWords because textingame loses a word's text once it is marked. An index outside the
// list is not blank, so callers check the range themselves.
bool MainLogic::Blank(int32_t index) const {
  if (!buttonWithText || index < 0) return false;
  const auto& words = buttonWithText->loadedWords;
  return static_cast<size_t>(index) < words.size() &&
         TrimWhiteSpace(words[static_cast<size_t>(index)]).empty();
}

// With 20 words of which one is blank, the level asks for 19.
size_t MainLogic::WordsToSolve() const {
  size_t count = 0;
  for (size_t i = 0; i < WordCount(); ++i) count += Blank(static_cast<int32_t>(i)) ? 0 : 1;
  return count;
}

// A short last stage counts only what exists: with etap 16 and 18 words the result is 2.
int32_t MainLogic::StageWords() const {
  int32_t count = 0;
  for (int32_t index = etap; index < etap + 4; ++index)
    if (index >= 0 && static_cast<size_t>(index) < WordCount() && !Blank(index)) ++count;
  return count;
}

// With 20 words, etap 12 can advance because 16 < 20, but etap 16 cannot because 20 < 20 fails;
// the last stage ends through CompleteLevel instead.
bool MainLogic::StageDone() const {
  return Translation::fotoIndex >= StageWords() && static_cast<size_t>(etap) + 4 < WordCount();
}

void MainLogic::Start() {
  answerText = GetObject().Get<AnswerTextPrefPanel>();
  buttonWithText = GetObject().Get<CreateButtonWithText>();
  winSound = GetObject().Get<WinSound>();
  if (!buttonWithText) return;
  buttonWithText->CreatorText();
  // Everything below indexes the save by language, so without a valid one the screen stops here.
  if (Language() >= static_cast<size_t>(Translation::kLanguages)) return;

  saves.LoadSave();
  etap = progress::StageStart(saves);
  if (etap != saves.etap[Language()]) {
    engine::Log::Error("saved stage start " + std::to_string(saves.etap[Language()]) +
                       " is not one of 0, 4, 8, 12, 16: taken as 0");
    // AdvanceStage adds to the saved start and to etap separately, so both have to begin from the
    // same value.
    saves.etap[Language()] = etap;
    saves.ValueSave();
  }
  wordlists::RecordFreshLevel(saves, Translation::LevelIndex, Translation::languageindex,
                              buttonWithText->loadedWords);
  ShowCoins();
  if (Translation::LevelIndex == 0 && ReglasPanel) OpenPanel(*ReglasPanel);

  // Words solved before the screen opened can never be solved again: their entries take the
  // marker (nothing is paid or written), then their tiles leave and the tray refills.
  const std::vector<int32_t> solved = progress::SolvedWords(saves, WordCount());
  // All markers go in before the first refill, so that no refill deals tiles for a word which a
  // later turn of the next loop would have to hide again.
  for (int32_t word : solved)
    buttonWithText->textingame[static_cast<size_t>(word)] = CreateButtonWithText::kSolvedMarker;
  for (int32_t word : solved) {
    if (panelfortiles)
      for (size_t i = 0; i < panelfortiles->ChildCount(); ++i) {
        engine::Object* tile = panelfortiles->Child(i);
        const auto* record = tile->Get<PrefabComponents>();
        // Passing over inactive tiles keeps howmanytiles from dropping for a tile that is not on
        // show.
        if (!record || record->index != word || !tile->ActiveSelf()) continue;
        --CreateButtonWithText::howmanytiles;
        tile->SetActive(false);
      }
    buttonWithText->CreatorTextMainLogic();
  }

  if (levelindexText)
    levelindexText->text =
        Translation::Text(Translation::m_level) + u" " + DecimalText(Translation::LevelIndex + 1);
  // Blank words are left out here as they are in WordsToSolve; counting a blank index from the
  // save would end the level one word early.
  countguess = static_cast<int32_t>(
      std::count_if(solved.begin(), solved.end(), [this](int32_t word) { return !Blank(word); }));
  ProgresText();
  StartRoutine(TimeShuffle(false));
  // Advertising: the banner for this visit and an interstitial for the 9th word.
  if (AdMAnager* ads = AdMAnager::instance.controller) {
    ads->RequestBanner();
    ads->RequestInterstinal();
  }
  Translation::colind = engine::Engine::Get().Rand().Range(0, 8);
}

void MainLogic::OnDestroy() {
  // Advertising: the banner goes with the play screen.
  AdMAnager::instance.HideBanner();
}

void MainLogic::ShowCoins() {
  saves.LoadSave();
  if (coinsText) coinsText->text = DecimalText(saves.coins);
}

void MainLogic::ShowReward(const std::u16string& balance, engine::Vec2 from, int64_t coins) {
  if (coinsText) coinsText->text = balance;
  if (coinCounter) coinCounter->Fly(from, coins);
}

// The field holds upper-cased labels, so each word is upper-cased for the comparison. If a stage
// holds the same word twice, the lower unsolved index is solved; FindWord then empties the field,
// and the second copy has to be assembled again.
void MainLogic::Update(float) {
  if (!fildWords || fildWords->text.empty() || !buttonWithText) return;
  for (int32_t index = etap; index < etap + Translation::kWordsPerStage; ++index) {
    if (index < 0 || static_cast<size_t>(index) >= WordCount()) continue;
    const std::u16string& word = buttonWithText->textingame[static_cast<size_t>(index)];
    if (word == CreateButtonWithText::kSolvedMarker) continue;
    if (ToUpperUnits(word) == fildWords->text) Solved(index);
  }
}

void MainLogic::Solved(int32_t index) {
  // Has to come first: it raises countguess, which the advertising, progress and completion steps
  // below read.
  FindWord(index);
  // The coins fly from the word's card, or from the field while the stage's cards are not yet up.
  engine::Object* from = fildWords ? fildWords->GetObject().Parent() : nullptr;
  if (answerText)
    for (engine::Object* card : answerText->TextList) {
      auto* record = card->Find<AnswerTextPrefComponent>();
      if (!record || record->fotoind != index) continue;
      from = card;
      if (record->answerText) record->answerText->text = cardtext::Solved(record->answer);
      record->answeryes = true;
      // Counted per card found. While the stage's cards are not up nothing is counted here, and
      // CheckRestoredProgress handles solves that the cards restore.
      ++Translation::fotoIndex;
    }
  if (coinCounter && from) {
    const engine::Vec3 p = from->WorldPosition();
    coinCounter->Fly({p.x, p.y}, Translation::CoinLookup(Translation::m_points));
  }
  // Advertising: an interstitial after the 9th and the 19th word of the level.
  if (countguess == 9 || countguess == 19)
    if (AdMAnager* ads = AdMAnager::instance.controller) {
      ads->ShowFullScreen();
      ads->RequestInterstinal();
    }
  ProgresText();
  Translation::imageindex = -1;
  Translation::colind = engine::Engine::Get().Rand().Range(0, 8);
  // Completion is tested before the stage advance. If a level of eight words has four blank ones
  // in its second stage, the fourth solve meets both conditions, and advancing would lead to a
  // stage with nothing to find.
  if (static_cast<size_t>(std::max(countguess, 0)) >= WordsToSolve())
    CompleteLevel();
  else if (StageDone())
    AdvanceStage();
}

void MainLogic::CompleteLevel() {
  // Both Solved and CheckRestoredProgress lead here; the flag keeps the panels from opening and
  // the progress from being deleted a second time.
  if (m_completed) return;
  m_completed = true;
  saves.LoadSave();
  if (saves.sound && winSound) winSound->ClickSound();
  if (LevelComletedPanel) OpenPanel(*LevelComletedPanel);
  if (!saves.rate && RatePanel) OpenPanel(*RatePanel);
  saves.DeleteProgress();
  engine::Log::Info("уровень пройден");
}

// The saved start and etap move at once, while AddFoto waits before it builds the cards. The new
// stage's words can therefore already be solved before their cards appear, and CreateFoto runs
// with the new etap in place.
void MainLogic::AdvanceStage() {
  saves.LoadSave();
  saves.etap[Language()] += Translation::kWordsPerStage;
  saves.ValueSave();
  StartRoutine(AddFoto());
  etap += Translation::kWordsPerStage;
  Translation::fotoIndex = 0;
}

void MainLogic::CheckRestoredProgress() {
  if (Language() >= static_cast<size_t>(Translation::kLanguages) || !buttonWithText) return;
  // An empty word list would satisfy 0 >= 0 and complete the level, hence the test for at least
  // one word.
  if (WordsToSolve() > 0 && static_cast<size_t>(countguess) >= WordsToSolve())
    CompleteLevel();
  else if (StageDone())
    AdvanceStage();
}

// Expects an index inside textingame whose entry is not yet marked; the marker set here is what
// keeps Update from paying for the word twice.
void MainLogic::FindWord(int32_t index) {
  const size_t language = Language();
  saves.LoadSave();
  // The save is reloaded before it is changed, and the hint list is padded so that this word's
  // entry exists to be set to -1, the value of a finished word.
  progress::PadSmallHints(saves);
  saves.indexSolvedWords[language].Add(index);
  if (index < saves.dopsmall[language].Count()) saves.dopsmall[language].Set(index, -1);
  saves.ValueSave();
  saves.PlusCoins(Translation::CoinLookup(Translation::m_points));
  ShowCoins();

  // The entry takes the marker even when the tray limit held all of the word's tiles back.
  buttonWithText->textingame[static_cast<size_t>(index)] = CreateButtonWithText::kSolvedMarker;
  // ListGame also keeps tiles of words solved earlier, so the index picks out this word's own.
  // Their places are given back now, although the tiles stay visible while the clip plays.
  for (engine::Object* tile : buttonWithText->ListGame) {
    auto* record = tile->Get<PrefabComponents>();
    if (!record || record->index != index) continue;
    if (!record->nameAnim.empty())
      if (auto* player = tile->Get<engine::AnimationPlayer>()) player->Play(record->nameAnim[0]);
    --CreateButtonWithText::howmanytiles;
  }
  if (fildWords) fildWords->text.clear();
  // The selection is dropped on all tiles, not just the solved word's: an equal piece of another
  // word may have been used to assemble it, and that tile stays on the tray.
  for (engine::Object* tile : buttonWithText->ListGame)
    if (auto* record = tile->Get<PrefabComponents>()) {
      record->click = false;
      if (record->fullImage) record->fullImage->color = {1, 1, 1, 1};
      if (record->textBut) {
        record->textBut->color = tilecolors::kLabelGrey;
        record->textBut->outlineColor.a = 0;
      }
    }
  StartRoutine(AddTiles());
  // Goes with clearing `click` above. A tile left in `atom` but marked unselected would be added a
  // second time by its next tap.
  buttonWithText->atom.clear();
  ++countguess;
}

// The total leaves out blank words, so the two numbers meet when the level is complete.
void MainLogic::ProgresText() {
  if (!progresText) return;
  progresText->text = Translation::Text(Translation::m_solved) + u" " + DecimalText(countguess) +
                      u" " + Translation::Text(Translation::m_of) + u" " +
                      DecimalText(static_cast<int64_t>(WordsToSolve()));
}

// `start` decides only whether each move makes a sound; the shuffle runs either way.
void MainLogic::SuffleTransform(bool start) {
  StartRoutine(TimeShuffle(start));
}

// The pause leaves the solved tiles a moment for their clip before new ones arrive. Solves in
// quick succession may overlap here, which is harmless to the deal because each refill adds only
// what still fits.
engine::Routine MainLogic::AddTiles() {
  co_await engine::WaitSeconds{0.3f};
  buttonWithText->CreatorTextMainLogic();
  StartRoutine(TimeShuffle(true));
}

engine::Routine MainLogic::AddFoto() {
  co_await engine::WaitSeconds{1.5f};
  if (answerText) answerText->CreateFoto();
}

// A solved word's tile keeps its removal clip, which ends by hiding it.
void MainLogic::Shake(engine::Object& tile) {
  auto* player = tile.Get<engine::AnimationPlayer>();
  const auto* record = tile.Get<PrefabComponents>();
  if (!player || (record && !record->nameAnim.empty() && player->Playing() == record->nameAnim[0]))
    return;
  player->Play("Buttontext_shuffle");
}

engine::Routine MainLogic::TimeShuffle(bool start) {
  if (!panelfortiles) co_return;
  engine::Object& tray = *panelfortiles;
  engine::Random& random = engine::Engine::Get().Rand();
  std::vector<engine::Object*> tiles;
  std::vector<int> positions;
  // The walk moves tiles while it goes, so a tile may be met twice or not at all.
  for (size_t i = 0; i < tray.ChildCount(); ++i) {
    engine::Object* child = tray.Child(i);
    if (!child->ActiveSelf()) continue;
    tiles.push_back(child);
    positions.push_back(child->SiblingIndex());
    const auto count = static_cast<int32_t>(tray.ChildCount());
    child->SetSiblingIndex(random.Range(0, count - 1));
  }
  // Each turn removes one tile from the list while step grows, so the two meet half-way: 20 tiles
  // get 10 turns, about one second, and 5 tiles get 3.
  for (size_t step = 0; step < tiles.size(); ++step) {
    co_await engine::WaitSeconds{0.1f};
    engine::Object* moved =
        tiles[static_cast<size_t>(random.Range(0, static_cast<int32_t>(tiles.size())))];
    const int position =
        positions[static_cast<size_t>(random.Range(0, static_cast<int32_t>(positions.size())))];
    // The tile now standing at the target position shakes as well, since the move pushes it aside.
    for (engine::Object* tile : tiles)
      if (tile->SiblingIndex() == position) Shake(*tile);
    Shake(*moved);
    moved->SetSiblingIndex(position);
    if (start) SoundMain::ClickSound(1);
    // Erases one occurrence only, so a tile or position noted twice can be drawn again. Both
    // searches succeed because the values were drawn from these same lists.
    tiles.erase(std::find(tiles.begin(), tiles.end(), moved));
    positions.erase(std::find(positions.begin(), positions.end(), position));
  }
}
