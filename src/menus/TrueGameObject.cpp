/*
 * Switches the target object's active state, or does nothing without a target; SetActiveObject
 * then starts a clip.
 */
#include "menus/TrueGameObject.h"

#include "dialogs/PanelPattern.h"
#include "engine/Object.h"

void TrueGameObject::SetActiveObject(bool active) {
  if (!game) return;
  game->SetActive(active);
  PlayPanelClip(*game, "HintPanel_start");
}

void TrueGameObject::ActiveObject(bool active) {
  if (game) game->SetActive(active);
}
