/*
 * Builds one stage of play from the save and runs the zoom of its photo. Start and CreateFoto both
 * find etap, the index of the stage's first word, show the matching picture, create the cards and
 * then restore the solved ones, counting them in Translation::fotoIndex before MainLogic checks
 * the progress. A tap only sets up the zoom and raises click or click2; Update then moves the
 * enlarged photo frame by frame until its scale ends the move.
 */
#include "play/AnswerTextPrefPanel.h"

#include <algorithm>

#include "base/TextOps.h"
#include "engine/AnimationPlayer.h"
#include "engine/Log.h"
#include "engine/Widgets.h"
#include "play/AnswerTextPrefComponent.h"
#include "play/CardText.h"
#include "play/CreateButtonWithText.h"
#include "play/MainLogic.h"
#include "play/SavedProgress.h"
#include "sound/SoundMain.h"
#include "state/Translation.h"

namespace {

// A minimum, not a cap: a folder with more pictures keeps them all.
constexpr int32_t kPicturesPerLevel = 5;
constexpr const char* kPlaceholder = "ui/placeholder";

}  // namespace

engine::Picture* AnswerTextPrefPanel::Photo() const {
  return FotoLev ? FotoLev->Find<engine::Picture>() : nullptr;
}

// Needs m_placeholder loaded first. A folder that gives three pictures, one of them empty, has one
// replaced and two added, so the log reports 3.
void AnswerTextPrefPanel::LoadImageFromResources() {
  const std::string folder = "Level_" + std::to_string(Translation::LevelIndex) + "/image/";
  imageingame = engine::Engine::Get().GetAssets().LoadAllPictures(folder);
  // A picture that cannot be shown, or a folder short of pictures, shows our placeholder.
  int32_t missing = 0;
  for (engine::Sprite& picture : imageingame)
    if (picture.Empty()) {
      picture = m_placeholder;
      ++missing;
    }
  while (static_cast<int32_t>(imageingame.size()) < kPicturesPerLevel) {
    imageingame.push_back(m_placeholder);
    ++missing;
  }
  if (missing > 0)
    engine::Log::Error(folder + ": " + std::to_string(missing) +
                       " of the stage pictures are missing or unreadable");
}

void AnswerTextPrefPanel::ShowStagePicture() {
  // A negative index becomes a huge size_t and fails the bound below too, so the photo keeps its
  // sprite; the clip plays either way.
  const auto index = static_cast<size_t>(Translation::PlusIm(etap));
  if (engine::Picture* photo = Photo(); photo && index < imageingame.size())
    photo->sprite = imageingame[index];
  if (FotoLev)
    if (auto* player = FotoLev->Find<engine::AnimationPlayer>()) player->Play("Foto_start");
}

void AnswerTextPrefPanel::Start() {
  buttonWithText = GetObject().Get<CreateButtonWithText>();
  m_mainLogic = GetObject().Get<MainLogic>();
  m_placeholder = engine::Engine::Get().GetAssets().LoadPicture(kPlaceholder);
  // Counted from zero, because RestoreCards adds one for each solved card.
  Translation::fotoIndex = 0;
  saves.LoadSave();
  etap = progress::StageStart(saves);
  LoadImageFromResources();
  ShowStagePicture();
  // Tap handlers are added here and not in CreateFoto, which can run again on the same photo.
  if (FotoLev)
    if (auto* button = FotoLev->Find<engine::Button>())
      button->AddTapHandler([this] { PhotoTapped(); });
  if (bigimage)
    if (auto* button = bigimage->GetObject().Find<engine::Button>())
      button->AddTapHandler([this] { BigImageTapped(); });
  StageCards();
  RestoreCards(true);
  FinishRestoredStage();
}

// Reuses the pictures Start loaded, and removes the old cards before StageCards appends new ones
// to TextList.
void AnswerTextPrefPanel::CreateFoto() {
  saves.LoadSave();
  etap = progress::StageStart(saves);
  RemoveCards();
  ShowStagePicture();
  StageCards();
  RestoreCards(false);
  FinishRestoredStage();
}

// Dereferences trText, so the caller has to check it, as StageCards does. The bullets are appended
// to whatever text the new card already holds.
void AnswerTextPrefPanel::InstantiateText(const std::u16string& answer, int32_t lenTx,
                                          int32_t fotoind) {
  engine::Object& card = engine::Engine::Get().Instantiate(prText, *trText);
  if (auto* record = card.Find<AnswerTextPrefComponent>()) {
    record->lenghtText = DecimalText(lenTx);
    record->answer = answer;
    record->fotoind = fotoind;
    if (record->answerText) record->answerText->text += cardtext::Hidden(answer);
  }
  TextList.push_back(&card);
}

