/*
 * Fills the confirmation panel's texts and carries out the erasing of one language's progress.
 * ClearAllProgress loads the save, changes the current language's entries and writes it back; it
 * does not close the panel, which CloseWithAnim and Close do.
 */
#include "dialogs/ResetProgressPanelWindow.h"

#include "base/TextOps.h"
#include "dialogs/PanelPattern.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Widgets.h"
#include "state/Translation.h"

void ResetProgressPanelWindow::Start() {
  if (topText) topText->text = Translation::Text(Translation::m_reset);
  if (okText) okText->text = ToUpperUnits(Translation::Text(Translation::m_ok));
  if (messageText) messageText->text = Translation::Text(Translation::m_eraseWarning);
}

void ResetProgressPanelWindow::ClearAllProgress() {
  saves.LoadSave();
  const int32_t language = Translation::languageindex;
  // The index picks the slot in each array below, so a bad one ends here, before anything is
  // changed or saved.
  if (language < 0 || language >= Translation::kLanguages) {
    engine::Log::Error("ClearAllProgress: no language " + std::to_string(language));
    return;
  }
  const auto k = static_cast<size_t>(language);
  saves.progress_ended_levels[k] = 0;
  saves.indexSolvedWords[k].Clear();
  saves.bighint[k].Clear();
  saves.smallhint[k].Clear();
  saves.dopsmall[k].Clear();
  // The cleared list gets a zero for each word of a level instead of staying empty.
  for (int32_t word = 0; word < Translation::kWordsPerLevel; ++word) saves.dopsmall[k].Add(0);
  saves.ValueSave();
  if (ResetButton) ResetButton->SetActive(false);
}

void ResetProgressPanelWindow::CloseWithAnim() {
  if (ResetProgressPanel) PlayPanelClip(*ResetProgressPanel, "ResetProgressPanel_close");
}

void ResetProgressPanelWindow::Close() {
  if (ResetProgressPanel) ResetProgressPanel->SetActive(false);
}
