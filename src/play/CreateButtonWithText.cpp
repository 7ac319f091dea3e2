/*
 * Loads a level's words, cuts them into two-unit pieces and deals the pieces to the tray as
 * tappable tiles. CreatorText does the first deal. CreatorTextMainLogic resumes it from fullword
 * whenever solved words have freed room, with howmanytiles as the shared count against kTrayLimit.
 * A tile points back to its word by index into textingame, so a solved entry is overwritten with
 * kSolvedMarker and not erased. Taps add tiles to atom or take them out, and Fieldtext rebuilds
 * the assembled word from atom in the order chosen.
 */
#include "play/CreateButtonWithText.h"

#include <algorithm>

#include "base/TextOps.h"
#include "base/Utf.h"
#include "content/LevelWords.h"
#include "content/StartOperation.h"
#include "engine/Log.h"
#include "play/PrefabComponents.h"
#include "play/TileColors.h"
#include "sound/SoundMain.h"
#include "state/Translation.h"

void CreateButtonWithText::LoadTextFromREesources(const std::u16string& langkey) {
  const std::string path = "Level_" + std::to_string(Translation::LevelIndex) + "/text/";
  const std::u16string& langkey2 =
      Translation::langKey2[static_cast<size_t>(Translation::languageindex)];
  const std::string key = "\"" + base::ToUtf8(langkey) + "\"";
  // The list is appended to, so counts are taken as differences: `before` measures the whole load
  // and `start` each single file.
  const size_t before = textingame.size();
  // Progress is kept by word index, so a file that gives other than one word moves every later
  // word: the level checker keeps such files from shipping, and a line here names any that does.
  for (const engine::Assets::TextAsset& asset :
       engine::Engine::Get().GetAssets().LoadAllTexts(path)) {
    const size_t start = textingame.size();
    if (asset.text)
      AppendLevelWords(StartOperation::Preobras(*asset.text, StartOperation::kWordFileKey), langkey,
                       langkey2, textingame);
    const size_t words = textingame.size() - start;
    if (!asset.text)
      engine::Log::Info(asset.file + " cannot be read: no word for " + key);
    else if (words != 1)
      engine::Log::Info(asset.file + " gives " + std::to_string(words) + " words for " + key +
                        ", not one");
  }
  const size_t words = textingame.size() - before;
  if (words != static_cast<size_t>(Translation::kWordsPerLevel))
    engine::Log::Info(path.substr(0, path.size() - 1) + " holds " + std::to_string(words) +
                      " words for " + key + ", not " + std::to_string(Translation::kWordsPerLevel));
}

// Tests the length in UTF-16 units, not a number spelled in the text: "AB" passes, "123" does not.
bool CreateButtonWithText::IsNumberChetnoe(const std::u16string& str) {
  return str.size() % 2 == 0;
}

// `getindex` is a unit offset, not a piece number, and -1 or any other negative value means the
// beginning. "ABCDE" gives "AB", "CD", "E" from -1 and "CD", "E" from 2. An offset at or past the
// end gives no pieces.
std::vector<std::u16string> CreateButtonWithText::SliceWords(const std::u16string& words,
                                                             int32_t getindex) {
  std::vector<std::u16string> pieces;
  const size_t start = getindex == -1 ? 0 : static_cast<size_t>(std::max(getindex, 0));
  const bool even = IsNumberChetnoe(words);
  for (size_t p = start; p < words.size(); p += 2) {
    if (!even && p == words.size() - 1)
      pieces.push_back(words.substr(p, 1));
    else
      pieces.push_back(words.substr(p, 2));
  }
  return pieces;
}

// `fullword` ends as the index of the first word not dealt in full, where the next refill begins.
// A negative languageindex turns into a huge size_t, so the one range test below rejects it too.
void CreateButtonWithText::CreatorText() {
  const size_t language = static_cast<size_t>(Translation::languageindex);
  if (language >= Translation::langKey.size()) return;  // no language chosen: nothing to load
  LoadTextFromREesources(Translation::langKey[language]);
  loadedWords = textingame;
  for (size_t w = 0; w < textingame.size(); ++w) {
    if (textingame[w] == kSolvedMarker) {
      ++fullword;
      continue;
    }
    ListString = SliceWords(textingame[w], -1);
    for (size_t h = 0; h < ListString.size(); ++h) {
      // The tray filled up inside or just before word w. hintindex keeps the number of the piece
      // that comes next, so a later refill numbers the rest on from there.
      if (howmanytiles >= kTrayLimit) {
        Translation::hintindex = static_cast<int32_t>(h);
        ListString.clear();
        return;
      }
      // The limit test above has passed, so the word's last tile is certain to be placed and the
      // word counts as dealt.
      if (h == ListString.size() - 1) ++fullword;
      CreatButtonWithText(ListString[h], static_cast<int32_t>(w), static_cast<int32_t>(h));
    }
  }
  ListString.clear();
}

