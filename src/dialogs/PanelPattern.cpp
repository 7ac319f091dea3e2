/*
 * Plays clips on the first animation player found through a panel, and does nothing when there is
 * none.
 */
#include "dialogs/PanelPattern.h"

#include "engine/AnimationPlayer.h"
#include "engine/Object.h"

void PlayPanelClip(engine::Object& panel, std::string_view clip) {
  if (auto* player = panel.Find<engine::AnimationPlayer>()) player->Play(clip);
}

void OpenPanel(engine::Object& panel) {
  panel.SetActive(true);
  // A panel named "RatePanel" plays "RatePanel_start", so renaming a panel object means renaming
  // its clip too.
  PlayPanelClip(panel, panel.Name() + "_start");
}
