/*
 * Creates a screen's sound objects under its canvas and returns pointers to the two that callers
 * wire up, SoundMain and the win source; the canvas keeps ownership.
 */
#include "scenes/SoundObjects.h"

#include "engine/Widgets.h"
#include "sound/SoundMain.h"

using namespace engine;

SoundObjects BuildSoundObjects(Object& canvas) {
  Object& holder = canvas.CreateChild("soundgameobj");
  auto& main = holder.Add<SoundMain>();
  // The click and shuffle sources share SoundMain's object, while the win sound has its own.
  holder.Add<SoundSource>().clip = "sounds/click.ogg";
  holder.Add<SoundSource>().clip = "sounds/shuffle.ogg";
  Object& win = canvas.CreateChild("winsound");
  auto& winSource = win.Add<SoundSource>();
  winSource.clip = "sounds/win.ogg";
  return {&main, &winSource};
}
