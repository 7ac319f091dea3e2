/*
 * Shows the invitation to rate in the current language, opens the store page and records that it
 * was opened. The flag is set on the tap itself, whatever the player then does in the store.
 */
#include "dialogs/RatePanelWindow.h"

#include "Settings.h"
#include "dialogs/PanelPattern.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"

void RatePanelWindow::Start() {
  if (panelText) panelText->text = Translation::Text(Translation::m_rate);
  if (rateText) rateText->text = Translation::Text(Translation::m_rate);
  if (laterText) laterText->text = Translation::Text(Translation::m_close);
  if (fullText) fullText->text = Translation::Text(Translation::m_rateInvitationStart);
}

void RatePanelWindow::OpenUrl() {
  engine::Engine::Get().OpenUrl(std::string(settings::kStoreAppPageAddress) + gpURL);
  // Loaded before the flag is set: saves is this panel's own copy, and writing it unrefreshed
  // could put older values back.
  saves.LoadSave();
  saves.rate = true;
  saves.ValueSave();
}

void RatePanelWindow::CloseWithAnim() {
  if (RatePanel) PlayPanelClip(*RatePanel, "RatePanel_close");
}

void RatePanelWindow::Close() {
  if (RatePanel) RatePanel->SetActive(false);
}