void AnswerTextPrefPanel::StageCards() {
  if (!buttonWithText || !trText) return;
  // Cards read the words as loaded: solved entries of the word list hold the marker.
  const auto& words = buttonWithText->loadedWords;
  // With etap 8 and four words a stage this takes words 8 to 11. A skipped word shifts nothing, as
  // fotoind stays the index in the whole list.
  for (int32_t index = etap; index < etap + Translation::kWordsPerStage; ++index) {
    if (index < 0 || static_cast<size_t>(index) >= words.size()) continue;
    const std::u16string& word = words[static_cast<size_t>(index)];
    if (TrimWhiteSpace(word).empty()) continue;  // a word of only blanks has no card
    InstantiateText(word, static_cast<int32_t>(word.size()), index);
  }
}

void AnswerTextPrefPanel::RestoreCards(bool withHints) {
  const auto language = static_cast<size_t>(Translation::languageindex);
  // The cast lets one test catch a negative language as well, before it indexes the solved lists.
  if (language >= static_cast<size_t>(Translation::kLanguages)) return;
  for (engine::Object* card : TextList) {
    auto* record = card->Find<AnswerTextPrefComponent>();
    if (!record) continue;
    // A word listed twice is one solved card: counting it twice would pass over a stage word.
    if (saves.indexSolvedWords[language].Contains(record->fotoind)) {
      ++Translation::fotoIndex;
      if (record->answerText) record->answerText->text = cardtext::Solved(record->answer);
      record->answeryes = true;
    }
    if (!withHints) continue;
    const int32_t d = progress::SmallHints(saves, record->fotoind);
    if (d != 0 && d != -1 && record->answerText)
      record->answerText->text = cardtext::Revealed(record->answer, d);
  }
}

void AnswerTextPrefPanel::FinishRestoredStage() {
  if (m_mainLogic) m_mainLogic->CheckRestoredProgress();
}

void AnswerTextPrefPanel::RemoveCards() {
  for (engine::Object* card : TextList) card->Destroy();
  // Emptied at once, so that no later loop meets a destroyed card.
  TextList.clear();
}

void AnswerTextPrefPanel::PhotoTapped() {
  engine::Picture* photo = Photo();
  if (!photo || !bigimage || !BigImagePanel) return;
  bigimage->sprite = photo->sprite;
  // Hides the photo while its enlarged copy is out; SmallImage makes it opaque again.
  photo->color = {0, 0, 0, 0};
  BigImagePanel->SetActive(true);
  engine::Object& big = bigimage->GetObject();
  // The copy starts at no size. Nothing in this class scales it afterwards, so the panel's clip
  // has to, and both moves end on that scale.
  big.localScale = {0, 0, 0};
  big.SetWorldPosition(FotoLev->WorldPosition());
  // Kept as the point SmallImage travels back to.
  slicetiledposition = FotoLev->WorldPosition();
  SoundMain::ClickSound(0);
  click = true;
  if (auto* player = BigImagePanel->Find<engine::AnimationPlayer>())
    player->Play("resizeImage_start");
}

void AnswerTextPrefPanel::BigImageTapped() {
  if (BigImagePanel)
    if (auto* player = BigImagePanel->Find<engine::AnimationPlayer>())
      player->Play("resizeImage_end");
  click2 = true;
}

void AnswerTextPrefPanel::Update(float dtSec) {
  if (click) {
    BigImage(dtSec);
    engine::Log::Info("open");
  }
  if (click2) {
    SmallImage(dtSec);
    engine::Log::Info("close");
  }
}

void AnswerTextPrefPanel::BigImage(float dtSec) {
  if (!bigimage || !bigImageposition) return;
  engine::Object& big = bigimage->GetObject();
  // A step is dtSec * 10 * 192: at 60 frames a second, about 32 canvas pixels.
  big.SetWorldPosition(engine::MoveTowards(big.WorldPosition(),
                                           bigImageposition->GetObject().WorldPosition(),
                                           dtSec * kSpeed * kWorldUnit));
  // Full scale ends the move, whether or not the copy has reached its place.
  if (big.localScale.x >= 1 && big.localScale.y >= 1) click = false;
}

void AnswerTextPrefPanel::SmallImage(float dtSec) {
  if (!bigimage) return;
  engine::Object& big = bigimage->GetObject();
  big.SetWorldPosition(
      engine::MoveTowards(big.WorldPosition(), slicetiledposition, dtSec * kSpeed * kWorldUnit));
  // Ends just short of zero scale, and only then does the photo reappear.
  if (big.localScale.x <= 0.1f && big.localScale.y <= 0.1f) {
    click2 = false;
    if (engine::Picture* photo = Photo()) photo->color = {1, 1, 1, 1};
  }
}
