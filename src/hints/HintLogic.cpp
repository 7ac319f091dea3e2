/*
 * Carries out the hints on the words of the current stage. The two paid ones reload the save,
 * compare its coins with the price, settle on a target word, mark its cards as taken, store the
 * result and only then charge. They share the remembered target in Translation::imageindex, so
 * repeated small hints go on with one word, and a big hint finishes that word before it draws
 * another. The tiles, cards and input field belong to sibling components which Start looks up, so
 * Start must have run before a hint can do anything.
 */
#include "hints/HintLogic.h"

#include <algorithm>

#include "base/TextOps.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Widgets.h"
#include "play/AnswerTextPrefComponent.h"
#include "play/AnswerTextPrefPanel.h"
#include "play/CardText.h"
#include "play/CreateButtonWithText.h"
#include "play/MainLogic.h"
#include "play/PrefabComponents.h"
#include "play/SavedProgress.h"
#include "play/TileColors.h"
#include "state/Translation.h"

namespace {

size_t Language() {
  return static_cast<size_t>(Translation::languageindex);
}
// A negative index turns into a huge size_t, so this single comparison rejects -1 as well as an
// index past the last language.
bool LanguageChosen() {
  return Language() < static_cast<size_t>(Translation::kLanguages);
}

}  // namespace

void HintLogic::Start() {
  mainLogic = GetObject().Get<MainLogic>();
  CreateText = GetObject().Get<AnswerTextPrefPanel>();
  buttonWithText = GetObject().Get<CreateButtonWithText>();
}

// The range tests stand before the read of textingame, since the word may come from a remembered
// index. A solved word is known by the marker that replaced its text.
bool HintLogic::OnStage(int32_t word) const {
  if (!CreateText || !buttonWithText || word < 0 ||
      static_cast<size_t>(word) >= buttonWithText->textingame.size() ||
      buttonWithText->textingame[static_cast<size_t>(word)] == CreateButtonWithText::kSolvedMarker)
    return false;
  for (engine::Object* card : CreateText->TextList)
    if (auto* record = card->Find<AnswerTextPrefComponent>(); record && record->fotoind == word)
      return true;
  return false;
}

void HintLogic::ForgetTargetOffStage() {
  if (Translation::imageindex != -1 && !OnStage(Translation::imageindex))
    Translation::imageindex = -1;
}

// Indexes the saved lists by language without a check, so callers test LanguageChosen first. A
// word is listed once for each of its cards that qualifies.
std::vector<int32_t> HintLogic::Candidates(bool dropSmallHinted) const {
  std::vector<int32_t> words;
  if (!CreateText) return words;
  const size_t language = Language();
  for (engine::Object* card : CreateText->TextList) {
    const auto* record = card->Find<AnswerTextPrefComponent>();
    if (!record || record->answeryes) continue;
    if (saves.bighint[language].Contains(record->fotoind)) continue;
    if (dropSmallHinted && saves.smallhint[language].Contains(record->fotoind)) continue;
    words.push_back(record->fotoind);
  }
  return words;
}

// A taken card drops its word from Candidates, so later random draws pass it over.
void HintLogic::TakeCards(int32_t word) {
  if (!CreateText) return;
  for (engine::Object* card : CreateText->TextList)
    if (auto* record = card->Find<AnswerTextPrefComponent>(); record && record->fotoind == word)
      record->answeryes = true;
}

void HintLogic::WriteCards(int32_t word, const std::u16string& revealed) {
  if (!CreateText) return;
  for (engine::Object* card : CreateText->TextList) {
    auto* record = card->Find<AnswerTextPrefComponent>();
    if (!record || record->fotoind != word || !record->answerText) continue;
    record->answerText->text = cardtext::FillToLength(revealed, record->Length());
  }
}

void HintLogic::Pay(int32_t price) {
  saves.MinusCoins(price);
  if (mainLogic) mainLogic->ShowCoins();
}

HintLogic::Outcome HintLogic::BgHint() {
  saves.LoadSave();
  if (!LanguageChosen() || !buttonWithText || !mainLogic) return Outcome::Nothing;
  etap = progress::StageStart(saves);
  const int32_t price = Translation::CoinLookup(Translation::bigcoi);
  if (saves.coins < price) return Outcome::NoCoins;
  const std::vector<int32_t> candidates = Candidates(false);
  if (candidates.empty()) {
    engine::Log::Info("нечего отгадывать");
    return Outcome::Nothing;
  }
  ForgetTargetOffStage();
  int32_t target = candidates[static_cast<size_t>(
      engine::Engine::Get().Rand().Range(0, static_cast<int32_t>(candidates.size())))];
  // A remembered word still on stage overrides the random draw.
  if (Translation::imageindex != -1) target = Translation::imageindex;

  TakeCards(target);
  if (mainLogic->fildWords)
    mainLogic->fildWords->text =
        ToUpperUnits(buttonWithText->textingame[static_cast<size_t>(target)]);
  // The word is finished, so the next small hint has to look for another one.
  Translation::imageindex = -1;
  const size_t language = Language();
  progress::PadSmallHints(saves);
  saves.bighint[language].Add(target);
  saves.smallhint[language].Add(target);
  // A count of -1 means that the word is complete; SmallHint turns back when it reads it.
  if (target < saves.dopsmall[language].Count()) saves.dopsmall[language].Set(target, -1);
  saves.ValueSave();
  Pay(price);
  return Outcome::Done;
}

