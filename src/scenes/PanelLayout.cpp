/*
 * Gives the dialogs of the play screen their common frame. MakePanel comes first, since the other
 * helpers rely on the "Window" child and the AnimationPlayer it adds.
 */
#include "scenes/PanelLayout.h"

#include "dialogs/DialogKeys.h"
#include "engine/AnimationPlayer.h"
#include "engine/Math.h"
#include "engine/Widgets.h"
#include "scenes/Look.h"
#include "scenes/PanelClips.h"
#include "scenes/Ui.h"

using namespace engine;

Object& MakePanel(Object& canvas, const std::string& name, float windowHeight) {
  Object& panel = ui::Place(canvas, name, 0, 0, kCanvasWidth, kCanvasHeight);
  panel.layer = Layer::Dialog;
  ui::Box(panel, look::kDim, 0).backdrop = true;  // the dim covers the whole window
  Object& window = ui::Place(panel, "Window", 0, 0, 900, windowHeight);
  ui::Box(window, look::kCard, 56, true);
  // The clip is named after the panel, so "HintPanel" opens with "HintPanel_start"; renaming a
  // panel renames its opening clip too.
  panel.Add<AnimationPlayer>().AddClip(PanelOpenClip(name + "_start"));
  panel.SetActive(false);
  return panel;
}

void AddCloseClip(Object& panel, const std::string& clip, std::function<void()> closed) {
  panel.Get<AnimationPlayer>()->AddClip(PanelCloseClip(clip, std::move(closed)));
}

Object& WindowOf(Object& panel) {
  return *panel.FindPath("Window");
}

void AddDialogKeys(Object& panel, Text& mainCaption) {
  // The key handler needs the Button, which is on the caption's direct parent, so the caption must
  // already sit in its button.
  panel.Add<DialogKeys>().mainButton = mainCaption.GetObject().Parent()->Get<Button>();
}
