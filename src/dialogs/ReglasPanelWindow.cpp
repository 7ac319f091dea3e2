/*
 * Puts the translated texts into the rules panel when it starts, and closes it either with its
 * clip or at once. A null pointer skips its own step and leaves the others working.
 */
#include "dialogs/ReglasPanelWindow.h"

#include "base/TextOps.h"
#include "dialogs/PanelPattern.h"
#include "engine/Object.h"
#include "engine/Widgets.h"
#include "state/Translation.h"

void ReglasPanelWindow::Start() {
  if (okTet) okTet->text = ToUpperUnits(Translation::Text(Translation::m_ok));
  if (PanelText) PanelText->text = Translation::Text(Translation::m_rules);
  if (ReglationText) ReglationText->text = Translation::Text(Translation::m_helpText);
}

void ReglasPanelWindow::CloseWithAnim() {
  if (ReglasPanel) PlayPanelClip(*ReglasPanel, "ReglasPanel_close");
}

void ReglasPanelWindow::Close() {
  if (ReglasPanel) ReglasPanel->SetActive(false);
}