// The saved count d tells how many tiles of the target are already revealed. With d = 2, a new
// hint shows three tiles and stores 3, while a call with buyed set shows the same two again. That
// replay needs no coins, changes no saved list and returns Nothing after redrawing the tiles and
// cards.
HintLogic::Outcome HintLogic::SmallHint(bool buyed) {
  saves.LoadSave();
  if (!LanguageChosen() || !buttonWithText || !mainLogic) return Outcome::Nothing;
  etap = progress::StageStart(saves);
  const int32_t price = Translation::CoinLookup(Translation::smallcoi);
  if (saves.coins < price && !buyed) return Outcome::NoCoins;
  const std::vector<int32_t> candidates = Candidates(true);

  ForgetTargetOffStage();
  // With no remembered target, a word already begun goes before a random one: the first on stage
  // whose count is neither 0 (untouched) nor -1 (complete).
  if (Translation::imageindex == -1)
    for (int32_t word = 0; word < Translation::kWordsPerLevel; ++word) {
      const int32_t d = progress::SmallHints(saves, word);
      if (d != 0 && d != -1 && OnStage(word)) {
        Translation::imageindex = word;
        break;
      }
    }
  int32_t target = 0;
  if (!candidates.empty() && Translation::imageindex == -1) {
    target = candidates[static_cast<size_t>(
        engine::Engine::Get().Rand().Range(0, static_cast<int32_t>(candidates.size())))];
    Translation::imageindex = target;
  }
  if (Translation::imageindex != -1) target = Translation::imageindex;

  const int32_t d = progress::SmallHints(saves, target);
  if (d == -1) {
    engine::Log::Info("решено");
    return Outcome::Nothing;
  }
  // Marks of an earlier hint are wiped from the whole tray first, so that only the target's
  // revealed tiles end up outlined and numbered.
  if (tile)
    for (size_t i = 0; i < tile->ChildCount(); ++i)
      if (auto* record = tile->Child(i)->Get<PrefabComponents>()) {
        if (record->bord) record->bord->effectColor = tilecolors::kOutlinePlain;
        if (record->poriadokText) record->poriadokText->text.clear();
      }
  std::vector<PrefabComponents*> wordTiles;
  for (engine::Object* t : buttonWithText->ListGame)
    if (auto* record = t->Get<PrefabComponents>(); record && record->index == target)
      wordTiles.push_back(record);

  // Wide: a file may hold any count, up to the largest int32.
  const int64_t reveal = buyed ? d : int64_t{d} + 1;
  std::u16string revealed;
  // The unsigned cast keeps the index within 0 to 7 even for a negative colind: -1 gives 7.
  const engine::Color colour =
      Translation::borderImCol[static_cast<size_t>(Translation::colind) % 8];
  for (int64_t k = 0; k < reveal; ++k) {
    // Fewer tiles than the hint reveals: those there are show, and the hint stops there.
    if (static_cast<size_t>(k) >= wordTiles.size()) return Outcome::Nothing;
    PrefabComponents* record = wordTiles[static_cast<size_t>(k)];
    if (record->bord) record->bord->effectColor = colour;
    // Positions are stored from zero and shown from one.
    if (record->poriadokText) record->poriadokText->text = DecimalText(record->hintindex + 1);
    if (record->textBut) revealed += record->textBut->text;
  }
  WriteCards(target, revealed);
  if (buyed) return Outcome::Nothing;
  TakeCards(target);

  const size_t language = Language();
  progress::PadSmallHints(saves);
  const bool stored = target < saves.dopsmall[language].Count();
  if (d == 0) {
    saves.smallhint[language].Add(target);
    if (stored) saves.dopsmall[language].Set(target, 1);
    saves.ValueSave();
  } else if (reveal == static_cast<int64_t>(wordTiles.size())) {
    // This hint opened the last tile: with five tiles and d = 4, reveal is 5. The whole word goes
    // into the field and the target is released.
    if (mainLogic->fildWords)
      mainLogic->fildWords->text =
          ToUpperUnits(buttonWithText->textingame[static_cast<size_t>(target)]);
    if (stored) saves.dopsmall[language].Set(target, -1);
    saves.bighint[language].Add(target);
    saves.ValueSave();
    Translation::imageindex = -1;
  } else {
    if (stored) saves.dopsmall[language].Set(target, static_cast<int32_t>(reveal));
    saves.ValueSave();
  }
  // Reached only when a new tile was shown and saved; the earlier returns leave the coins alone.
  Pay(price);
  return Outcome::Done;
}

// No price is charged here, and the outcome is Done in every case.
HintLogic::Outcome HintLogic::Shuffle() {
  if (mainLogic) mainLogic->SuffleTransform(true);
  return Outcome::Done;
}
