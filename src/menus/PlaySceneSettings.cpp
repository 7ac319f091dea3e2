/*
 * Sets up the start screen and answers its buttons. Start fills the captions, then uses the saved
 * progress of the current language to decide on the reset button. Unset widgets are skipped.
 */
#include "menus/PlaySceneSettings.h"

#include "Settings.h"
#include "dialogs/PanelPattern.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Widgets.h"
#include "state/Translation.h"

void PlaySceneSettings::Start() {
  if (playText) playText->text = Translation::Text(Translation::m_play);
  if (resetText) resetText->text = Translation::Text(Translation::m_reset);
  if (ourGameText) ourGameText->text = Translation::Text(Translation::ourgame);
  saves.LoadSave();
  const int32_t language = Translation::languageindex;
  // Without a valid language there is no progress entry to compare, so the reset button is left
  // alone.
  if (language < 0 || language >= Translation::kLanguages) return;
  if (saves.progress_ended_levels[static_cast<size_t>(language)] == indexLevel && ResetButton)
    ResetButton->SetActive(true);
}

void PlaySceneSettings::ShowResetPanelWindow() {
  if (ResetProgressPanel) OpenPanel(*ResetProgressPanel);
}

void PlaySceneSettings::OpenUrlAllOurGame() {
  engine::Engine::Get().OpenUrl(settings::kDeveloperPageAddress);
}
