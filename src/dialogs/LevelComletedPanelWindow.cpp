/*
 * Fills the panel's texts in the current language when it starts, with a praise picked at random,
 * and offers two ways out. CloseWithAnim only plays the closing clip, while Close hides the panel
 * at once and loads the level select scene.
 */
#include "dialogs/LevelComletedPanelWindow.h"

#include "dialogs/PanelPattern.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "state/SceneIndex.h"

void LevelComletedPanelWindow::Start() {
  // Rows are looked up by Translation::languageindex, so their order must follow it.
  m_bravoText = {{
      {u"Excellent!", u"Perfect!", u"Well done!", u"Good job!"},
      {u"Excellent!", u"Parfait!", u"Félicitation!", u"Bravo!"},
      {u"Отлично!", u"Замечательно!", u"Успех!", u"Браво!"},
      {u"¡Excelente!", u"¡Correcto!", u"¡Perfecto!", u"¡Muy bien!", u"¡Qué bien!"},
      {u"Excelente!", u"Correto!", u"Perfeito!", u"Muito bem!", u"Bravo!"},
      {u"Ausgezeichnet!", u"Richtig!", u"Perfekt!", u"Gut gemacht!", u"Good job!"},
      {u"Eccellente!", u"Perfetto!", u"Congratulazione!", u"Brava!"},
  }};
  const int32_t language = Translation::languageindex;
  // An index outside the table leaves both texts as they were.
  if (language < 0 || language >= Translation::kLanguages) return;
  const auto& praise = m_bravoText[static_cast<size_t>(language)];
  // Rows hold four or five phrases, so the draw is bounded by the size of the chosen one.
  const int32_t pick = engine::Engine::Get().Rand().Range(0, static_cast<int32_t>(praise.size()));
  if (bravoText) bravoText->text = praise[static_cast<size_t>(pick)];
  if (nextText) nextText->text = Translation::Text(Translation::m_nxt);
}

// The panel holds the rules panel's close clip under that clip's own name.
void LevelComletedPanelWindow::CloseWithAnim() {
  if (LevelComletedPanel) PlayPanelClip(*LevelComletedPanel, "ReglasPanel_close");
}

void LevelComletedPanelWindow::Close() {
  if (LevelComletedPanel) LevelComletedPanel->SetActive(false);
  engine::Engine::Get().LoadScene(kLevelSelectScene);
}
