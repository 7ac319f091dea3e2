/*
 * Builds the level list and leads from a tapped button into the play scene. Start creates the
 * buttons in level order, and each creation compares its level with the saved progress and notes
 * the one to bring into view. SizeList then fits the scrolling content to the row count and
 * scrolls to that button, so it must come after the loop.
 */
#include "menus/LevelBuild.h"

#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/Widgets.h"
#include "menus/LevelPrefabComponent.h"
#include "play/CreateButtonWithText.h"
#include "sound/SoundMain.h"
#include "state/SceneIndex.h"
#include "state/Translation.h"

void LevelBuild::Start() {
  if (chooseLevel) chooseLevel->text = Translation::Text(Translation::m_chooseLevel);
  CreateButtonWithText::howmanytiles = 0;
  for (int32_t ind = 0; ind < colLevel; ++ind) {
    const std::string number = std::to_string(ind + 1);
    const std::u16string caption = Translation::Text(Translation::m_level) + u" " +
                                   std::u16string(number.begin(), number.end());
    // Read when its row first shows: a run may hold far more levels than the view.
    const engine::Sprite thumbnail =
        engine::Engine::Get().GetAssets().FindPicture("Level_" + std::to_string(ind) + "/image/1");
    CreateLevelClone(ind, caption, thumbnail);
  }
  SizeList(m_inViewIndex);
}

void LevelBuild::SizeList(int32_t inView) {
  if (!list || !list->content || !Tlevel) return;
  const auto* grid = Tlevel->Get<engine::GridLayout>();
  if (!grid || grid->columns <= 0 || colLevel <= 0) return;
  // Rounded up so that a partly filled last row counts: 10 levels in 3 columns give (10 + 2) / 3 =
  // 4 rows.
  const int32_t rows = (colLevel + grid->columns - 1) / grid->columns;
  const float pitch = grid->cell.y + grid->spacing.y;
  // A margin of one spacing above the first row and below the last.
  list->content->size.y = static_cast<float>(rows) * pitch + grid->spacing.y;
  if (inView < 0) return;
  // The integer division gives the row. With cells 100 high, spacing 10 and 3 columns, level index
  // 7 lies in row 2, its centre at 10 + 220 + 50 = 280; a view 200 high then scrolls to 180.
  const float centre =
      grid->spacing.y + static_cast<float>(inView / grid->columns) * pitch + grid->cell.y / 2;
  list->SetScroll(centre - list->GetObject().size.y / 2);
}

engine::Object* LevelBuild::CreateLevelClone(int32_t ind, const std::u16string& leveltext,
                                             const engine::Sprite& fullImage) {
  if (!Tlevel || !PrLevel) return nullptr;
  engine::Object& button = engine::Engine::Get().Instantiate(PrLevel, *Tlevel);
  auto* record = button.Find<LevelPrefabComponent>();
  auto* tap = button.Find<engine::Button>();
  if (!record || !tap) return &button;
  if (record->levelText) record->levelText->text = leveltext;
  if (record->slider) record->slider->maxValue = Translation::kWordsPerLevel;
  if (record->fullImage) record->fullImage->sprite = fullImage;

  saves.LoadSave();
  const int32_t language = Translation::languageindex;
  // The progress lists are indexed by language, so without a valid one the button stays untappable
  // and gets no handler.
  if (language < 0 || language >= Translation::kLanguages) {
    tap->interactable = false;
    return &button;
  }
  const auto k = static_cast<size_t>(language);
  // The number of finished levels is also the zero-based index of the next one: with 3 done, index
  // 3 is open.
  const int32_t open = saves.progress_ended_levels[k];
  if (ind == open) {
    tap->interactable = true;
    if (record->slider)
      record->slider->value = static_cast<float>(saves.indexSolvedWords[k].Count());
  } else if (ind < open) {
    tap->interactable = false;
    if (record->lockIm) record->lockIm->GetObject().SetActive(false);
    if (record->check) record->check->GetObject().SetActive(true);
    if (record->slider) record->slider->value = Translation::kWordsPerLevel;
  } else {
    tap->interactable = false;
    if (record->lockIm) record->lockIm->GetObject().SetActive(true);
    if (record->check) record->check->GetObject().SetActive(false);
  }
  // When all levels are done no index equals open, so the last button is chosen instead.
  if (ind == open || (open >= colLevel && ind == colLevel - 1)) {
    m_inView = &button;
    m_inViewIndex = ind;
  }
  tap->AddTapHandler([this, ind] { OpenLevel(ind); });
  return &button;
}

void LevelBuild::OpenLevel(int32_t ind) {
  SoundMain::ClickSound(0);
  // Set before the scene is loaded, as the choice is passed on through this static.
  Translation::LevelIndex = ind;
  engine::Log::Info(std::to_string(Translation::LevelIndex) + " tr");
  engine::Engine::Get().LoadScene(kPlayScene);
}