// Can be called at any time: it adds what fits under the limit and leaves fullword and hintindex
// ready for the next call.
void CreateButtonWithText::CreatorTextMainLogic() {
  for (size_t w = static_cast<size_t>(std::max(fullword, 0)); w < textingame.size(); ++w) {
    if (textingame[w] == kSolvedMarker) {
      // fullword steps over a solved entry only when it stands on that entry, so a word still
      // waiting for tiles is not passed.
      if (static_cast<int32_t>(w) == fullword) ++fullword;
      Translation::hintindex = 0;  // the next word's pieces count from its first
      continue;
    }
    // Counts the word's pieces already dealt. Shuffling changes the order of the tray's children,
    // so tiles are recognised by their record and not by position.
    int32_t onTray = 0;
    for (size_t i = 0; i < trText->ChildCount(); ++i) {
      engine::Object* tile = trText->Child(i);
      const auto* record = tile->Get<PrefabComponents>();
      if (tile->ActiveSelf() && record && record->type == u"text" &&
          record->index == static_cast<int32_t>(w))
        ++onTray;
    }
    // Each dealt piece covers two units: with one tile of "ABCDE" on the tray the cut starts at
    // unit 2 and gives "CD" and "E", numbered 1 and 2 by hintindex.
    ListString = SliceWords(textingame[w], onTray * 2);
    for (size_t k = 0; k < ListString.size(); ++k) {
      if (howmanytiles >= kTrayLimit) return;
      if (k == ListString.size() - 1) ++fullword;
      CreatButtonWithText(ListString[k], static_cast<int32_t>(w), Translation::hintindex);
      ++Translation::hintindex;
    }
    Translation::hintindex = 0;
  }
}

// The label is upper-cased here, which is why assembled text is compared with upper-cased words
// elsewhere. `ind` is the word's index in textingame and `hintind` the piece's place inside that
// word.
void CreateButtonWithText::CreatButtonWithText(const std::u16string& str, int32_t ind,
                                               int32_t hintind) {
  engine::Object& tile = engine::Engine::Get().Instantiate(prText, *trText);
  if (engine::Text* label = tile.Find<engine::Text>()) label->text = ToUpperUnits(str);
  if (auto* record = tile.Get<PrefabComponents>()) {
    record->index = ind;
    record->hintindex = hintind;
    record->type = u"text";
  }
  if (auto* button = tile.Find<engine::Button>())
    button->AddTapHandler([this, t = &tile] { TileTapped(t); });
  ++howmanytiles;
  ListGame.push_back(&tile);
}

// Toggles the tile. `click` and membership of `atom` must change together, since the next tap
// reads `click` to decide whether to add or remove.
void CreateButtonWithText::TileTapped(engine::Object* tile) {
  auto* record = tile->Get<PrefabComponents>();
  // A solved word's tile is fading out: taken, its piece would stay in the field for good.
  if (record && record->index >= 0 && static_cast<size_t>(record->index) < textingame.size() &&
      textingame[static_cast<size_t>(record->index)] == kSolvedMarker)
    return;
  SoundMain::ClickSound(0);
  if (!record) return;
  if (record->click) {
    if (record->textBut) {
      record->textBut->color = tilecolors::kLabelGrey;
      record->textBut->outlineColor.a = 0;
    }
    if (record->fullImage) record->fullImage->color = {1, 1, 1, 1};
    record->click = false;
    // Taking a tile out keeps the order of the others, so the assembled word just closes up around
    // the gap.
    std::erase(atom, tile);
  } else {
    if (record->textBut) {
      record->textBut->color = {1, 1, 1, 1};
      record->textBut->outlineColor = tilecolors::kLabelEdge;
    }
    if (record->fullImage)
      record->fullImage->color =
          Translation::fullImCol[static_cast<size_t>(Translation::colind) % 8];
    record->click = true;
    atom.push_back(tile);
  }
  Fieldtext();  // writes the field
}

// Rebuilds the text from nothing on each call, so it cannot drift from the selection. Without a
// field it returns an empty string even when tiles are selected.
std::u16string CreateButtonWithText::Fieldtext() {
  if (!field) return {};
  field->text.clear();
  for (engine::Object* tile : atom)
    if (const engine::Text* label = tile->Find<engine::Text>()) field->text += label->text;
  return field->text;
}
